// The canvas lays its tree out again only when the layout's inputs moved: each of them must still reach the
// screen by the next frame, and what code placed by hand must stay where it was put.
#include "UITestScene.h"

using namespace engine;
using uitest::Near;
using uitest::ScreenRectOf;
using uitest::UIScene;

TEST(CanvasLayout, EveryInputOfTheLayoutReachesTheScreenByTheNextFrame)
{
    UIScene s;
    GameObject* a = s.BoxAt("a", 0, 0, 200, 200);
    GameObject* b = s.BoxAt("b", 500, 1000, 400, 300);
    RectDef corner;
    corner.anchorMin = corner.anchorMax = corner.pivot = {1.f, 1.f};
    corner.sizeDelta = {50.f, 50.f};
    GameObject* item = s.Box("item", corner, a);
    s.w.Frame(0.016);
    // The Transform as the frame left it (reading the rectangle would lay its chain out by itself): the pivot,
    // the item's upper-right corner, in screen pixels.
    auto pivot = [&] { return item->transform().position(); };
    ASSERT_EQ(pivot(), Vector3(200.f, 200.f, 0.f));

    // A new parent, and nothing else: the next frame places it in b's corner.
    item->SetParent(b, false);
    s.w.Frame(0.016);
    EXPECT_EQ(pivot(), Vector3(900.f, 1300.f, 0.f));

    // A screen twice as wide with the scaler matching height: the canvas widens, b stays at the lower left.
    s.scaler->matchWidthOrHeight = 1.f;
    s.w.screenWidth = 2160;
    s.w.Frame(0.016);
    EXPECT_FLOAT_EQ(s.canvas->size().x, 2160.f);
    EXPECT_EQ(pivot(), Vector3(900.f, 1300.f, 0.f));
    // Twice as tall as well: the scale doubles and everything with it.
    s.w.screenHeight = 3840;
    s.w.Frame(0.016);
    EXPECT_EQ(pivot(), Vector3(1800.f, 2600.f, 0.f));
    EXPECT_TRUE(Near(ScreenRectOf(item), {1700, 2500, 100, 100}));
}

TEST(CanvasLayout, AHandPlacedTransformStaysThroughFramesAndFollowsItsParent)
{
    UIScene s;
    GameObject* panel = s.BoxAt("panel", 100, 100, 400, 400);
    GameObject* item = s.BoxAt("item", 0, 0, 50, 50, panel);
    s.w.Frame(0.016);
    // As a tween does: the Transform is moved, not the rectangle.
    item->transform().SetLocalPosition({30.f, 40.f, 0.f});
    for (int i = 0; i < 3; ++i)
        s.w.Frame(0.016);
    EXPECT_EQ(item->transform().localPosition(), Vector3(30.f, 40.f, 0.f));
    // The parent moves through its rectangle: the child keeps its place inside it.
    panel->GetComponent<RectTransform>()->SetAnchoredPosition({300.f, 100.f});
    s.w.Frame(0.016);
    EXPECT_EQ(item->transform().position(), Vector3(330.f, 140.f, 0.f));
    EXPECT_TRUE(Near(ScreenRectOf(item), {330, 140, 50, 50}));
}
