#pragma once
// Builds the advertisement offers and their dialog ("AdRewardPanel"). The three offer buttons ("AdRewardPanel/
// btnMoney/adBtn", btnGold, btnSkillPoint) sit in fixed slots down the field's left edge, each with its reward's
// icon, a video mark and the seconds left; they are hidden until offered. The dialog ("AdRewardPanel/
// rewardPanelRoot") dims everything below it and shows the reward, a watch button ("AdRewardPanel/okBtn") and a
// cancel button ("AdRewardPanel/cancelBtn"). Build it after the screens it must cover (the settings' support
// button opens it over them). GameManager::adRewardPanel.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class AdRewardPanel;

AdRewardPanel* BuildAdRewardScreen(engine::World& world, engine::GameObject* canvasRoot);
