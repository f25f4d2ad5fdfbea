// The demo scene end to end on the offscreen renderer: the saved screenshot shows the scene and its texts.
#include "examples/sdl_demo/SdlDemo.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

struct Png
{
    SDL_Surface* s = nullptr;
    ~Png()
    {
        if (s)
            SDL_FreeSurface(s);
    }
    uint32_t At(int x, int y) const // 0xRRGGBB, rows from the top
    {
        return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4) &
               0xFFFFFF;
    }
    // Share of pixels in the rectangle (top-left origin) that pass the test.
    template <typename F> double Share(int x0, int y0, int x1, int y1, F f) const
    {
        int n = 0, hit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n)
                hit += f(At(x, y));
        return n ? static_cast<double>(hit) / n : 0.0;
    }
};

int R(uint32_t c)
{
    return (c >> 16) & 0xFF;
}
int G(uint32_t c)
{
    return (c >> 8) & 0xFF;
}
int B(uint32_t c)
{
    return c & 0xFF;
}

TEST(SdlDemo, ScreenshotShowsTheSceneWithInkWhereTheTextsAre)
{
    const std::string path = testing::TempDir() + "tessar_sdl_demo.png";
    engine::SdlDemoDef def;
    def.window.offscreen = true; // 1080 × 1920, software renderer, no display needed
    def.frames = 12;
    def.screenshotFrame = 12;
    def.screenshotPath = path;
    def.targetFrameRate = 0; // as fast as it goes
    ASSERT_EQ(engine::SdlDemo::Run(def), 0);

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    Png png{SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0)};
    SDL_FreeSurface(loaded);
    ASSERT_NE(png.s, nullptr);
    ASSERT_EQ(png.s->w, 1080);
    ASSERT_EQ(png.s->h, 1920);

    // Not blank: many colours (shaded balls, tiles, anti-aliased text).
    std::set<uint32_t> colours;
    for (int y = 0; y < 1920; y += 7)
        for (int x = 0; x < 1080; x += 7)
            colours.insert(png.At(x, y));
    EXPECT_GT(colours.size(), 200u);

    const uint32_t background = 0x121422;
    EXPECT_EQ(png.At(5, 1000), background) << "camera background at the left edge of the field";
    auto bright = [](uint32_t c) { return R(c) > 200 && G(c) > 200 && B(c) > 200; };
    // Title (white, bold, 96 units) in its band near the top; nothing bright in the empty band above it.
    EXPECT_GT(png.Share(40, 45, 1040, 165, bright), 0.08);
    EXPECT_LT(png.Share(0, 0, 1080, 30, bright), 0.001);
    // Counter: "Clicks" white, its number yellow.
    EXPECT_GT(png.Share(300, 175, 780, 245, bright), 0.02);
    EXPECT_GT(png.Share(300, 175, 780, 245, [](uint32_t c) { return R(c) > 220 && G(c) > 180 && B(c) < 140; }), 0.005);
    // The button: blue tile with a white label.
    auto blue = [](uint32_t c) { return B(c) > 180 && R(c) < 120; };
    EXPECT_GT(png.Share(280, 1690, 800, 1820, blue), 0.6);
    EXPECT_GT(png.Share(330, 1720, 750, 1790, bright), 0.04);
    // Brick labels: white digits on every brick of the top row.
    for (int col = 0; col < 6; ++col)
    {
        int cx = 110 + col * 172; // world x = -4.3 + 1.72 col, 100 px per unit
        EXPECT_GT(png.Share(cx - 60, 365, cx + 60, 415, bright), 0.05) << "brick " << col;
    }
}

} // namespace
