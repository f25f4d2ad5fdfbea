/*
 * Wires the settings buttons and keeps their captions in step with the settings. The panel holds
 * no copy of a setting: a toggle reads the current value from its owner (SoundManager, DataManager
 * or FieldEffects), changes it there, then rewrites the caption from the same owner. Opening the
 * panel and a language switch both go through UpdateText, which rewrites all captions. The
 * language listener is registered only between OnEnable and OnDisable.
 */
#include "game/UI/SettingPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameEnums.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Misc/FieldEffects.h"
#include "game/UI/AdRewardPanel.h"
#include "toolkit/Game/AppInfo.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/Singleton.h"
#include "toolkit/Util/UConst.h"
#include "toolkit/Util/Util.h"

#include <string>

namespace
{
void PlayClick()
{
    SoundManager::Instance()->PlayAudio(std::string(ToString(SoundType::Click)), false, 1.f);
}

// Takes a localization key, not finished text, so the caption gets the language in force at the
// call. A text that is not there is skipped.
void SetText(engine::Text* t, const char* key)
{
    if (t)
        t->SetText(Localization::Instance()->GetString(key));
}

ZoEvent::EventManager::EventHandler Handler(SettingPanel* panel,
                                            void (SettingPanel::*method)(void*, const ZoEvent::Event&))
{
    return ZoEvent::EventManager::EventHandler::Of(panel, method);
}
} // namespace

void SettingPanel::OnEnable()
{
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->Register(UConst::Event_LanguageChanage, Handler(this, &SettingPanel::OnLanguageChange));
}

// Looks the bus up again instead of keeping a pointer from OnEnable, so a bus that is already gone
// is simply skipped.
void SettingPanel::OnDisable()
{
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->UnRegister(UConst::Event_LanguageChanage, Handler(this, &SettingPanel::OnLanguageChange));
}

void SettingPanel::BtnEvent()
{
    BasePanelUI::BtnEvent();
    // Lets a layout leave out buttons: a null one gets no listener and the rest still work.
    auto wire = [](engine::Button* b, auto fn) {
        if (b)
            b->onClick.AddListener(fn);
    };
    wire(btnClose, [this] {
        PlayClick();
        Hide();
    });
    wire(bgClose, [this] {
        Hide();
        PlayClick();
    });
    // The click is requested while the old setting still holds; placed after the switch, it would
    // be requested with the sound already off whenever the player turns it off.
    wire(soundBtn, [this] {
        PlayClick();
        SoundManager* sm = SoundManager::Instance();
        if (sm->SoundOpen())
            sm->StopSound();
        else
            sm->ResumeSound();
        UpdateSoundText();
    });
    wire(musicBtn, [this] {
        PlayClick();
        SoundManager* sm = SoundManager::Instance();
        if (sm->MusicOpen())
            sm->StopMusic();
        else
            sm->ResumeMusic();
        UpdateMusicText();
    });
    wire(trailBtn, [this] {
        DataManager* dm = DataManager::Instance();
        // The new value is stored before the balls are updated, because UpdateBallTrail takes no
        // argument and is not told which way the setting went.
        dm->UpdateShowTrail(!dm->showTrail);
        // The balls in play follow at once.
        if (GamePlayManager* gpm = Find<GamePlayManager>())
            gpm->UpdateBallTrail();
        UPdateTrailText();
    });
    wire(effectsBtn, [this] {
        PlayClick();
        // Without a FieldEffects in the scene nothing is switched, and the caption keeps reading
        // as off.
        if (FieldEffects* fx = Find<FieldEffects>())
            fx->SetReduceEffects(!fx->reduceEffects);
        UpdateEffectsText();
    });
    // The link buttons use no panel state and leave the settings open behind the page.
    wire(qBtn, [] {
        PlayClick();
        AppInfo::OpenWebPage(Util::joinQQUrl);
    });
    wire(ysBtn, [] {
        PlayClick();
        AppInfo::OpenPrivacy();
    });
    wire(yhBtn, [] {
        PlayClick();
        AppInfo::OpenUserAgreement();
    });
    wire(_supportBtn, [] {
        // The money offer opens over the settings, whether or not an offer button is counting down.
        GameManager* gm = Find<GameManager>();
        if (gm && gm->adRewardPanel)
            gm->adRewardPanel->ShowPanel(AdRewardType::Money);
    });
}

void SettingPanel::Show()
{
    // The captions are rewritten on every opening, so a setting changed elsewhere in the meantime
    // shows correctly.
    BasePanelUI::Show();
    UpdateText();
    UPdateTrailText();
}

void SettingPanel::Hide()
{
    BasePanelUI::Hide();
}

void SettingPanel::UpdateText()
{
    UpdateMusicText();
    UpdateSoundText();
    UPdateTrailText();
    UpdateEffectsText();
    SetText(titleText, "title_setting");
    SetText(ysText, "privacy");
    SetText(yhText, "userAgreement");
    SetText(qText, "btn_qun");
    SetText(wipeAllText, "btn_wipeall");
    // Set directly because the name and version are finished text, not a localization key.
    if (gameNameText)
        gameNameText->SetText(AppInfo::NameAndVersion());
}

// The caption names the present state, not what a press will do: it reads "sound_on" while the
// sound is on. The other toggles follow the same rule.
void SettingPanel::UpdateSoundText()
{
    SetText(soundText, SoundManager::Instance()->SoundOpen() ? "sound_on" : "sound_off");
}

void SettingPanel::UpdateMusicText()
{
    SetText(musicText, SoundManager::Instance()->MusicOpen() ? "music_on" : "music_off");
}

void SettingPanel::UPdateTrailText()
{
    SetText(trailText, DataManager::Instance()->showTrail ? "trail_on" : "trail_off");
}

void SettingPanel::UpdateEffectsText()
{
    const FieldEffects* fx = Find<FieldEffects>();
    // The && binds tighter than the ?:, so a missing FieldEffects selects the "off" key without
    // being dereferenced.
    SetText(effectsText, fx && fx->reduceEffects ? "reduceEffects_on" : "reduceEffects_off");
}

// Rewrites everything, since no caption remembers the key it was made from.
void SettingPanel::OnLanguageChange(void*, const ZoEvent::Event&)
{
    UpdateText();
}
