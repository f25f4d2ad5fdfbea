// The application icon: a rounded square (clear corners, opaque inside) with the field's bricks and a ball, the
// same picture at every size the desktop asks for.
#include "game/Scene/GameArt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Whether c is near one of the field's brick tints in its hue (tiles are shaded, so only the proportions count).
bool LooksLikeABrickTint(engine::Color c)
{
    for (const engine::Color& t : GameArt::BrickTints())
    {
        const float k = (c.r + c.g + c.b) / (t.r + t.g + t.b);
        if (std::fabs(c.r - t.r * k) + std::fabs(c.g - t.g * k) + std::fabs(c.b - t.b * k) < 0.12f)
            return true;
    }
    return false;
}

TEST(GameArtIcon, EverySizeIsARoundedSquareWithBricksAndABall)
{
    for (int size : {16, 32, 48, 128, 256, 512})
    {
        const engine::PixelCanvas icon = GameArt::AppIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        const int last = size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_LT(icon.Get(x, y).a, 0.05f) << size << ": a rounded corner is clear at " << x << "," << y;
        for (auto [x, y] : {std::pair{size / 2, size / 2}, {size / 2, 1}, {1, size / 2}})
            EXPECT_GT(icon.Get(x, y).a, 0.95f) << size << ": opaque inside at " << x << "," << y;
        // A brick of the upper row at the middle, the ball below it, lighter than the night-blue behind.
        const engine::Color brick = icon.Get(size / 2, static_cast<int>(size * 0.25f));
        EXPECT_TRUE(LooksLikeABrickTint(brick)) << size << ": " << brick.r << " " << brick.g << " " << brick.b;
        const engine::Color ball = icon.Get(static_cast<int>(size * 0.6f), static_cast<int>(size * 0.72f));
        const engine::Color floor = icon.Get(size / 2, static_cast<int>(size * 0.9f));
        EXPECT_GT(ball.r + ball.g + ball.b, 2.f * (floor.r + floor.g + floor.b)) << size;
    }
}

} // namespace
