#pragma once
// Builds the game scene, our "scene file": the managers, the main camera fitted to the screen, the playfield
// objects (walls, corner markers' containers, brick/ball/bumper/splash templates, gold and boss bricks, pools and
// containers), the field's floor ("playfieldDecor", fitted to the field once it is built) and the Canvas root
// with the main panel. The art comes from GameArt. Objects are named after the fields that hold them; list
// entries are "<field>[<index>]".
//
// The caller installs the Physics2D, the UI system, the render system and the preferences store on the World first;
// the scene takes them as given. Everything is created inside World::BeginLoad / EndLoad, so every Awake sees the
// whole scene.
#include "game/Core/FieldLayout.h" // GameSceneLayout: the numbers the scene and its screens are laid out by

namespace engine
{
class GameObject;
class UISystem;
class World;
} // namespace engine

// Returns the Canvas root object. With ui, touches that hit no UI are routed to the playfield (taps and holds on
// bricks); without it, call ConnectFieldInput later.
engine::GameObject* BuildGameScene(engine::World& world, engine::UISystem* ui = nullptr);
// Routes the UI system's touches that hit no UI to the playfield of the current game scene.
void ConnectFieldInput(engine::UISystem& ui);
