#pragma once
// Builds the boss fight overlay (BossBrickUI) over the playfield's boss brick: above the brick the boss's picture,
// name, hit-point bar and the countdown of a time limit; on the brick the half- and double-damage markers (top
// corners) and the timed abilities (a row along its bottom edge); below it the switch-off buttons, two by two.
// The overlay's rectangle follows the boss brick (BossBrickUI::SetSizePos) and lets taps through to the brick; only
// its icons (held: the tooltip) and buttons take taps. Paths: "BossBrickUI/disableItemList[0]/btn",
// "BossBrickUI/skillItemList[0]", "BossBrickUI/hpText", "BossBrickUI/timeLimitText".
namespace engine
{
class GameObject;
class World;
} // namespace engine

class BossBrickUI;

// The overlay under canvasRoot, hidden, registered as "BossBrickUI" and set as GameManager::bossBrickUI.
BossBrickUI* BuildBossBrickUI(engine::World& world, engine::GameObject* canvasRoot);
