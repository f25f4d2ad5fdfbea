/*
 * Checks how a canvas scaler's width-or-height weight is chosen from the screen's shape, where 0
 * keeps the reference width and 1 the reference height. ScalerScene sets the screen size and a
 * starting weight, adds the component and runs one frame, in which the choice is made. A
 * fixedMatch value overrides the shape rule. The resulting canvas size is then read back through
 * CanvasWidth and CanvasHeight.
 */
#include "toolkit/Util/UICanvasScaler.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace
{

// A root canvas (reference 1080 × 1920) on a screen of the given size, with the component on it.
struct ScalerScene
{
    engine::World world;
    engine::CanvasScaler* scaler = nullptr;
    UICanvasScaler* fit = nullptr;

    ScalerScene(int width, int height, float startWeight)
    {
        world.screenWidth = width;
        world.screenHeight = height;
        engine::GameObject* o = world.CreateGameObject("UIRootCanvas");
        o->AddComponent<engine::RectTransform>();
        scaler = o->AddComponent<engine::CanvasScaler>();
        // Set before the first frame, so a test can start from a weight that the rule must change,
        // or must leave alone on a square screen.
        scaler->matchWidthOrHeight = startWeight;
        o->AddComponent<engine::Canvas>();
        fit = o->AddComponent<UICanvasScaler>();
        world.Frame(0.02);
    }
};

} // namespace

// The long side divided by the short side is compared with 1.778, and the result flips with
// orientation. In portrait 2340/1080 = 2.167 is above it and gives 0; in landscape the same ratio
// gives 1. 1920/1080 = 1.7778 is just below, so it gives 1 in portrait and 0 in landscape. A
// square screen is neither and keeps its weight.
TEST(UICanvasScaler, MatchesWidthOnlyOnScreensLongerThanSixteenByNine)
{
    const struct
    {
        int width, height;
        float startWeight;
        float weight;
    } cases[] = {
        {1080, 1920, 0.f, 1.f},     // exactly 16:9 (1.7777778 < 1.778): height, like a tablet
        {1080, 2340, 1.f, 0.f},     // 19.5:9 phone: width
        {1125, 2001, 1.f, 0.f},     // 1.7786667: just above the threshold
        {1536, 2048, 0.f, 1.f},     // 4:3 tablet
        {1920, 1080, 1.f, 0.f},     // landscape 16:9: width
        {2340, 1080, 0.f, 1.f},     // long landscape: height
        {2048, 1536, 1.f, 0.f},     // landscape tablet: width
        {1000, 1000, 0.25f, 0.25f}, // square: left as it was
    };
    for (const auto& c : cases)
    {
        ScalerScene s(c.width, c.height, c.startWeight);
        EXPECT_EQ(s.scaler->matchWidthOrHeight, c.weight) << c.width << "x" << c.height;
    }
}

TEST(UICanvasScaler, AFixedWeightHoldsOnEveryShape)
{
    const struct
    {
        int width, height;
    } screens[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}, {1920, 1080}, {1000, 1000}};
    for (float fixed : {0.f, 0.5f, 1.f})
        for (const auto& c : screens)
        {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(fixed));
            engine::World world;
            world.screenWidth = c.width;
            world.screenHeight = c.height;
            engine::GameObject* o = world.CreateGameObject("UIRootCanvas");
            o->AddComponent<engine::RectTransform>();
            auto* scaler = o->AddComponent<engine::CanvasScaler>();
            // Differs from all three fixed weights, so the check after the frame shows that the
            // component really wrote its value.
            scaler->matchWidthOrHeight = 0.25f;
            o->AddComponent<engine::Canvas>();
            // Must be set before the first frame, when the weight is chosen.
            o->AddComponent<UICanvasScaler>()->fixedMatch = fixed;
            world.Frame(0.02);
            EXPECT_EQ(scaler->matchWidthOrHeight, fixed);
            // The static choice says the same as the component, and without a fixed weight the shape rule.
            EXPECT_EQ(UICanvasScaler::ChooseWeight(fixed, c.width, c.height, 1.778f, 0.25f), fixed);
            // An empty optional means no fixed weight; the last argument is the current weight,
            // which is kept for the square screen.
            EXPECT_EQ(UICanvasScaler::ChooseWeight(std::nullopt, c.width, c.height, 1.778f, 0.25f),
                      UICanvasScaler::MatchWeight(c.width, c.height, 1.778f, 0.25f));
        }
}

TEST(UICanvasScaler, CanvasSizeFollowsTheChosenSide)
{
    ScalerScene tall(1080, 2340, 1.f);
    EXPECT_NEAR(tall.fit->CanvasWidth(), 1080.f, 0.01f);
    // Width is kept at 1080, so the height follows the screen: 1080 × 2340 / 1080 = 2340.
    EXPECT_NEAR(tall.fit->CanvasHeight(), 2340.f, 0.01f);

    ScalerScene tablet(1536, 2048, 0.f);
    // Height kept at 1920, the width as the screen's shape allows.
    EXPECT_NEAR(tablet.fit->CanvasHeight(), 1920.f, 0.01f);
    // 1920 × 1536 / 2048 = 1440, wider than the reference width of 1080.
    EXPECT_NEAR(tablet.fit->CanvasWidth(), 1440.f, 0.01f);
}

TEST(UICanvasScaler, ChoosesOnceAtStartAndKeepsItWhenTheScreenTurns)
{
    ScalerScene s(1080, 2340, 1.f);
    ASSERT_EQ(s.scaler->matchWidthOrHeight, 0.f);
    s.world.screenWidth = 2048;
    s.world.screenHeight = 1536;
    s.world.Frame(0.02);
    EXPECT_EQ(s.scaler->matchWidthOrHeight, 0.f);
}

// The object has neither a scaler nor a rectangle: the frame must run without them, and both sizes
// read 0 instead of following a null pointer.
TEST(UICanvasScaler, WithoutScalerOrRectangleDoesNothing)
{
    engine::World world;
    world.screenWidth = 1080;
    world.screenHeight = 2340;
    auto* fit = world.CreateGameObject("bare")->AddComponent<UICanvasScaler>();
    world.Frame(0.02);
    EXPECT_EQ(fit->canvasScaler, nullptr);
    EXPECT_EQ(fit->CanvasWidth(), 0.f);
    EXPECT_EQ(fit->CanvasHeight(), 0.f);
}
