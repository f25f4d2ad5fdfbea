#pragma once
// Builds the settings pop-up ("SettingPanel"), hidden until the main panel's settings button opens it. From the
// top: the switches for sound, music and ball trails, the language picker ("SettingPanel/ChangeLanguagePanel/
// languageBtn", English -> Chinese -> traditional Chinese, applied at once), the player group, the support button
// (the money offer of the advertisement dialog), the privacy policy and user agreement side by side, and the game's
// name and version at the foot. Rows are named after the panel's fields: "SettingPanel/soundBtn",
// "SettingPanel/soundText", "SettingPanel/gameNameText". Registered as "SettingPanel"; GameManager::settingPanel.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class SettingPanel;

SettingPanel* BuildSettingScreen(engine::World& world, engine::GameObject* canvasRoot);
