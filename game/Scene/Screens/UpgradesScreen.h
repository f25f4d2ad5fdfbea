#pragma once
// Builds the upgrades pop-up in code, at the 1080 x 1920 reference size, closed. Objects are named after the fields
// that hold them, list entries "<field>[<index>]", so scripts reach them by path:
// "UpgradesPanel/ballsUpgradeItems[1]/att1/upgradeBtn", "UpgradesPanel/ballsUpgradeItems[0]/deleteBtn",
// "UpgradesPanel/clickXUpgrade/upgradeBtn", "UpgradesPanel/lasersUpgrade/priceText", "UpgradesPanel/btnClose".
//
// Layout: the standard pop-up frame (title band with the close button, dimmed backdrop that closes it) around a
// scrolling list. A ball row is a card: the kind's ball, name and count at the left, its two upgrades side by side
// (name, "current>>next", the price over its affordability bar) and the delete button at the right. The tap and
// laser rows are lower cards with an icon, the upgrade's name and change, and a wide price button under the ball
// rows' price columns.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class UpgradesPanel;

// The panel under canvasRoot (a full-screen rectangle of the root UI canvas), registered as "UpgradesPanel".
UpgradesPanel* BuildUpgradesPanel(engine::World& world, engine::GameObject* canvasRoot);
