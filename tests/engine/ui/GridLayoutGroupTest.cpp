/*
 * Checks where a grid layout puts its children and how many columns and rows it makes. The tests
 * add a GridLayoutGroup to a box of known size, fill in its fields, and either lay it out with
 * SetLayout and read the children's screen rectangles or ask GridShape for the counts alone. The
 * scene is at scale 1, so units and pixels agree. Later changes to the children are picked up by
 * running a frame, without another SetLayout.
 */
#include "UITestScene.h"

#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using uitest::Near;
using uitest::ScreenRectOf;
using uitest::UIScene;

TEST(GridLayoutGroup, PlacesActiveChildrenRowByRowFromTheUpperLeft)
{
    UIScene s;
    GameObject* content = s.BoxAt("content", 100, 200, 400, 300); // 100..500 × 200..500
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100.f, 50.f};
    grid->spacing = {10.f, 20.f};
    grid->padding.left = 5.f;
    grid->padding.top = 7.f;
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<GameObject*> items;
    for (int i = 0; i < 8; ++i)
    {
        RectDef d;
        d.pivot = i % 2 ? Vector2{0.f, 0.f} : Vector2{0.5f, 0.5f}; // the pivot must not shift the cell
        items.push_back(s.Box("item" + std::to_string(i), d, content));
    }
    items[2]->SetActive(false); // inactive children take no cell
    grid->SetLayout();

    // Cell k sits at column k % 3, row k / 3: x = 100 + 5 + col × 110, top = 500 − 7 − row × 70.
    struct Case
    {
        // Index into items, not the cell number: with item 2 hidden, item 3 sits in cell 2.
        int item;
        Rect expected;
    };
    const Case cases[] = {
        {0, {105, 443, 100, 50}}, {1, {215, 443, 100, 50}}, {3, {325, 443, 100, 50}}, {4, {105, 373, 100, 50}},
        {5, {215, 373, 100, 50}}, {6, {325, 373, 100, 50}}, {7, {105, 303, 100, 50}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(ScreenRectOf(items[c.item]), c.expected))
            << "item " << c.item << " got " << testing::PrintToString(ScreenRectOf(items[c.item]));
    // Seven active children in three columns need three rows. With the left and top padding that
    // makes 5 + 300 + 20 = 325 wide and 7 + 150 + 40 = 197 high.
    EXPECT_EQ(grid->PreferredSize(), Vector2(5.f + 3 * 100.f + 2 * 10.f, 7.f + 3 * 50.f + 2 * 20.f));

    // Showing the hidden child shifts the rest on at the next frame.
    items[2]->SetActive(true);
    // SetLayout is not called again, so the frame itself has to notice that the set of active
    // children changed. Item 3 moves from cell 2 to cell 3, the start of the second row.
    s.w.Frame(0.016);
    EXPECT_TRUE(Near(ScreenRectOf(items[2]), {325, 443, 100, 50}));
    EXPECT_TRUE(Near(ScreenRectOf(items[3]), {105, 373, 100, 50}));
}

TEST(GridLayoutGroup, ShapeFollowsTheConstraint)
{
    struct Case
    {
        GridConstraint constraint;
        int count;
        float width;
        int children;
        int columns, rows;
    };
    // A flexible grid takes as many columns as fit, with one gap fewer than cells: three need 3 ×
    // 100 + 2 × 10 = 320. At 319 the quotient 329 / 110 falls just below 3, so two columns remain
    // and seven children need four rows. The dimension that is not fixed rounds up: five children
    // in two rows make three columns.
    const Case cases[] = {
        {GridConstraint::Flexible, 0, 400.f, 7, 3, 3}, // (400 + 10) / 110 = 3.7
        {GridConstraint::Flexible, 0, 320.f, 7, 3, 3}, // exactly three cells and two gaps
        {GridConstraint::Flexible, 0, 319.f, 7, 2, 4},
        {GridConstraint::Flexible, 0, 50.f, 3, 1, 3}, // too narrow: still one column
        {GridConstraint::FixedColumnCount, 4, 100.f, 10, 4, 3},
        {GridConstraint::FixedColumnCount, 4, 100.f, 2, 2, 1}, // fewer children than columns
        {GridConstraint::FixedRowCount, 2, 100.f, 5, 3, 2},
        {GridConstraint::FixedColumnCount, 0, 100.f, 3, 1, 3}, // a zero count acts as one
    };
    for (const Case& c : cases)
    {
        UIScene s;
        GameObject* content = s.BoxAt("content", 0, 0, c.width, 500);
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100.f, 100.f};
        grid->spacing = {10.f, 10.f};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        // Starting at -1, which no case expects, shows up an output that was not written.
        int cols = -1, rows = -1;
        // The child count is passed in, so the shape can be asked for without creating the
        // children.
        grid->GridShape(c.children, cols, rows);
        EXPECT_EQ(cols, c.columns) << "width " << c.width << " children " << c.children;
        EXPECT_EQ(rows, c.rows) << "width " << c.width << " children " << c.children;
    }
}

TEST(GridLayoutGroup, ChildAlignmentCentresTheBlock)
{
    UIScene s;
    GameObject* content = s.BoxAt("content", 0, 0, 500, 500);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100.f, 100.f};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::MiddleCenter;
    GameObject* a = s.Box("a", RectDef{}, content);
    GameObject* b = s.Box("b", RectDef{}, content);
    // The free space is halved on both axes: (500 − 200) / 2 = 150 from the left and (500 − 100) /
    // 2 = 200 from the bottom.
    grid->SetLayout();
    // A 200 × 100 block in the middle of 500 × 500.
    EXPECT_TRUE(Near(ScreenRectOf(a), {150, 200, 100, 100}));
    EXPECT_TRUE(Near(ScreenRectOf(b), {250, 200, 100, 100}));
}
