#pragma once
// Builds the tutorial hint: a bubble with a pointer ("GuideManager/guideRoot"), hidden until a hint shows, and the
// anchors it is placed on: the field's centre for the first tap, just above each feature button for the others.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class GuideManager;
class MainPanel;

// The hint layer under canvasRoot. Build the main panel first: the anchors hang from its feature buttons (without a
// main panel they hang from the layer).
GuideManager* BuildGuideManager(engine::World& world, engine::GameObject* canvasRoot, MainPanel* mainPanel);
