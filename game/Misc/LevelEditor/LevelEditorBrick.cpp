/*
 * Keeps a tile's two flags, spawn and selected, and derives its colour from them. Init and OnTap
 * change the flags and then call UpdateColor, which any other code setting them must do too.
 */
#include "game/Misc/LevelEditor/LevelEditorBrick.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

#include <string>

namespace
{
constexpr engine::Color kFree{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kSelected{0.f, 1.f, 0.f, 1.f};
constexpr engine::Color kSpawn{1.f, 0.f, 0.f, 1.f};
} // namespace

void LevelEditorBrick::Init(int cellIndex, bool spawnCell)
{
    index = cellIndex;
    isStart = spawnCell;
    onSelect = false;
    if (textMesh)
        textMesh->SetText(std::to_string(cellIndex));
    UpdateColor();
}

void LevelEditorBrick::OnTap()
{
    if (isStart)
        return;
    onSelect = !onSelect;
    UpdateColor();
}

void LevelEditorBrick::UpdateColor()
{
    // Spawn is tested first, so red wins whatever onSelect holds.
    if (spriteRenderer)
        spriteRenderer->color = isStart ? kSpawn : (onSelect ? kSelected : kFree);
}

void LevelEditorBrick::RemapReferences(const engine::CloneMap& map)
{
    // levelEditor is not remapped here; BuildGrid assigns it after instantiating each tile.
    textMesh = map.Remap(textMesh);
    spriteRenderer = map.Remap(spriteRenderer);
    boxCollider = map.Remap(boxCollider);
}
