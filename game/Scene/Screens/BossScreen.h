#pragma once
// Builds the skills and boss screen and the boss fight's result pop-up in code, at the 1080 x 1920 reference size,
// in the standard pop-up frame. Objects are named after the fields that hold them, list entries
// "<field>[<index>]": "BossPanel/treeList[0]/treeItemList[0]/btn", "BossPanel/buyBtn", "BossPanel/fightBossBtn",
// "BossPanel/btnClose", "BossResultPanel/okBtn".
//
// The boss panel from the top of the box: the title band; the skill points; the tree card (one column per ball
// kind under its ball, four nodes joined top to bottom); the selected node's card (description, price, buy); the
// boss gate (the boss's portrait, level and name, what a fight pays, the price on a bar, the fight button).
// The result pop-up: the result as its title, an emblem, the reward line and OK, its only way out.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class BossPanel;
class BossResultPanel;

// The boss panel under canvasRoot, closed, registered as "BossPanel" and set as GameManager::bossPanel.
BossPanel* BuildBossPanel(engine::World& world, engine::GameObject* canvasRoot);
// The result pop-up under canvasRoot, closed, registered as "BossResultPanel" and set as
// GameManager::bossRewardPanel.
BossResultPanel* BuildBossResultPanel(engine::World& world, engine::GameObject* canvasRoot);
// Both, the result pop-up over the panel.
void BuildBossScreens(engine::World& world, engine::GameObject* canvasRoot);
