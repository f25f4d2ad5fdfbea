#pragma once
// Builds the power-up pop-up in code, at the 1080 x 1920 reference size, in the standard pop-up frame. Objects are
// named after the fields that hold them, list entries "<field>[<index>]": "PowerUpPanel/upItemList[2]/btn" (the
// Demon Core's card), "PowerUpPanel/adAddDurBtn", "PowerUpPanel/demonCoreDamageX2Btn", "PowerUpPanel/btnClose",
// "PowerUpPanel/bricksCountText".
//
// Layout from the top of the box: the title band; the counters card (bricks broken, charges, the next charge and
// how charges come); one card per power-up (icon, name, description, duration; a dark mask over a card that
// cannot be used); the two video offers side by side with the duration offer's explanation below them.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class PowerUpPanel;

// The power-up panel under canvasRoot, closed, registered as "PowerUpPanel" and set as GameManager::powerUpPanel.
PowerUpPanel* BuildPowerUpPanel(engine::World& world, engine::GameObject* canvasRoot);
