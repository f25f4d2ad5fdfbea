/*
 * Drives a scroll list with queued pointer events and checks where its content ends up. The shared
 * fixture builds a masked list whose first row is a button, so one gesture can turn out as a tap
 * or as a drag, and the tests look at both sides. Pointer only queues an event; nothing reacts
 * until a world frame runs. The content's anchored y is the scroll offset: 0 at the top, growing
 * as the content moves up. The last test checks a content box that takes its height from a grid.
 */
#include "UITestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// A 400 × 600 list at (100, 100) whose 1500-unit content starts at the viewport's top, a button in its first row.
struct ListFixture : uitest::UIScene
{
    // Built after the UIScene base, whose world it needs, and destroyed before it.
    UISystem ui{w};
    GameObject* list = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    explicit ListFixture(float contentHeight = 1500.f)
    {
        // The world is given the address of a member, so the destructor has to take it out again.
        // Its body runs before ui is destroyed, which keeps the world from holding a dangling
        // pointer.
        w.AddSystem(&ui);
        list = BoxAt("list", 100, 100, 400, 600);
        list->AddComponent<RectMask2D>();
        scroll = list->AddComponent<ScrollRect>();
        RectDef top;
        top.anchorMin = {0.f, 1.f};
        top.anchorMax = {1.f, 1.f};
        // With pivot and anchors on the top edge, extra height goes downwards and an anchored y of
        // 0 means scrolled to the top.
        top.pivot = {0.5f, 1.f};
        top.sizeDelta = {0.f, contentHeight};
        GameObject* c = Box("content", top, list, false);
        content = c->GetComponent<RectTransform>();
        scroll->content = content;
        // BoxAt measures from the lower left, so the first row starts at contentHeight − 100. On
        // screen the viewport's top is 100 + 600 = 700, which puts the row at 600..700.
        GameObject* row = BoxAt("row0", 0, contentHeight - 100.f, 400, 100, c);
        button = row->AddComponent<Button>();
        // The listener keeps the fixture's address, so a fixture must not be copied or moved.
        button->onClick.AddListener([this] { ++clicks; });
    }
    ~ListFixture() { w.RemoveSystem(&ui); }

    void Pointer(PointerPhase phase, float x, float y) { w.input().QueuePointer({phase, {x, y}, 0}); }
};
} // namespace

TEST(ScrollRect, DraggingScrollsTheContentAndCancelsTheButtonUnderTheFinger)
{
    ListFixture f;
    f.Pointer(PointerPhase::Down, 300, 650); // on the button in the first row (600..700)
    f.w.Frame(0.016);
    EXPECT_TRUE(f.button->isPointerDown());
    f.Pointer(PointerPhase::Move, 300, 700);
    f.Pointer(PointerPhase::Move, 300, 950);
    f.w.Frame(0.016);
    EXPECT_TRUE(f.scroll->isDragging());
    EXPECT_FALSE(f.button->isPointerDown()) << "the drag took the gesture over";
    // The travel counts from the press, 950 − 650 = 300, with nothing taken off for the distance
    // needed to start the drag.
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 300.f);
    f.Pointer(PointerPhase::Up, 300, 950);
    f.w.Frame(0.016);
    EXPECT_FALSE(f.scroll->isDragging());
    // The release must not click: the button lost the press when the drag began.
    EXPECT_EQ(f.clicks, 0);
}

TEST(ScrollRect, ASmallWobbleIsStillATap)
{
    ListFixture f;
    f.Pointer(PointerPhase::Down, 300, 650);
    // The finger moves sqrt(4² + 5²) = 6.4 pixels from the press. Press, move and release all
    // arrive within one frame and must still count as a click.
    f.Pointer(PointerPhase::Move, 304, 655); // under the 10-pixel threshold
    f.Pointer(PointerPhase::Up, 304, 655);
    f.w.Frame(0.016);
    EXPECT_EQ(f.clicks, 1);
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 0.f);
}

