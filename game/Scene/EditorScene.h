#pragma once
// The level editor's scene: the playfield's grid of cells on a dark background, with the balance tool's shortcuts.
// A developer tool: the game scene never holds these.
#include <iosfwd>

namespace engine
{
class GameObject;
class UISystem;
class World;
} // namespace engine

class LevelEditor;

namespace game
{

// Builds the editor into the world: camera, corner markers, the grid (laid out at once) and taps on it routed to
// the editor. `out` receives what A prints (standard output when null). With developerTools the balance tool's
// component comes too (it prints its figures at the start; keys D and G). Returns the editor.
LevelEditor* BuildEditorScene(engine::World& world, engine::UISystem* ui, std::ostream* out = nullptr,
                              bool developerTools = false);

// Adds the developer shortcuts (key D, key G for GMTool) to the game scene just built (they go with it); `out` as
// above.
void AttachDeveloperTools(engine::World& world, std::ostream* out = nullptr);

} // namespace game
