#pragma once
// One cell of the level editor's grid: a white tile labelled with its cell index that turns green when the designer
// selects it. Spawn cells are red and cannot be selected (balls start there, so no brick may sit on them).
#include "engine/core/Component.h"

namespace engine
{
class BoxCollider2D;
class SpriteRenderer;
class WorldText;
} // namespace engine

class LevelEditor;

class LevelEditorBrick : public engine::Component
{
public:
    TESSAR_CLONEABLE(LevelEditorBrick)

    LevelEditor* levelEditor = nullptr;
    engine::WorldText* textMesh = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    bool onSelect = false;
    bool isStart = false;
    engine::BoxCollider2D* boxCollider = nullptr;
    int index = -1; // cell index: column * rows + row

    // Shows the cell as a spawn cell (red) or a free one (white).
    void Init(int cellIndex, bool spawnCell);
    // A tap: spawn cells ignore it, other cells flip their selection.
    void OnTap();
    void UpdateColor();

    void RemapReferences(const engine::CloneMap& map) override;
};
