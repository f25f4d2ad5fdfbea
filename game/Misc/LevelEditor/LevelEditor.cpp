/*
 * Builds a grid of tiles between the corner markers and turns taps or cell lists into selections
 * on them. BuildGrid has to run first: it computes the cell size that BrickAt divides by and fills
 * bricksList. A cell index counts up each column from the bottom and doubles as the position in
 * bricksList, which ties tapping, layouts and printing together. The selection itself is stored in
 * the tiles, and PrintSelection collects it from there.
 */
#include "game/Misc/LevelEditor/LevelEditor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/GamePlayManager.h"
#include "game/Misc/LevelEditor/LevelEditorBrick.h"

#include <cmath>
#include <iostream>

LevelEditor::LevelEditor()
{
    testPosIndexList = GamePlayManager::BrickTemplates()[4];
}

void LevelEditor::Start()
{
    BuildGrid();
}

void LevelEditor::BuildGrid()
{
    // Returning before m_built is set lets a later call build the grid once the markers and
    // template are there. The count checks also keep the divisions below away from zero.
    if (m_built || !topLeftTsf || !topRightTsf || !bottomLeftTsf || !brickTemplate || widthCount <= 0 ||
        heighCount <= 0)
        return;
    m_built = true;
    const engine::Vector3 tl = topLeftTsf->position();
    const engine::Vector3 tr = topRightTsf->position();
    const engine::Vector3 bl = bottomLeftTsf->position();
    // Three corners are enough for an upright rectangle: the top pair gives the width, the left
    // pair the height.
    width = tr.x - tl.x;
    heigh = tl.y - bl.y;
    cellWidth = width / static_cast<float>(widthCount);
    cellHeigh = heigh / static_cast<float>(heighCount);
    cellPosList.clear();
    bricksList.clear();
    // Columns are the outer loop, so index = column * heighCount + row. With 20 rows, column 2 and
    // row 5 give 45. BrickAt uses the same formula, so the two must change together.
    for (int i = 0; i < widthCount; ++i)
        for (int j = 0; j < heighCount; ++j)
        {
            // Adding half a cell moves from the cell's lower left corner to its centre.
            const engine::Vector3 centre{bl.x + cellWidth * (static_cast<float>(i) + 0.5f),
                                         bl.y + cellHeigh * (static_cast<float>(j) + 0.5f), 0.f};
            const int index = static_cast<int>(cellPosList.size());
            cellPosList.push_back(centre);
            engine::GameObject* go = world().Instantiate(brickTemplate, brickRoot ? brickRoot->gameObject() : nullptr);
            go->name = "Test brick";
            go->SetActive(true);
            go->transform().SetPosition(centre);
            auto* brick = go->GetComponent<LevelEditorBrick>();
            // The template has to carry a LevelEditorBrick, because lookups use the cell index as
            // the position in bricksList.
            if (brick == nullptr)
                continue;
            brick->levelEditor = this;
            // A small gap between tiles keeps the grid readable.
            if (brick->spriteRenderer)
                brick->spriteRenderer->size = {cellWidth * 0.92f, cellHeigh * 0.92f};
            // The collider fills the whole cell, unlike the sprite, so neighbouring colliders meet
            // without a gap.
            if (brick->boxCollider)
                brick->boxCollider->SetSize({cellWidth, cellHeigh});
            bool spawn = false;
            for (int s : startPosIndexList)
                spawn |= s == index;
            brick->Init(index, spawn);
            bricksList.push_back(brick);
        }
}

LevelEditorBrick* LevelEditor::BrickAt(engine::Vector2 worldPoint) const
{
    if (!bottomLeftTsf || cellWidth <= 0.f || cellHeigh <= 0.f)
        return nullptr;
    const engine::Vector3 bl = bottomLeftTsf->position();
    // Floor rather than a plain cast: a point 0.3 cells left of the grid gives -1 and is rejected,
    // whereas truncation would give column 0. The range is checked while still in float, before
    // the conversion to an unsigned type.
    const float cx = std::floor((worldPoint.x - bl.x) / cellWidth);
    const float cy = std::floor((worldPoint.y - bl.y) / cellHeigh);
    if (cx < 0.f || cy < 0.f || cx >= static_cast<float>(widthCount) || cy >= static_cast<float>(heighCount))
        return nullptr;
    const size_t index = static_cast<size_t>(cx) * static_cast<size_t>(heighCount) + static_cast<size_t>(cy);
    return index < bricksList.size() ? bricksList[index] : nullptr;
}

void LevelEditor::OnTap(engine::Vector2 worldPoint)
{
    if (LevelEditorBrick* b = BrickAt(worldPoint))
        b->OnTap();
}

// Taps toggle, so applying the same layout twice clears it again, and a cell already selected by
// hand is switched off. Indices outside the grid are skipped and spawn cells ignore the tap.
void LevelEditor::TapCells(const std::vector<int>& cells)
{
    for (int c : cells)
        if (c >= 0 && static_cast<size_t>(c) < bricksList.size() && bricksList[static_cast<size_t>(c)])
            bricksList[static_cast<size_t>(c)]->OnTap();
}

std::vector<int> LevelEditor::SelectedCells() const
{
    std::vector<int> cells;
    // bricksList was filled in index order, which makes the result ascending without a sort.
    for (const LevelEditorBrick* b : bricksList)
        if (b && b->onSelect)
            cells.push_back(b->index);
    return cells;
}

void LevelEditor::PrintSelection()
{
    std::ostream& o = out ? *out : std::cout;
    const std::vector<int> cells = SelectedCells();
    o << "bricksList count : " << bricksList.size() << "\n";
    o << "sellect count : " << cells.size() << "\n";
    for (int c : cells)
        o << c << ",";
    o << "\n";
    // Flushed so the output appears at once while the editor keeps running.
    o.flush();
}

void LevelEditor::Update()
{
    const engine::Input& in = world().input();
    if (in.GetKeyDown(static_cast<engine::KeyCode>('a')))
        PrintSelection();
    if (in.GetKeyDown(static_cast<engine::KeyCode>('l')))
        TapCells(testPosIndexList);
}
