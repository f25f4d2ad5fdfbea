/*
 * Checks how a RectTransform turns anchors, pivot, size and position into a rectangle, and how it
 * stays in step with the object's Transform. Tests build boxes from a RectDef, change them through
 * the rectangle or through the Transform, and compare the result in screen pixels. The Transform
 * holds the pivot point, so a write on either side has to show on the other. Some changes must be
 * visible at once and others by the next frame, which is why a few tests run a frame and others
 * must not need one.
 */
#include "UITestScene.h"

#include "engine/core/Tween.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::Near;
using uitest::ScreenRectOf;
using uitest::UIScene;

namespace
{
// Arguments go anchors, pivot, size, position. The size is added to the span between the anchors:
// with equal anchors it is the size itself, with separate ones a negative value is an inset.
RectDef Def(Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 size, Vector2 pos)
{
    RectDef d;
    d.anchorMin = aMin;
    d.anchorMax = aMax;
    d.pivot = pivot;
    d.sizeDelta = size;
    d.anchoredPosition = pos;
    return d;
}
} // namespace

TEST(RectTransform, PlacesRectanglesByAnchorsPivotSizeAndPosition)
{
    struct Case
    {
        const char* what;
        RectDef def;
        Rect expected; // canvas units on the 1080 × 1920 canvas, lower-left origin
    };
    // Size is anchor span plus sizeDelta; the pivot lands at its own fraction of that span,
    // shifted by the position. For the left half the span is 540, so the width is 540 − 20 = 520
    // and the left edge 0 + 10 = 10. A pivot outside 0..1 follows the same sum: from (540, 960), x
    // is 540 − 2 × 100 = 340 and y is 960 + 1 × 50 = 1010.
    const Case cases[] = {
        {"centred default", RectDef{}, {490.f, 910.f, 100.f, 100.f}},
        {"upper-left corner, inset", Def({0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -30}), {20, 1790, 200, 100}},
        {"stretched with insets", Def({0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}), {20, 30, 1040, 1860}},
        {"lower-right corner", Def({1, 0}, {1, 0}, {1, 0}, {50, 60}, {-10, 10}), {1020, 10, 50, 60}},
        {"top bar", Def({0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}), {0, 1770, 1080, 150}},
        {"pivot at lower-left, centred anchor",
         Def({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}),
         {540, 960, 100, 100}},
        {"anchors span the left half", Def({0, 0}, {0.5f, 1}, {0, 0.5f}, {-20, 0}, {10, 0}), {10, 0, 520, 1920}},
        {"pivot beyond the rectangle",
         Def({0.5f, 0.5f}, {0.5f, 0.5f}, {2, -1}, {100, 50}, {0, 0}),
         {340, 1010, 100, 50}},
    };
    // The same layout on a screen of half the reference size: pixels are canvas units × 0.5.
    for (int screenScale : {2, 1})
        for (const Case& c : cases)
        {
            UIScene s(1080 / screenScale, 1920 / screenScale);
            GameObject* o = s.Box("box", c.def);
            float k = 1.f / screenScale;
            Rect want{c.expected.x * k, c.expected.y * k, c.expected.width * k, c.expected.height * k};
            EXPECT_TRUE(Near(ScreenRectOf(o), want))
                << c.what << " at 1/" << screenScale << ": got " << testing::PrintToString(ScreenRectOf(o));
            // The local rectangle is in canvas units, so its size is compared without k and must
            // be the same on both screens.
            Rect local = o->GetComponent<RectTransform>()->rect();
            EXPECT_FLOAT_EQ(local.width, c.expected.width) << c.what;
            EXPECT_FLOAT_EQ(local.height, c.expected.height) << c.what;
        }
}

