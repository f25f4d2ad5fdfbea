// Drawing primitives on the offscreen software renderer, checked by reading pixels back.
#include "SdlTestRig.h"

#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteFactory.h"

#include <cmath>

namespace
{

using engine::Color;
using engine::Rect;
using engine::Vector2;
using sdltest::Blue;
using sdltest::Green;
using sdltest::Red;

class SdlPainterTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(rig.Open(270, 480, false)) << rig.error; }
    sdltest::Rig rig;
};

TEST_F(SdlPainterTest, FrameClearsGameAreaToBackgroundAndBarsOutside)
{
    // A square target: the 9:16 area is 270 wide in the middle of 480.
    sdltest::Rig wide;
    ASSERT_TRUE(wide.Open(480, 480, false)) << wide.error;
    ASSERT_EQ(wide.world.screenWidth, 270);
    ASSERT_EQ(wide.world.screenHeight, 480);
    wide.painter->BeginFrame(wide.window->viewport(), Color{0.f, 0.f, 1.f, 1.f}, Color{1.f, 0.f, 0.f, 1.f});
    EXPECT_EQ(wide.Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(wide.Pixel(269, 479), 0xFF0000u);
    EXPECT_EQ(wide.Pixel(-10, 200), 0x0000FFu) << "left bar";
    EXPECT_EQ(wide.Pixel(280, 200), 0x0000FFu) << "right bar";
}

TEST_F(SdlPainterTest, ShapesLandWhereTheEngineSaysWithYUp)
{
    rig.Begin();
    rig.painter->FillRect(Rect{10.f, 20.f, 30.f, 40.f}, Color{1.f, 0.f, 0.f, 1.f});
    rig.painter->FillRoundedRect(Rect{100.f, 300.f, 100.f, 60.f}, 20.f, Color{0.f, 1.f, 0.f, 1.f});
    rig.painter->FillDisc({200.f, 100.f}, 30.f, Color::white(), Color{0.f, 0.f, 1.f, 1.f});
    EXPECT_EQ(rig.Pixel(11, 21), 0xFF0000u) << "inside the rectangle near its lower-left corner";
    EXPECT_EQ(rig.Pixel(39, 59), 0xFF0000u);
    EXPECT_EQ(rig.Pixel(11, 61), 0u) << "above it";
    EXPECT_EQ(rig.Pixel(150, 330), 0x00FF00u) << "rounded rectangle middle";
    EXPECT_EQ(rig.Pixel(101, 301), 0u) << "its corner is cut round";
    EXPECT_EQ(rig.Pixel(101, 330), 0x00FF00u) << "its straight left edge is not";
    uint32_t centre = rig.Pixel(200, 100), rim = rig.Pixel(200, 72);
    EXPECT_GT(Red(centre), 200) << "disc centre is the light colour";
    EXPECT_GT(Blue(rim), 150);
    EXPECT_LT(Red(rim), 60) << "its rim is the edge colour";
    EXPECT_EQ(rig.Pixel(200, 140), 0u) << "outside the disc";
}

TEST_F(SdlPainterTest, EdgesAreFeatheredNotStepped)
{
    rig.Begin();
    rig.painter->FillDisc({135.f, 240.f}, 50.5f, Color::white(), Color::white());
    // Along the rim, some pixels are partly covered: grey, neither black nor white.
    int partial = 0;
    for (int y = 190; y <= 290; ++y)
        for (int x = 80; x <= 190; ++x)
        {
            int g = Green(rig.Pixel(x, y));
            partial += g > 20 && g < 235;
        }
    EXPECT_GT(partial, 100);
}

TEST_F(SdlPainterTest, ClipCutsDrawingToItsRectangle)
{
    rig.Begin();
    Rect clip{50.f, 50.f, 50.f, 50.f};
    rig.painter->SetClip(&clip);
    rig.painter->FillRect(Rect{0.f, 0.f, 270.f, 480.f}, Color::white());
    rig.painter->SetClip(nullptr);
    EXPECT_EQ(rig.Pixel(60, 60), 0xFFFFFFu);
    EXPECT_EQ(rig.Pixel(40, 60), 0u);
    EXPECT_EQ(rig.Pixel(60, 110), 0u);
    Rect none{10.f, 10.f, 0.f, 0.f};
    rig.painter->SetClip(&none);
    rig.painter->FillRect(Rect{0.f, 0.f, 270.f, 480.f}, Color{1.f, 0.f, 0.f, 1.f});
    rig.painter->SetClip(nullptr);
    EXPECT_EQ(rig.Pixel(200, 200), 0u) << "an empty clip hides everything";
}

TEST_F(SdlPainterTest, RibbonAndLineCoverTheirPath)
{
    rig.Begin();
    const Vector2 pts[] = {{20.f, 400.f}, {120.f, 400.f}, {220.f, 420.f}};
    const float widths[] = {2.f, 10.f, 20.f};
    const Color colors[] = {Color{1.f, 0.f, 0.f, 0.f}, Color{1.f, 0.f, 0.f, 1.f}, Color{1.f, 0.f, 0.f, 1.f}};
    rig.painter->DrawRibbon(pts, widths, colors, 3);
    rig.painter->DrawLine({20.f, 200.f}, {250.f, 200.f}, 6.f, Color{0.f, 1.f, 0.f, 1.f});
    EXPECT_GT(Red(rig.Pixel(120, 402)), 200);
    EXPECT_LT(Red(rig.Pixel(22, 400)), 80) << "faded tail";
    EXPECT_EQ(rig.Pixel(120, 420), 0u) << "thin there";
    EXPECT_EQ(rig.Pixel(100, 201), 0x00FF00u);
    EXPECT_EQ(rig.Pixel(100, 206), 0u);

    // A tail under a pixel wide ends in a point: one triangle for that stretch, not a sliver and a triangle.
    const Vector2 trail[] = {{20.f, 300.f}, {120.f, 300.f}};
    const float tapering[] = {0.4f, 12.f};
    const Color opaque[] = {Color{0.f, 0.f, 1.f, 1.f}, Color{0.f, 0.f, 1.f, 1.f}};
    const int before = rig.painter->triangles();
    rig.painter->DrawRibbon(trail, tapering, opaque, 2);
    EXPECT_EQ(rig.painter->triangles(), before + 1);
    EXPECT_EQ(rig.Pixel(110, 300), 0x0000FFu);
    EXPECT_EQ(rig.Pixel(110, 306), 0u) << "half of 12 pixels wide near the head, less at x = 110";
    const float even[] = {4.f, 12.f};
    rig.painter->DrawRibbon(trail, even, opaque, 2);
    EXPECT_EQ(rig.painter->triangles(), before + 3);
}

TEST_F(SdlPainterTest, SpritesAreTintedUvMappedAndUploadedOnce)
{
    // Left half red, right half white.
    engine::Sprite s = engine::SpriteFactory::Make({"test_halves", 8, 8, 100.f}, [](engine::PixelCanvas& c) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                c.Set(x, y, x < 4 ? Color{1.f, 0.f, 0.f, 1.f} : Color::white());
    });
    rig.Begin();
    const Vector2 quad[4] = {{0.f, 0.f}, {0.f, 80.f}, {160.f, 80.f}, {160.f, 0.f}};
    uint64_t before = rig.textures->texturesCreated();
    rig.painter->DrawSprite(s, quad, Rect{0.f, 0.f, 1.f, 1.f}, Color{1.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(rig.textures->texturesCreated(), before + 1);
    EXPECT_EQ(rig.Pixel(20, 40), 0xFF0000u);
    EXPECT_EQ(rig.Pixel(140, 40), 0xFFFF00u) << "white tinted yellow";
    // Only the right half of the picture, stretched over a second quad.
    const Vector2 quad2[4] = {{0.f, 100.f}, {0.f, 180.f}, {160.f, 180.f}, {160.f, 100.f}};
    rig.painter->DrawSprite(s, quad2, Rect{0.5f, 0.f, 0.5f, 1.f}, Color::white());
    EXPECT_EQ(rig.Pixel(20, 140), 0xFFFFFFu);
    EXPECT_EQ(rig.textures->texturesCreated(), before + 1) << "same picture, no new texture";
    // Redefining the picture uploads it again.
    engine::SpriteFactory::Make({"test_halves", 8, 8, 100.f}, [](engine::PixelCanvas& c) {
        c.Clear(Color{0.f, 0.f, 1.f, 1.f});
    });
    rig.painter->DrawSprite(s, quad, Rect{0.f, 0.f, 1.f, 1.f}, Color::white());
    EXPECT_EQ(rig.textures->texturesCreated(), before + 2);
    EXPECT_EQ(rig.Pixel(20, 40), 0x0000FFu);
}

TEST_F(SdlPainterTest, SpriteWithoutTextureIsAPlainQuadInItsTint)
{
    rig.Begin();
    const Vector2 quad[4] = {{10.f, 10.f}, {10.f, 50.f}, {50.f, 50.f}, {50.f, 10.f}};
    rig.painter->DrawSprite(engine::Sprite{}, quad, Rect{0.f, 0.f, 1.f, 1.f}, Color{0.f, 1.f, 1.f, 1.f});
    EXPECT_EQ(rig.Pixel(30, 30), 0x00FFFFu);
}

TEST_F(SdlPainterTest, SpritesDrawnFarSmallerComeFromAShrunkCopyOnWholePixels)
{
    // A 64-pixel picture with a bright one-pixel grid: drawn at 16 pixels from the full picture, bilinear
    // sampling would hit or miss the grid lines; the shrunk copy averages them into every pixel alike.
    engine::PixelCanvas picture(64, 64);
    engine::Sprite s = engine::SpriteFactory::Make({"test_grid", 64, 64, 100.f}, [](engine::PixelCanvas& c) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                c.Set(x, y, x % 4 == 0 || y % 4 == 0 ? Color::white() : Color{0.f, 0.f, 0.5f, 1.f});
    });
    ASSERT_TRUE(engine::SpriteFactory::Paint(s.textureId, picture));
    const engine::PixelCanvas expected = picture.Shrunk(16, 16);
    rig.Begin();
    const uint64_t before = rig.textures->texturesCreated();
    // Off the pixel grid by a fraction: placed on whole pixels.
    const Vector2 quad[4] = {{40.3f, 60.2f}, {40.3f, 76.2f}, {56.3f, 76.2f}, {56.3f, 60.2f}};
    rig.painter->DrawSprite(s, quad, Rect{0.f, 0.f, 1.f, 1.f}, Color::white());
    EXPECT_EQ(rig.textures->texturesCreated(), before + 2) << "the picture and its 16-pixel copy";
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // Canvas rows run top down, the screen's y up.
            const Color c = expected.Get(x, 15 - y);
            const uint32_t want = (static_cast<uint32_t>(std::lround(c.r * 255.f)) << 16) |
                                  (static_cast<uint32_t>(std::lround(c.g * 255.f)) << 8) |
                                  static_cast<uint32_t>(std::lround(c.b * 255.f));
            ASSERT_EQ(rig.Pixel(40 + x, 60 + y), want) << x << ", " << y;
        }
    rig.painter->DrawSprite(s, quad, Rect{0.f, 0.f, 1.f, 1.f}, Color::white());
    EXPECT_EQ(rig.textures->texturesCreated(), before + 2) << "made once";

    // A size animated through many values gets a few copies, then the full picture.
    for (int size = 4; size < 20; ++size)
    {
        const float w = static_cast<float>(size);
        const Vector2 q[4] = {{100.f, 100.f}, {100.f, 100.f + w}, {100.f + w, 100.f + w}, {100.f + w, 100.f}};
        rig.painter->DrawSprite(s, q, Rect{0.f, 0.f, 1.f, 1.f}, Color::white());
    }
    EXPECT_EQ(rig.textures->texturesCreated(), before + 1 + engine::SdlTextures::kSizesPerPicture);
    // Turned, flipped, or not much smaller: the full picture, no new shrunk copy.
    const Vector2 big[4] = {{0.f, 200.f}, {0.f, 240.f}, {40.f, 240.f}, {40.f, 200.f}};
    rig.painter->DrawSprite(s, big, Rect{1.f, 0.f, -1.f, 1.f}, Color::white());
    EXPECT_EQ(rig.textures->texturesCreated(), before + 1 + engine::SdlTextures::kSizesPerPicture);
}

