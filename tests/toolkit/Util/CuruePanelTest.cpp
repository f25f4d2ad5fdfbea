/*
 * Builds a CuruePanel with a bar template and a grid, and checks the hundred values it draws and
 * the bars made from them. The first frame, run by ChartScene, fills valueList and copies the
 * template into the grid; pressing U draws new values and updates the same kind of bars.
 * ExpectBarsShowValues ties the two lists together by index and is used after both fills. Without
 * a grid no bars are made, but the values are still drawn.
 */
#include "toolkit/Util/CuruePanel.h"

#include "engine/ui/GridLayoutGroup.h"
#include "toolkit/Game/UI/UITestCanvas.h"
#include "toolkit/Util/CurueItem.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr float kBarWidth = 8.f;

struct ChartScene : UITestCanvas
{
    CuruePanel* panel = nullptr;
    engine::GameObject* gridObj = nullptr;
    engine::GameObject* itemObj = nullptr;

    explicit ChartScene(bool withGrid = true)
    {
        // Seeded before the panel exists, so draws taken from the world's random source repeat
        // from run to run.
        world->random().Seed(5);
        engine::GameObject* o = Rect("CuruePanel", canvas);
        panel = o->AddComponent<CuruePanel>();
        panel->times = 2.5f;
        panel->barColor = {0.2f, 0.8f, 0.4f, 1.f};
        gridObj = Rect("grid", o);
        auto* grid = gridObj->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {10.f, 300.f};

        // The bar template: the cell, a bar image of fixed width inside it, the index text under it.
        itemObj = Rect("itemObj", o);
        auto* item = itemObj->AddComponent<CurueItem>();
        engine::GameObject* bar = Rect("barImage", itemObj);
        // The height of 1 is a placeholder that the panel overwrites with the value; the width
        // must survive into each copy.
        bar->GetComponent<engine::RectTransform>()->SetSizeDelta({kBarWidth, 1.f});
        item->barImage = bar->AddComponent<engine::Image>();
        item->indexText = AddText("indexText", itemObj);
        panel->itemObj = itemObj;
        // The grid component exists either way; only the panel's reference to it is left null.
        panel->grid = withGrid ? grid : nullptr;
        world->Frame(0.02);
    }

    // Every bar shows its 1-based index, value × times as its height, the fixed width and the bar colour.
    void ExpectBarsShowValues(const char* when) const
    {
        // Stops here on a wrong count, because the loop uses the same index for itemList and
        // valueList. As an example of the height, a value of 10 with times 2.5 gives a bar 25
        // high.
        ASSERT_EQ(panel->itemList.size(), 100u) << when;
        for (size_t i = 0; i < panel->itemList.size(); ++i)
        {
            const CurueItem* item = panel->itemList[i];
            EXPECT_EQ(item->indexText->text(), std::to_string(i + 1)) << when;
            const engine::Vector2 size = item->barImage->rectTransform()->sizeDelta();
            EXPECT_FLOAT_EQ(size.y, panel->valueList[i] * 2.5f) << when << " bar " << i;
            EXPECT_FLOAT_EQ(size.x, kBarWidth) << when;
            EXPECT_EQ(item->barImage->color, panel->barColor) << when;
        }
    }
};

} // namespace

TEST(CuruePanel, StartsWithAHundredBarsOfIndexPlusOneToNine)
{
    ChartScene s;
    ASSERT_EQ(s.panel->valueList.size(), 100u);
    for (size_t i = 0; i < s.panel->valueList.size(); ++i)
    {
        const float extra = s.panel->valueList[i] - static_cast<float>(i);
        EXPECT_GE(extra, 1.f) << i;
        EXPECT_LE(extra, 9.f) << i;
    }
    s.ExpectBarsShowValues("at start");
    EXPECT_FALSE(s.itemObj->activeSelf());
    // The template is switched off, yet its copies in the grid must be active to be seen.
    int active = 0;
    for (engine::GameObject* child : s.gridObj->children())
        active += child->activeSelf() && child->GetComponent<CurueItem>() != nullptr;
    EXPECT_EQ(active, 100);
}

TEST(CuruePanel, TheUKeyRefillsWithIndexPlusZeroOrOne)
{
    ChartScene s;
    s.world->input().QueueKey(engine::KeyCode::U, true);
    s.world->Frame(0.02);
    ASSERT_EQ(s.panel->valueList.size(), 100u);
    int zeros = 0;
    for (size_t i = 0; i < s.panel->valueList.size(); ++i)
    {
        const float extra = s.panel->valueList[i] - static_cast<float>(i);
        // Exact comparison is fine: the values are small whole numbers, which a float holds and
        // subtracts without rounding.
        EXPECT_TRUE(extra == 0.f || extra == 1.f) << i << ": " << extra;
        zeros += extra == 0.f;
    }
    // Both outcomes have to occur; a refill that added the same amount throughout would pass the
    // check inside the loop.
    EXPECT_GT(zeros, 0);
    EXPECT_LT(zeros, 100);
    s.ExpectBarsShowValues("after U");
}

TEST(CuruePanel, WithoutAGridMakesNoBarsAndTheKeyStillRefills)
{
    ChartScene s(false);
    EXPECT_TRUE(s.panel->itemList.empty());
    EXPECT_TRUE(s.itemObj->activeSelf());
    s.world->input().QueueKey(engine::KeyCode::U, true);
    s.world->Frame(0.02);
    ASSERT_EQ(s.panel->valueList.size(), 100u);
    // Start values reach up to i + 9, so one above i + 1 that was not redrawn fails here.
    for (size_t i = 0; i < s.panel->valueList.size(); ++i)
        EXPECT_LE(s.panel->valueList[i], static_cast<float>(i) + 1.f) << i;
}
