#pragma once
// The settings pop-up: switches for sound effects, music, ball trails and reduced field effects (each acts at once
// and is kept by the part that owns it: SoundManager under "SoundVesk" / "MusicKey", DataManager under "showTrail",
// FieldEffects under "reduceEffects"), the language
// picker, the player group's link, the privacy policy and user agreement pages (AppInfo's addresses), a support
// button that opens the money offer of the advertisement reward dialog, and the game's name and version.
//
// Every opening rewrites all labels, and so does every language change while the panel is built, so a switch of
// language made from this panel shows in it at once.
#include "toolkit/Game/UI/BasePanelUI.h"

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace ZoEvent
{
struct Event;
}

class SettingPanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(SettingPanel)
    SettingPanel() = default;
    SettingPanel(const SettingPanel&) = default;

    engine::Button* btnClose = nullptr;
    engine::Button* bgClose = nullptr;
    engine::Text* gameNameText = nullptr;
    engine::Text* contentText = nullptr; // carried, never written
    engine::Button* soundBtn = nullptr;
    engine::Button* musicBtn = nullptr;
    engine::Button* qBtn = nullptr; // the player group
    engine::Button* eBtn = nullptr; // carried, no action
    // Labelled, no action: this version offers no way to wipe the save from the game.
    engine::Button* wipeAllDataBtn = nullptr;
    engine::Button* ysBtn = nullptr; // privacy policy
    engine::Button* yhBtn = nullptr; // user agreement
    engine::Text* ysText = nullptr;
    engine::Text* yhText = nullptr;
    engine::Text* soundText = nullptr;
    engine::Text* musicText = nullptr;
    engine::Text* qText = nullptr;
    engine::Text* wipeAllText = nullptr;
    engine::Text* titleText = nullptr;
    engine::Button* trailBtn = nullptr;
    engine::Text* trailText = nullptr;
    // The field's hit flashes and bursts (FieldEffects, kept under "reduceEffects").
    engine::Button* effectsBtn = nullptr;
    engine::Text* effectsText = nullptr;
    engine::Button* _supportBtn = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void BtnEvent() override;
    void Show() override;
    void Hide() override;

    void UpdateText();
    void UpdateSoundText();
    void UpdateMusicText();
    void UPdateTrailText();
    void UpdateEffectsText();

private:
    void OnLanguageChange(void* sender, const ZoEvent::Event& e);
};