TEST(SdlPainterLargeQuads, TexturedQuadsWiderThanTheScreenDrawWholeWithTheirUvs)
{
    // Software renderers can fail on textured triangles over about 1024 pixels: a full-screen picture
    // at 1080 x 1920 must draw, and each corner must show its own part of the picture.
    sdltest::Rig rig;
    ASSERT_TRUE(rig.Open(1080, 1920, false)) << rig.error;
    engine::Sprite s = engine::SpriteFactory::Make({"test_quadrants", 8, 8, 100.f}, [](engine::PixelCanvas& c) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) // rows from the top: top-left red, top-right green, bottom blue/white
                c.Set(x, y,
                      y < 4 ? (x < 4 ? Color{1.f, 0.f, 0.f, 1.f} : Color{0.f, 1.f, 0.f, 1.f})
                            : (x < 4 ? Color{0.f, 0.f, 1.f, 1.f} : Color::white()));
    });
    rig.Begin();
    const Vector2 quad[4] = {{-40.f, -60.f}, {-40.f, 1980.f}, {1120.f, 1980.f}, {1120.f, -60.f}};
    rig.painter->DrawSprite(s, quad, Rect{0.f, 0.f, 1.f, 1.f}, Color::white());
    EXPECT_EQ(rig.Pixel(40, 1880), 0xFF0000u) << "upper left";
    EXPECT_EQ(rig.Pixel(1040, 1880), 0x00FF00u) << "upper right";
    EXPECT_EQ(rig.Pixel(40, 40), 0x0000FFu) << "lower left";
    EXPECT_EQ(rig.Pixel(1040, 40), 0xFFFFFFu) << "lower right";
    EXPECT_EQ(rig.Pixel(300, 500), 0x0000FFu) << "inside a quadrant, away from the pieces' seams";
}

} // namespace
