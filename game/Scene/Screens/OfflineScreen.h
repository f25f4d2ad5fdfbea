#pragma once
// Builds the offline earnings pop-up (OfflinePanel) in the kit's pop-up frame: the line about the five-hour limit,
// a money bag, the breakdown of the amount, the video button (ten times the amount) and the plain collect button
// under it. The frame's close button is left out and its backdrop closes nothing: the panel stays until one of
// the two buttons pays. Paths: "OfflinePanel/btnGet", "OfflinePanel/btnAd", "OfflinePanel/tipText".
namespace engine
{
class GameObject;
class World;
} // namespace engine

class OfflinePanel;

// The panel under canvasRoot, closed, registered as "OfflinePanel" and set as GameManager::offlinePanel.
OfflinePanel* BuildOfflinePanel(engine::World& world, engine::GameObject* canvasRoot);
