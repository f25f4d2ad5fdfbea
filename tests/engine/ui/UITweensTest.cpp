/*
 * Starts UI tweens on a box and advances the world's clock to see the values move. The first test
 * checks all the tweened properties halfway and at the end, the second the colour range under an
 * overshooting ease, the third a target removed while its tween is running. Linear timing makes
 * the halfway values simple averages.
 */
#include "UITestScene.h"

#include "engine/ui/UITweens.h"

#include "support/LinearTween.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::UIScene;

namespace
{
constexpr auto Linear = testsupport::LinearTween;
} // namespace

TEST(UITweens, DriveColourPositionSizeScaleAndFill)
{
    UIScene s;
    GameObject* o = s.Box("box", RectDef{});
    auto* rt = o->GetComponent<RectTransform>();
    auto* img = o->GetComponent<Image>();
    img->type = ImageType::Filled;
    img->color = {1.f, 1.f, 1.f, 1.f};
    bool done = false;
    TweenDef fade = Linear(0.4f);
    fade.onComplete = [&] { done = true; };
    FadeTo(img, 0.f, fade);
    ColorTo(img, {0.f, 0.f, 1.f, 0.f}, Linear(1.f));
    AnchoredMoveTo(rt, {200.f, -100.f}, Linear(1.f));
    SizeDeltaTo(rt, {300.f, 100.f}, Linear(1.f));
    ScaleTo(rt, {2.f, 2.f, 1.f}, Linear(1.f));
    FillTo(img, 0.f, Linear(1.f));

    // At 0.5 s the 0.4 s fade is over and the 1 s tweens are halfway: x goes from 0 to 200 and
    // reads 100, the scale from 1 to 2 and reads 1.5.
    s.w.Advance(0.5, 100.f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(rt->anchoredPosition().x, 100.f, 0.5f);
    EXPECT_NEAR(rt->sizeDelta().x, 200.f, 0.5f);
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 0.01f);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 0.01f);
    EXPECT_NEAR(img->color.r, 0.5f, 0.01f);

    // Brings the total to 1.1 s, past the end. Final values must match exactly, and finished
    // tweens must leave the list.
    s.w.Advance(0.6, 100.f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(200.f, -100.f));
    EXPECT_EQ(rt->sizeDelta(), Vector2(300.f, 100.f));
    EXPECT_EQ(img->color, (Color{0.f, 0.f, 1.f, 0.f}));
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.f);
    EXPECT_EQ(s.w.tweens().Count(), 0u);
}

TEST(UITweens, OvershootingEasesKeepColoursInRange)
{
    UIScene s;
    auto* img = s.Box("box", RectDef{})->GetComponent<Image>();
    img->color = {0.f, 0.f, 0.f, 0.f};
    TweenDef d = Linear(1.f);
    // OutBack runs past its end value before settling, so unclamped channels would exceed 1 on the
    // way.
    d.ease = Ease::OutBack;
    ColorTo(img, {1.f, 1.f, 1.f, 1.f}, d);
    // 100 frames of 0.0105 s make 1.05 s, so the whole 1 s tween is sampled, its end included.
    for (int i = 0; i < 100; ++i)
    {
        s.w.Frame(0.0105);
        EXPECT_LE(img->color.r, 1.f);
        EXPECT_LE(img->color.a, 1.f);
    }
}

TEST(UITweens, StopTouchingAComponentRemovedMidTween)
{
    UIScene s;
    GameObject* o = s.Box("box", RectDef{});
    auto* img = o->GetComponent<Image>();
    FadeTo(img, 0.f, Linear(1.f));
    s.w.Frame(0.1);
    o->DestroyComponent(img);
    s.w.Advance(1.0, 60.f); // would be a use after free under ASan if the tween went on
    EXPECT_EQ(o->GetComponent<Image>(), nullptr);
    // Starting a tween on a null target is allowed and returns 0, meaning no tween.
    EXPECT_EQ(FadeTo(nullptr, 0.f, Linear(1.f)), 0u);
}
