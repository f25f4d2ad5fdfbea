#pragma once
// Builds the achievements pop-up (AchievementPanel) in the kit's pop-up frame: under the title a header card with
// the lifetime bricks count, its goal and a bar, then a scrolling list of rows made from a hidden row template
// (AchievementItem: emblem or ball icon with the finished mark on its corner, the description, the figure and,
// where the goal has one, a bar under it). Paths: "AchievementPanel/breakBrickCountText",
// "AchievementPanel/itemList[3]/curCountText", "AchievementPanel/itemList[3]/finishedMark",
// "AchievementPanel/btnClose", "AchievementPanel/bgClose". The rows exist once the panel has been opened.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class AchievementPanel;

// The panel under canvasRoot, closed, registered as "AchievementPanel" and set as GameManager::achievementPanel.
AchievementPanel* BuildAchievementPanel(engine::World& world, engine::GameObject* canvasRoot);
