/*
 * Offers one fixed language: a press loads it and announces the change, and the mark shows how it
 * relates to the language in use. OnLanguageBtn does not touch the mark itself; the announcement
 * comes back through OnLanguageChange, for this button as for the other enabled ones.
 */
#include "game/UI/LanguageBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Util/Singleton.h"
#include "toolkit/Util/UConst.h"

namespace
{
ZoEvent::EventManager::EventHandler Handler(LanguageBtn* btn, void (LanguageBtn::*method)(void*, const ZoEvent::Event&))
{
    return ZoEvent::EventManager::EventHandler::Of(btn, method);
}
} // namespace

void LanguageBtn::Start()
{
    // Written once, since the label names the button's own language and does not depend on the
    // current one.
    if (languageText)
        languageText->SetText(Localization::GetLanguageShowName(curSystemLanguage));
    if (languageBtn)
        languageBtn->onClick.AddListener([this] { OnLanguageBtn(); });
    UpdateSelect();
}

void LanguageBtn::OnEnable()
{
    // The language may have changed while this button was hidden and deaf.
    UpdateSelect();
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->Register(UConst::Event_LanguageChanage, Handler(this, &LanguageBtn::OnLanguageChange));
}

void LanguageBtn::OnDisable()
{
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->UnRegister(UConst::Event_LanguageChanage, Handler(this, &LanguageBtn::OnLanguageChange));
}

void LanguageBtn::OnLanguageBtn()
{
    Localization* loc = Localization::Instance();
    // Loading comes before the announcement, because UpdateSelect compares against
    // loc->curLanguage when the event arrives.
    loc->UpdateSystemLanguage(curSystemLanguage);
    loc->SetLanguage(curSystemLanguage);
    ZoEvent::EventManager::Instance()->PushEvent(UConst::Event_LanguageChanage, nullptr, std::nullopt);
}

void LanguageBtn::UpdateSelect()
{
    const Localization* loc = Find<Localization>();
    if (!selectImage || !loc)
        return;
    const bool current = loc->curLanguage == curSystemLanguage;
    // The mark shows when the two flags differ. With selectHide true, the current language gives
    // true != true and hides it, while another language gives false != true and shows it.
    selectImage->gameObject()->SetActive(current != selectHide);
}

void LanguageBtn::OnLanguageChange(void*, const ZoEvent::Event&)
{
    UpdateSelect();
}
