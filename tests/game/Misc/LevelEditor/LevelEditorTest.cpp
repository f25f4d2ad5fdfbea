/*
 * Checks the level editor in its own scene: the grid of cells, selection by tapping, the printed
 * layout and the loading of a built-in one. Taps and keys go through the world's input queue and
 * take effect when a frame runs. Spawn cells are red and can never be selected, and the selection
 * is read back in cell order.
 */
#include "game/Misc/LevelEditor/LevelEditor.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UISystem.h"
#include "game/Core/GamePlayManager.h"
#include "game/Misc/LevelEditor/LevelEditorBrick.h"
#include "game/Scene/EditorScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{

struct EditorScene
{
    // The world is declared first because physics and UI are built on it and must be destroyed
    // before it.
    engine::World world;
    engine::Physics2D physics{world};
    engine::UISystem ui{world};
    std::ostringstream printed;
    LevelEditor* editor = nullptr;

    EditorScene()
    {
        // The UI system is registered before the scene is built, and one frame runs before a test
        // touches the editor.
        world.AddSystem(&ui);
        editor = game::BuildEditorScene(world, &ui, &printed);
        world.Frame(1.0 / 60.0);
    }
    // The UI member is destroyed before the world, so it is taken out of the world's systems
    // first.
    ~EditorScene() { world.RemoveSystem(&ui); }

    void TapCell(int index)
    {
        // The cell's world position is turned into screen coordinates, so the tap takes the same
        // way as a real pointer. Down and up are queued for the same frame.
        const engine::Vector3 p = world.mainCamera->WorldToScreenPoint(editor->cellPosList[static_cast<size_t>(index)]);
        world.input().QueuePointer({engine::PointerPhase::Down, {p.x, p.y}, 0});
        world.input().QueuePointer({engine::PointerPhase::Up, {p.x, p.y}, 0});
        world.Frame(1.0 / 60.0);
    }
    void PressKey(char key)
    {
        world.input().QueueKey(static_cast<engine::KeyCode>(key), true);
        world.Frame(1.0 / 60.0);
        world.input().QueueKey(static_cast<engine::KeyCode>(key), false);
        world.Frame(1.0 / 60.0);
    }
    LevelEditorBrick& cell(int index) const { return *editor->bricksList[static_cast<size_t>(index)]; }
};

TEST(LevelEditor, GridMatchesThePlayfieldCellsWithLabelsAndRedSpawnCells)
{
    EditorScene s;
    // 300 cells are 15 columns of 20 rows; index 45 is 2 * 20 + 5.
    ASSERT_EQ(s.editor->bricksList.size(), 300u);
    EXPECT_FLOAT_EQ(s.editor->cellWidth, 1.f);
    EXPECT_FLOAT_EQ(s.editor->cellHeigh, 1.f);
    // Rows are inner: cell 45 is column 2, row 5.
    EXPECT_FLOAT_EQ(s.editor->cellPosList[45].x, -7.5f + 2.5f);
    EXPECT_FLOAT_EQ(s.editor->cellPosList[45].y, -10.f + 5.5f);
    for (int i : {0, 45, 299})
    {
        EXPECT_EQ(s.cell(i).index, i);
        EXPECT_EQ(s.cell(i).textMesh->text(), std::to_string(i)) << "each tile carries its own label";
        EXPECT_EQ(s.cell(i).gameObject()->name, "Test brick");
    }
    for (int i = 0; i < 300; ++i)
    {
        const bool spawn = std::count(s.editor->startPosIndexList.begin(), s.editor->startPosIndexList.end(), i) > 0;
        EXPECT_EQ(s.cell(i).isStart, spawn) << i;
        EXPECT_EQ(s.cell(i).spriteRenderer->color, spawn ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1)) << i;
    }
}

TEST(LevelEditor, TapsToggleCellsButSpawnCellsIgnoreThem)
{
    EditorScene s;
    s.TapCell(45);
    s.TapCell(47);
    // The taps are out of order on purpose: the final list must be sorted by cell, and 47 drops
    // out through its second tap.
    s.TapCell(46);
    EXPECT_TRUE(s.cell(45).onSelect);
    EXPECT_EQ(s.cell(45).spriteRenderer->color, engine::Color(0, 1, 0, 1));
    s.TapCell(47);
    EXPECT_FALSE(s.cell(47).onSelect);
    EXPECT_EQ(s.cell(47).spriteRenderer->color, engine::Color(1, 1, 1, 1));
    s.TapCell(21); // a spawn cell
    EXPECT_FALSE(s.cell(21).onSelect);
    EXPECT_EQ(s.editor->SelectedCells(), (std::vector<int>{45, 46}));
}

TEST(LevelEditor, KeyAPrintsTheSelectionInTheLayoutForm)
{
    EditorScene s;
    for (int c : {47, 45, 46})
        s.TapCell(c);
    s.PressKey('a');
    EXPECT_EQ(s.printed.str(), "bricksList count : 300\nsellect count : 3\n45,46,47,\n");
}

TEST(LevelEditor, KeyLSelectsLayoutT4)
{
    EditorScene s;
    s.PressKey('l');
    const std::vector<int> t4 = GamePlayManager::BrickTemplates()[4];
    std::vector<int> expected;
    // Spawn cells are removed from the expected list, since loading a layout may not select them
    // either. The rest keeps the template's order.
    for (int c : t4)
        if (std::count(s.editor->startPosIndexList.begin(), s.editor->startPosIndexList.end(), c) == 0)
            expected.push_back(c);
    EXPECT_EQ(s.editor->SelectedCells(), expected);
    // Guards against a pass in which both lists are empty.
    EXPECT_FALSE(expected.empty());
}

} // namespace
