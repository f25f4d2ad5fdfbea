#pragma once
// Builds the prestige pop-up in code, at the 1080 x 1920 reference size, in the standard pop-up frame. Objects are
// named after the fields that hold them, list entries "<field>[<index>]": "PrestigePanel/claimBtn",
// "PrestigePanel/claimIntroBtn", "PrestigePanel/itemList[2]/buyBtn", "PrestigePanel/dialogRoot",
// "PrestigePanel/okBtn", "PrestigePanel/dialogAdBtn", "PrestigePanel/cancelBtn", "PrestigePanel/btnClose".
//
// Layout from the top of the box: the title band; the claim card (the gold the claim pays, the level of the next
// gold, what a prestige does, the claim and "what is prestige?" buttons); the spendable gold; one row per prestige
// upgrade (icon, description, price on a bar that fills towards the price). The claim dialog covers the screen
// with its own box: the question, the plain claim, the bonus on offer with its video button, and cancel.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class PrestigePanel;

// The prestige panel under canvasRoot, closed, registered as "PrestigePanel" and set as GameManager::prestigePanel.
PrestigePanel* BuildPrestigePanel(engine::World& world, engine::GameObject* canvasRoot);
