/*
 * Lets one button walk through languageList and keeps its label in step with the language in use.
 * A press moves curLanguageIndex and, with changeNow, loads the language before telling direct
 * listeners and then the event bus. The panel is registered on the bus only while enabled, so
 * OnEnable reads the language afresh to catch changes it did not hear.
 */
#include "game/UI/ChangeLanguagePanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Util/Singleton.h"
#include "toolkit/Util/UConst.h"

namespace
{
// Register and UnRegister both build their handler here from the same panel and method, so that
// the second names what the first added.
ZoEvent::EventManager::EventHandler Handler(ChangeLanguagePanel* panel,
                                            void (ChangeLanguagePanel::*method)(void*, const ZoEvent::Event&))
{
    return ZoEvent::EventManager::EventHandler::Of(panel, method);
}
} // namespace

void ChangeLanguagePanel::Start()
{
    FollowCurrentLanguage();
    if (languageBtn)
        languageBtn->onClick.AddListener([this] { OnLanguageBtn(); });
    ShowLanguageName();
}

void ChangeLanguagePanel::OnEnable()
{
    FollowCurrentLanguage();
    ShowLanguageName();
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->Register(UConst::Event_LanguageChanage, Handler(this, &ChangeLanguagePanel::OnLanguageChange));
}

void ChangeLanguagePanel::OnDisable()
{
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->UnRegister(UConst::Event_LanguageChanage, Handler(this, &ChangeLanguagePanel::OnLanguageChange));
}

void ChangeLanguagePanel::FollowCurrentLanguage()
{
    const Localization* loc = Find<Localization>();
    if (!loc)
        return;
    const SystemLanguage cur = loc->curLanguage;
    for (size_t i = 0; i < languageList.size(); ++i)
        if (languageList[i] == cur)
            curLanguageIndex = static_cast<int>(i);
}

void ChangeLanguagePanel::ShowLanguageName()
{
    const Localization* loc = Find<Localization>();
    if (!languageNameText || !loc)
        return;
    // With changeNow the label follows the loaded language, even one that languageList lacks;
    // otherwise it names the entry at curLanguageIndex.
    if (changeNow)
        languageNameText->SetText(Localization::GetLanguageShowName(loc->curLanguage));
    else if (curLanguageIndex >= 0 && static_cast<size_t>(curLanguageIndex) < languageList.size())
        languageNameText->SetText(Localization::GetLanguageShowName(languageList[curLanguageIndex]));
}

void ChangeLanguagePanel::OnLanguageBtn()
{
    if (languageList.empty())
        return;
    ++curLanguageIndex;
    // With three languages, a press at index 2 gives 3 and wraps to 0. The test for a negative
    // index covers a value set from outside.
    if (curLanguageIndex < 0 || static_cast<size_t>(curLanguageIndex) >= languageList.size())
        curLanguageIndex = 0;
    if (!changeNow)
        return;
    const SystemLanguage language = languageList[static_cast<size_t>(curLanguageIndex)];
    Localization* loc = Localization::Instance();
    // The language is stored and loaded before anyone is told, because listeners read curLanguage
    // when they rewrite their texts.
    loc->UpdateSystemLanguage(language);
    loc->SetLanguage(language);
    ShowLanguageName();
    TriggerLanguageChangeEvent();
    // The scene's captions and panels listen on the bus; this panel hears it too and stays where it is.
    ZoEvent::EventManager::Instance()->PushEvent(UConst::Event_LanguageChanage, nullptr, std::nullopt);
}

void ChangeLanguagePanel::TriggerLanguageChangeEvent()
{
    if (languageChangeEvent.listenerCount() > 0)
        languageChangeEvent.Invoke();
}

void ChangeLanguagePanel::OnLanguageChange(void*, const ZoEvent::Event&)
{
    // The change may come from another picker, so the index is looked up again before the label is
    // written.
    FollowCurrentLanguage();
    ShowLanguageName();
}