TEST(RectTransform, NestedRectanglesLayOutInsideTheirParent)
{
    UIScene s;
    // The pivot is at 540 + 100 = 640, so the panel covers 440..840 × 760..1160. The corner box
    // ends at (840, 1160), and the fill spans 400 − 20 = 380 by half the height.
    GameObject* panel = s.Box("panel", Def({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {100, 0}));
    GameObject* corner = s.Box("corner", Def({1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}), panel);
    GameObject* fill = s.Box("fill", Def({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-20, 0}, {0, 0}), panel);
    EXPECT_TRUE(Near(ScreenRectOf(panel), {440, 760, 400, 400}));
    EXPECT_TRUE(Near(ScreenRectOf(corner), {790, 1110, 50, 50}));
    EXPECT_TRUE(Near(ScreenRectOf(fill), {450, 760, 380, 200}));

    // Growing the parent carries the anchored children with it at once.
    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 400});
    // No frame runs here: reading the rectangle must already see the change. The panel grows about
    // its centre to 340..940, which moves the corner box to 940 − 50 = 890.
    EXPECT_TRUE(Near(ScreenRectOf(corner), {890, 1110, 50, 50}));
    EXPECT_TRUE(Near(ScreenRectOf(fill), {350, 760, 580, 200}));
    // The corner box has its pivot on its right edge, so its Transform reads 940 and not 890.
    EXPECT_FLOAT_EQ(corner->transform().position().x, 940.f) << "the Transform follows too";
}

TEST(RectTransform, TransformAndAnchoredPositionStayInStepBothWays)
{
    UIScene s;
    GameObject* o = s.Box("box", Def({0, 1}, {0, 1}, {0.5f, 0.5f}, {100, 100}, {60, -80}));
    auto* rt = o->GetComponent<RectTransform>();
    // Canvas pivot is its centre: anchor (0, 1) is at (-540, 960) from it.
    EXPECT_EQ(o->transform().localPosition(), Vector3(-480.f, 880.f, 0.f));
    // The canvas centre is at (540, 960) in pixels: 540 − 480 = 60 and 960 + 880 = 1840.
    EXPECT_EQ(o->transform().position(), Vector3(60.f, 1840.f, 0.f)) << "world position is screen pixels";

    // Code (or a tween) moving the Transform is read back as anchoredPosition.
    o->transform().SetLocalPosition({0.f, 0.f, 0.f});
    // The pivot now sits on the canvas centre, and the distance from the anchor is (0, 0) − (−540,
    // 960) = (540, −960).
    EXPECT_EQ(rt->anchoredPosition(), Vector2(540.f, -960.f));
    EXPECT_TRUE(Near(ScreenRectOf(o), {490, 910, 100, 100}));
    // ... and a later size change keeps that place instead of jumping back.
    rt->SetSizeDelta({200, 100});
    // The centre stays at x = 540 and the new width spreads evenly around it: 540 − 100 = 440.
    EXPECT_TRUE(Near(ScreenRectOf(o), {440, 910, 200, 100}));

    rt->SetAnchoredPosition({100.f, -100.f});
    EXPECT_EQ(o->transform().localPosition(), Vector3(-440.f, 860.f, 0.f));

    // A world-space tween on a UI object moves it in screen pixels.
    TweenDef def;
    def.duration = 0.1f;
    def.ease = Ease::Linear;
    s.w.tweens().MoveTo(o, {300.f, 300.f, 0.f}, def);
    // Runs for twice the tween's duration, so the end position is what gets read.
    s.w.Advance(0.2, 60.f);
    EXPECT_NEAR(ScreenRectOf(o).center().x, 300.f, 0.01f);
    // The anchor is at the top of the screen, 1920, so a height of 300 reads as a negative offset.
    EXPECT_NEAR(rt->anchoredPosition().y, 300.f - 1920.f, 0.01f);
}

TEST(RectTransform, ScreenResizeRelaysAnchoredChildrenOnTheNextFrame)
{
    UIScene s;
    GameObject* topRight = s.Box("tr", Def({1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}));
    s.w.Frame(0.016);
    EXPECT_TRUE(Near(ScreenRectOf(topRight), {980, 1820, 100, 100}));
    // A taller phone: match width keeps the scale at 1 and the canvas grows to 1080 × 2340.
    s.w.screenHeight = 2340;
    s.w.Frame(0.016);
    // The Transform is read first: asking for the screen rectangle could bring the layout up to
    // date by itself and hide a frame that failed to.
    EXPECT_EQ(topRight->transform().position(), Vector3(1080.f, 2340.f, 0.f));
    EXPECT_TRUE(Near(ScreenRectOf(topRight), {980, 2240, 100, 100}));
}

