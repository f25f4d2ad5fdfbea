#pragma once
// Builds the floating-text layer: one hidden template text ("flyTextPanel/flyText") that FlyTextPanel copies for
// each text rising over the field.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class FlyTextPanel;

// The floating-text layer over everything of canvasRoot built so far (build it after the main panel).
FlyTextPanel* BuildFlyTextPanel(engine::World& world, engine::GameObject* canvasRoot);
