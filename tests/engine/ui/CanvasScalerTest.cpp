/*
 * Checks how screen size and scaler settings turn into a canvas scale factor and a canvas size in
 * units. A test builds a UIScene at a given pixel size, writes public fields of its scaler and
 * reads the outcome from the canvas or, through a box, in screen pixels. The canvas size is the
 * screen size divided by the scale, so the two must change together. One test also runs a frame
 * between two readings, to see a changed setting reach a box that was already laid out.
 */
#include "UITestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::Near;
using uitest::ScreenRectOf;
using uitest::UIScene;

TEST(CanvasScaler, ScalesFromTheReferenceByWidthHeightOrABlend)
{
    struct Case
    {
        const char* what;
        int width, height;
        float match;
        float scale;       // expected pixels per canvas unit
        float canvasWidth; // expected canvas size, canvas units
        float canvasHeight;
    };
    // The blend is the geometric mean of the two ratios, not their average: for 1536 × 2048,
    // sqrt(1.422222 × 1.066667) = 1.231681, while the average would be 1.244444. The canvas width
    // is then 1536 / 1.231681 = 1247.08.
    const Case cases[] = {
        {"9:16 reference", 1080, 1920, 0.f, 1.f, 1080.f, 1920.f},
        {"9:16 reference, match height", 1080, 1920, 1.f, 1.f, 1080.f, 1920.f},
        {"9:16 small", 720, 1280, 0.f, 0.666667f, 1080.f, 1920.f},
        {"9:16 small, blend", 720, 1280, 0.5f, 0.666667f, 1080.f, 1920.f},
        {"3:4 tablet, match width", 1536, 2048, 0.f, 1.422222f, 1080.f, 1440.f},
        {"3:4 tablet, match height", 1536, 2048, 1.f, 1.066667f, 1440.f, 1920.f},
        {"3:4 tablet, blend", 1536, 2048, 0.5f, 1.231681f, 1247.08f, 1662.77f},
        {"9:21 tall, match width", 1080, 2520, 0.f, 1.f, 1080.f, 2520.f},
        {"9:21 tall, match height", 1080, 2520, 1.f, 1.3125f, 822.857f, 1920.f},
        {"9:21 tall, blend", 1080, 2520, 0.5f, 1.145644f, 942.70f, 2199.64f},
    };
    for (const Case& c : cases)
    {
        UIScene s(c.width, c.height);
        // No frame runs between this write and the reads below, so the canvas has to work its
        // scale out from the field's present value.
        s.scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-4f) << c.what;
        EXPECT_NEAR(s.canvas->size().x, c.canvasWidth, 0.05f) << c.what;
        EXPECT_NEAR(s.canvas->size().y, c.canvasHeight, 0.05f) << c.what;
        // Whatever the scale, a stretched rectangle covers the screen exactly, in pixels.
        RectDef full;
        full.anchorMin = {0.f, 0.f};
        full.anchorMax = {1.f, 1.f};
        full.sizeDelta = {0.f, 0.f};
        GameObject* bg = s.Box("bg", full);
        EXPECT_TRUE(Near(ScreenRectOf(bg), {0.f, 0.f, float(c.width), float(c.height)}, 0.05f)) << c.what;
        // A 100-unit box is 100 × scale pixels on screen.
        GameObject* box = s.Box("box", RectDef{});
        EXPECT_NEAR(ScreenRectOf(box).width, 100.f * c.scale, 0.01f) << c.what;
    }
}

TEST(CanvasScaler, ConstantPixelSizeAndNoScalerUseTheFixedFactor)
{
    UIScene s(1080, 1920);
    s.scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaler->scaleFactor = 2.f;
    EXPECT_FLOAT_EQ(s.canvas->scaleFactor(), 2.f);
    // 1080 pixels at 2 pixels per unit leave 540 units.
    EXPECT_FLOAT_EQ(s.canvas->size().x, 540.f);
    // The scaler still holds a factor of 2, but a disabled one counts as absent and the scale
    // falls back to 1.
    s.scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(s.canvas->scaleFactor(), 1.f);
}

TEST(CanvasScaler, ChangedMatchTakesEffectAtTheNextLayout)
{
    UIScene s(1536, 2048);
    RectDef corner;
    corner.anchorMin = corner.anchorMax = corner.pivot = {1.f, 1.f};
    GameObject* box = s.Box("box", corner);
    // Matching width gives 1536 / 1080 = 1.422222, so 100 units are 142.2222 pixels, measured back
    // from the upper-right corner.
    EXPECT_TRUE(Near(ScreenRectOf(box), {1536.f - 142.2222f, 2048.f - 142.2222f, 142.2222f, 142.2222f}, 0.01f));
    s.scaler->matchWidthOrHeight = 1.f;
    s.w.Frame(0.016);
    // Now the height decides: 2048 / 1920 = 1.066667, and the box shrinks towards the same corner.
    EXPECT_TRUE(Near(ScreenRectOf(box), {1536.f - 106.6667f, 2048.f - 106.6667f, 106.6667f, 106.6667f}, 0.01f));
}
