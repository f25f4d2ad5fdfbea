/*
 * Checks the chart code from its number helpers up to a finished picture. Tick positions and short
 * labels are compared with exact expected values, while drawing is tested end to end: a two-series
 * chart is saved as a PNG, loaded back through SDL_image, and its pixels are counted by colour.
 */
#include "engine/render/sdl/LineChart.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace
{

TEST(LineChart, LinearTicksAreRoundSteps)
{
    EXPECT_EQ(engine::LinearTicks(0, 10, 5), (std::vector<double>{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(engine::LinearTicks(1, 4, 10), (std::vector<double>{1, 1.5, 2, 2.5, 3, 3.5, 4}));
    // Ticks sit on multiples of the step, not on the range's ends: 6 / 3 gives a step of 2, so the
    // ticks start at -2 and end at 2.
    EXPECT_EQ(engine::LinearTicks(-3, 3, 3), (std::vector<double>{-2, 0, 2}));
    EXPECT_TRUE(engine::LinearTicks(5, 5, 4).empty());
}

TEST(LineChart, ShortNumbers)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0"},         {950, "950"},        {1200, "1.2K"}, {3.4e6, "3.4M"}, {250e9, "250B"},
        {7.8e12, "7.8T"}, {1.2e15, "1.2e+15"}, {0.5, "0.5"},   {-2000, "-2K"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(engine::ShortNumber(v), text) << v;
}

TEST(LineChart, DrawsEachSeriesInItsColourIntoAPng)
{
    engine::Chart chart;
    chart.title = "test";
    chart.xLabel = "x";
    chart.yLabel = "y";
    chart.logY = true;
    chart.width = 400;
    chart.height = 300;
    const engine::Color red(1, 0, 0), blue(0, 0, 1);
    chart.series.push_back({"up", red, {{0, 1}, {10, 1e6}}});
    // Zero cannot be shown on a log axis: the line skips it instead of failing.
    chart.series.push_back({"flat", blue, {{0, 100}, {5, 0}, {10, 100}}});
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tessar-chart-" + std::to_string(getpid()) + ".png")).string();
    std::string error;
    ASSERT_TRUE(chart.SavePng(path, error)) << error;
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // A fixed pixel format keeps the shifts below valid whatever format the PNG loads in.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 400);
    EXPECT_EQ(img->h, 300);
    int reds = 0, blues = 0;
    for (int y = 0; y < img->h; ++y)
        for (int x = 0; x < img->w; ++x)
        {
            // SDL's pitch counts bytes and may include padding, so the row offset is divided by 4
            // to index 32-bit pixels.
            const uint32_t p = static_cast<const uint32_t*>(img->pixels)[y * img->pitch / 4 + x];
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            reds += r > 200 && g < 60 && b < 60;
            blues += b > 200 && r < 60 && g < 60;
        }
    SDL_FreeSurface(img);
    std::remove(path.c_str());
    EXPECT_GT(reds, 100) << "the rising line and its legend swatch";
    EXPECT_GT(blues, 100) << "the flat line's two halves and its swatch";
}

} // namespace
