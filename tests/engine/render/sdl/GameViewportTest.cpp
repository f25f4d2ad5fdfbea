#include "engine/render/sdl/GameViewport.h"

#include <gtest/gtest.h>

namespace
{

using engine::GameViewport;
using engine::Vector2;

TEST(GameViewport, LetterboxesTheGameShapeInAnyOutput)
{
    struct Case
    {
        int outW, outH;
        int x, y, w, h;
    };
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},      // exactly 9:16
        {1080, 1920, 0, 0, 1080, 1920},  // offscreen target
        {1000, 960, 230, 0, 540, 960},   // too wide: bars left and right
        {540, 1200, 0, 120, 540, 960},   // too tall: bars top and bottom
        {1920, 1080, 656, 0, 608, 1080}, // landscape monitor, full screen
        {541, 961, 0, 0, 541, 961},      // off by rounding: no one-pixel bar
    };
    for (const Case& c : cases)
    {
        GameViewport v = GameViewport::Fit(c.outW, c.outH, 9.f / 16.f);
        EXPECT_EQ(v.x(), c.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(v.y(), c.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(v.width(), c.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(v.height(), c.h) << c.outW << "x" << c.outH;
    }
}

TEST(GameViewport, EmptyOutputHasNoGameArea)
{
    GameViewport v = GameViewport::Fit(0, 0, 9.f / 16.f);
    EXPECT_EQ(v.width(), 0);
    EXPECT_EQ(v.height(), 0);
    EXPECT_FALSE(v.Contains({0.f, 0.f}));
}

TEST(GameViewport, MapsWindowPointsToScreenPixelsWithOriginLowerLeft)
{
    // A 500 × 480 point window on a 2× display: output 1000 × 960, game area 540 × 960 from x = 230.
    GameViewport v = GameViewport::Fit(1000, 960, 9.f / 16.f, 2.f);
    struct Case
    {
        float wx, wy;
        Vector2 screen;
        bool inside;
    };
    const Case cases[] = {
        {115.f, 480.f, {0.f, 0.f}, true},      // bottom-left corner of the game area
        {250.f, 240.f, {270.f, 480.f}, true},  // centre
        {385.f, 0.f, {540.f, 960.f}, false},   // top-right corner: just outside
        {50.f, 240.f, {-130.f, 480.f}, false}, // on the left bar
    };
    for (const Case& c : cases)
    {
        Vector2 p = v.WindowPointToScreen(c.wx, c.wy);
        EXPECT_FLOAT_EQ(p.x, c.screen.x) << c.wx << "," << c.wy;
        EXPECT_FLOAT_EQ(p.y, c.screen.y) << c.wx << "," << c.wy;
        EXPECT_EQ(v.Contains(p), c.inside) << c.wx << "," << c.wy;
        Vector2 back = v.ScreenToOutput(p);
        EXPECT_FLOAT_EQ(back.x, c.wx * 2.f);
        EXPECT_FLOAT_EQ(back.y, c.wy * 2.f);
    }
    Vector2 touch = v.NormalizedToScreen(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(touch.x, 270.f);
    EXPECT_FLOAT_EQ(touch.y, 720.f);
}

} // namespace