TEST(RectTransform, ReparentingKeepsAnchoredPositionAndAnchors)
{
    UIScene s;
    GameObject* a = s.BoxAt("a", 0, 0, 200, 200);
    GameObject* b = s.BoxAt("b", 500, 1000, 400, 300);
    GameObject* item = s.Box("item", Def({1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}), a);
    EXPECT_TRUE(Near(ScreenRectOf(item), {140, 140, 50, 50}));
    // Passing false keeps the placement relative to the parent, not the place on screen. The inset
    // of 10 is now taken from b's corner (900, 1300), which gives 900 − 10 − 50 = 840 and 1300 −
    // 10 − 50 = 1240.
    item->SetParent(b, false);
    EXPECT_EQ(item->GetComponent<RectTransform>()->anchoredPosition(), Vector2(-10.f, -10.f));
    EXPECT_TRUE(Near(ScreenRectOf(item), {840, 1240, 50, 50}));

    // A copy made under another parent also keeps its layout relative to the new parent.
    GameObject* copy = s.w.Instantiate(item, a);
    EXPECT_TRUE(Near(ScreenRectOf(copy), {140, 140, 50, 50}));
    // "Local position zero" on the copy puts its pivot (its upper-right corner) on the parent's pivot (the
    // parent's lower-left corner).
    copy->transform().SetLocalPosition({0.f, 0.f, 0.f});
    EXPECT_TRUE(Near(ScreenRectOf(copy), {-50, -50, 50, 50}));
}

TEST(RectTransform, OffsetsAndSizeSettersAgreeWithTheRectangle)
{
    UIScene s;
    GameObject* o = s.Box("box", RectDef{});
    auto* rt = o->GetComponent<RectTransform>();
    // Insets are given as left, bottom, right, top: 1080 − 10 − 30 = 1040 and 1920 − 20 − 40 =
    // 1860.
    rt->Stretch(10, 20, 30, 40);
    EXPECT_TRUE(Near(ScreenRectOf(o), {10, 20, 1040, 1860}));
    EXPECT_EQ(rt->offsetMin(), Vector2(10.f, 20.f));
    // The maximum offset is measured from the upper-right anchor, so an inset there is negative.
    EXPECT_EQ(rt->offsetMax(), Vector2(-30.f, -40.f));

    // Moves the right edge to 1080 − 100 = 980 and must leave the lower-left corner where it is,
    // so the width becomes 970.
    rt->SetOffsetMax({-100.f, -40.f});
    EXPECT_TRUE(Near(ScreenRectOf(o), {10, 20, 970, 1860}));
    rt->SetOffsetMin({0.f, 0.f});
    EXPECT_TRUE(Near(ScreenRectOf(o), {0, 0, 980, 1880}));

    // Asks for a final width whatever the anchors span. They are 1080 apart here, so storing 300
    // as the size delta would give 1380.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300.f);
    EXPECT_FLOAT_EQ(rt->rect().width, 300.f);
    rt->SetSize({120.f, 80.f});
    EXPECT_FLOAT_EQ(rt->size().x, 120.f);
    EXPECT_FLOAT_EQ(rt->size().y, 80.f);
}

TEST(RectTransform, ContainsScreenPointHonoursScaleAndRotationAndZeroScale)
{
    UIScene s;
    GameObject* o = s.Box("box", RectDef{}); // 490..590 × 910..1010
    auto* rt = o->GetComponent<RectTransform>();
    EXPECT_TRUE(rt->ContainsScreenPoint({500, 920}));
    EXPECT_FALSE(rt->ContainsScreenPoint({620, 960}));
    o->transform().SetLocalScale({2.f, 2.f, 1.f}); // about the pivot: 440..640
    EXPECT_TRUE(rt->ContainsScreenPoint({620, 960}));
    EXPECT_TRUE(Near(ScreenRectOf(o), {440, 860, 200, 200}));
    o->transform().SetLocalScale({1.f, 1.f, 1.f});
    o->transform().SetLocalRotation(45.f);
    // Turned by 45 degrees, the square's corners lie 50 × √2 = 70.7 from the centre along the
    // axes. The point (495, 915) is 45 + 45 = 90 away by summed distances, so it is out; (540,
    // 1025) is 65 away, so it is in.
    EXPECT_FALSE(rt->ContainsScreenPoint({495, 915})) << "the rotated square has left its old corner";
    EXPECT_TRUE(rt->ContainsScreenPoint({540, 1025})) << "and reaches past its old top edge";
    o->transform().SetLocalRotation(0.f);
    o->transform().SetLocalScale({0.f, 0.f, 1.f});
    // A zero scale cannot be inverted to bring the point into local space. Even the point on the
    // pivot must be a miss, not the product of a division by zero.
    EXPECT_FALSE(rt->ContainsScreenPoint({540, 960}));
}
