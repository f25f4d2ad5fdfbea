#pragma once
// The level editor: the playfield's 15 x 20 grid as tiles a designer taps to build a brick layout. Key A prints the
// selected cells in the form the layouts are written in ("45,46,47,"), key L selects layout T4 as an example.
// Only the editor's own scene holds one; the game never does.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <iosfwd>
#include <vector>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class LevelEditorBrick;

class LevelEditor : public engine::Component
{
public:
    TESSAR_CLONEABLE(LevelEditor)
    LevelEditor();

    float width = 0.f;
    float heigh = 0.f;
    float cellWidth = 0.f;
    float cellHeigh = 0.f;
    int widthCount = 15;
    int heighCount = 20;
    std::vector<int> startPosIndexList{21, 29, 38, 141, 158, 261, 270, 278};
    std::vector<int> testPosIndexList; // layout T4
    std::vector<engine::Vector3> cellPosList;
    std::vector<LevelEditorBrick*> bricksList;
    engine::Transform* topLeftTsf = nullptr;
    engine::Transform* topRightTsf = nullptr;
    engine::Transform* bottomLeftTsf = nullptr;
    engine::Transform* bottomRightTsf = nullptr;
    engine::Transform* brickRoot = nullptr;
    engine::GameObject* brickTemplate = nullptr; // a LevelEditorBrick with its sprite, label and collider

    std::ostream* out = nullptr; // where A prints; standard output when unset

    // Lays the grid out between the corner markers (once; Start calls it).
    void BuildGrid();
    // A tap at a world point: the tile under it, if any, takes the tap.
    void OnTap(engine::Vector2 worldPoint);
    // Taps every cell of a layout (L does so with T4).
    void TapCells(const std::vector<int>& cells);
    // The selected cells, ascending.
    std::vector<int> SelectedCells() const;
    // "bricksList count : N", "sellect count : M", then the selected cells each followed by a comma.
    void PrintSelection();
    LevelEditorBrick* BrickAt(engine::Vector2 worldPoint) const;

    void Start() override;
    void Update() override;

private:
    bool m_built = false;
};