TEST(ScrollRect, ContentStaysOverTheViewport)
{
    struct Case
    {
        float contentHeight;
        float dragBy; // pixels, up is positive
        float expectedY;
    };
    const Case cases[] = {
        {1500.f, 5000.f, 900.f}, // stops at the bottom end: 1500 − 600
        {1500.f, -300.f, 0.f},   // the top cannot come down past the viewport's top
        {1500.f, 450.f, 450.f},
        {400.f, 200.f, 0.f}, // shorter than the viewport: stays at the top
    };
    for (const Case& c : cases)
    {
        ListFixture f(c.contentHeight);
        // Without this the release could start a glide and carry the content on past the dragged
        // distance.
        f.scroll->inertia = false;
        f.Pointer(PointerPhase::Down, 300, 400);
        f.Pointer(PointerPhase::Move, 300, 400 + c.dragBy);
        f.Pointer(PointerPhase::Up, 300, 400 + c.dragBy);
        f.w.Frame(0.016);
        EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, c.expectedY)
            << "content " << c.contentHeight << " dragged " << c.dragBy;
    }
}

TEST(ScrollRect, NormalizedPositionRunsFromBottomToTop)
{
    ListFixture f;
    // 1 is the top and 0 the bottom, the reverse of the offset: y = (1 − n) × (1500 − 600), so 0
    // gives 900 and 0.5 gives 450.
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1.f);
    f.scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 900.f);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.f, 1e-5f);
    f.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 450.f);
}

TEST(ScrollRect, GlidesAfterAFlickAndSlowsToAStop)
{
    ListFixture f;
    f.Pointer(PointerPhase::Down, 300, 300);
    f.w.Frame(0.016);
    // One move a frame gives the scroll a speed to measure: 20 pixels in 0.016 s is 1250 pixels a
    // second. The check for more than 100 leaves wide room for smoothing.
    for (int i = 1; i <= 5; ++i)
    {
        f.Pointer(PointerPhase::Move, 300, 300 + 20.f * i);
        f.w.Frame(0.016);
    }
    f.Pointer(PointerPhase::Up, 300, 400);
    f.w.Frame(0.016);
    float released = f.content->anchoredPosition().y;
    EXPECT_GT(f.scroll->velocity().y, 100.f);
    f.w.Advance(0.5, 60.f);
    float later = f.content->anchoredPosition().y;
    EXPECT_GT(later, released) << "keeps moving after the release";
    f.w.Advance(10.0, 60.f);
    // Compared exactly: the glide has to come to a full stop, not go on shrinking towards zero.
    EXPECT_EQ(f.scroll->velocity().y, 0.f);
    float settled = f.content->anchoredPosition().y;
    EXPECT_LE(settled, 900.f);
    f.w.Advance(0.5, 60.f);
    // Half a second more must change nothing, which shows that the content is at rest and not
    // merely slow.
    EXPECT_EQ(f.content->anchoredPosition().y, settled);
}

TEST(ContentSizeFitter, GrowsAListWithItsGridRows)
{
    uitest::UIScene s;
    RectDef top;
    top.anchorMin = {0.f, 1.f};
    top.anchorMax = {1.f, 1.f};
    top.pivot = {0.5f, 1.f};
    // The starting height of 10 is far from the expected 510, so a fitter that did nothing would
    // fail.
    top.sizeDelta = {0.f, 10.f};
    GameObject* content = s.Box("content", top, nullptr, false);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {1000.f, 120.f};
    grid->spacing = {0.f, 10.f};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 4; ++i)
        s.Box("row" + std::to_string(i), RectDef{}, content);
    // Lays out through the fitter, not the grid: it has to obtain the height of four rows and
    // three gaps, 480 + 30 = 510.
    fitter->SetLayout();
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->size().y, 4 * 120.f + 3 * 10.f);
    // The pivot is on the top edge, so the bottom moves down to 1920 − 510 = 1410.
    EXPECT_FLOAT_EQ(uitest::ScreenRectOf(content).yMax(), 1920.f) << "the top edge stays put";
}
