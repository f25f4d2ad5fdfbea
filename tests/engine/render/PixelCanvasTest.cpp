// The shapes the art generator paints with: covered pixels opaque, outside ones untouched, edges partly covered.
#include "engine/render/PixelCanvas.h"

#include <gtest/gtest.h>

namespace
{

using engine::Color;
using engine::PixelCanvas;
using engine::Vector2;

// Opaque, so on a fresh transparent canvas the alpha read back from a pixel equals the share of it
// the shape covered.
constexpr Color kRed{1.f, 0.f, 0.f, 1.f};

float AlphaAt(const PixelCanvas& c, int x, int y)
{
    return c.Get(x, y).a;
}

TEST(PixelCanvasShapes, PolygonsFillByTheEvenOddRuleWithSoftEdges)
{
    // An L (concave), and a square ring drawn as one polygon whose inner square is a hole.
    PixelCanvas c(40, 40);
    // The upright spans x 2 to 12 and the foot y 28 to 38. The notch at (25, 10) lies inside the
    // bounding box, so a fill that ignored the concave corner would paint it.
    const Vector2 l[] = {{2.f, 2.f}, {12.f, 2.f}, {12.f, 28.f}, {30.f, 28.f}, {30.f, 38.f}, {2.f, 38.f}};
    c.FillPolygon(l, 6, kRed);
    EXPECT_FLOAT_EQ(AlphaAt(c, 6, 10), 1.f) << "in the upright";
    EXPECT_FLOAT_EQ(AlphaAt(c, 25, 33), 1.f) << "in the foot";
    EXPECT_FLOAT_EQ(AlphaAt(c, 25, 10), 0.f) << "in the notch";
    EXPECT_EQ(c.Get(6, 10).r, 1.f);

    PixelCanvas edge(20, 20);
    // Pixel n spans n to n + 1, so an edge at x = 10 falls exactly between pixels 9 and 10 and
    // needs no soft pixel.
    const Vector2 half[] = {{0.f, 0.f}, {10.f, 0.f}, {10.f, 20.f}, {0.f, 20.f}};
    edge.FillPolygon(half, 4, kRed);
    EXPECT_FLOAT_EQ(AlphaAt(edge, 9, 5), 1.f);
    EXPECT_FLOAT_EQ(AlphaAt(edge, 10, 5), 0.f) << "the edge at x = 10 leaves the next pixel empty";
    // Pixel 10 spans 10 to 11, so an edge at 10.5 covers half of it and the alpha comes out near
    // 0.5.
    const Vector2 offEdge[] = {{0.f, 0.f}, {10.5f, 0.f}, {10.5f, 20.f}, {0.f, 20.f}};
    PixelCanvas partial(20, 20);
    partial.FillPolygon(offEdge, 4, kRed);
    EXPECT_NEAR(AlphaAt(partial, 10, 5), 0.5f, 0.01f) << "an edge through a pixel's centre covers half of it";
}

TEST(PixelCanvasShapes, CapsulesEllipsesAndGradientsCoverWhatTheyShould)
{
    PixelCanvas c(60, 30);
    // With radius 4 the left round end reaches x = 6, so pixel 7 is fully covered. Row 22 is 7
    // away from the axis and stays clear.
    c.FillCapsule({10.f, 15.f}, {50.f, 15.f}, 4.f, kRed);
    EXPECT_FLOAT_EQ(AlphaAt(c, 30, 15), 1.f);
    EXPECT_FLOAT_EQ(AlphaAt(c, 7, 15), 1.f) << "round end reaches past the segment";
    EXPECT_FLOAT_EQ(AlphaAt(c, 30, 22), 0.f);

    PixelCanvas e(60, 30);
    // The radii 25 and 8 give a shape from x 5 to 55 and y 7 to 23, so swapping them would fail
    // both checks below.
    e.FillEllipse(30.f, 15.f, 25.f, 8.f, kRed);
    EXPECT_FLOAT_EQ(AlphaAt(e, 52, 15), 1.f) << "wide";
    EXPECT_FLOAT_EQ(AlphaAt(e, 30, 25), 0.f) << "but flat";

    PixelCanvas g(41, 41);
    // The centre (20.5, 20.5) is the middle of pixel (20, 20). Pixel 38 is 18 of 20 units out,
    // where a linear blend leaves red at 0.1. The canvas corner is about 28 units away, beyond the
    // radius, and is not painted.
    g.FillRadialGradient(20.5f, 20.5f, 20.f, Color::white(), Color(0.f, 0.f, 0.f, 1.f));
    EXPECT_GT(g.Get(20, 20).r, 0.95f) << "inner colour at the centre";
    EXPECT_LT(g.Get(38, 20).r, 0.15f) << "outer colour near the rim";
    EXPECT_FLOAT_EQ(AlphaAt(g, 0, 0), 0.f);
}

TEST(PixelCanvasShapes, ClipAndEraseCutTransparentHoles)
{
    PixelCanvas c(40, 40);
    c.Clear(kRed);
    // The corner arc is centred at (12, 12). The middle of pixel (0, 0) is about 16.3 from it,
    // more than the radius 12, while (20, 0) sits on the straight part of the edge.
    c.ClipToRoundedRect(0.f, 0.f, 40.f, 40.f, 12.f);
    EXPECT_FLOAT_EQ(AlphaAt(c, 0, 0), 0.f) << "corner outside the rounding";
    EXPECT_FLOAT_EQ(AlphaAt(c, 20, 0), 1.f) << "edge middle kept";
    EXPECT_FLOAT_EQ(AlphaAt(c, 20, 20), 1.f);
    c.EraseDisc(20.f, 20.f, 5.f);
    EXPECT_FLOAT_EQ(AlphaAt(c, 20, 20), 0.f) << "hole";
    EXPECT_FLOAT_EQ(AlphaAt(c, 28, 20), 1.f) << "outside the hole";
    EXPECT_EQ(c.Get(28, 20).r, 1.f) << "colour untouched";

    PixelCanvas s(2, 3);
    s.Clear(Color(0.5f, 0.5f, 0.5f, 1.f));
    // The two factors apply in full to the first and last rows: 0.5 × 2 = 1 in row 0 and 0.5 × 0.5
    // = 0.25 in row 2.
    s.ShadeVertical(2.f, 0.5f);
    EXPECT_FLOAT_EQ(s.Get(0, 0).r, 1.f) << "brightened, clamped";
    EXPECT_FLOAT_EQ(s.Get(1, 2).g, 0.25f);
    EXPECT_FLOAT_EQ(s.Get(1, 2).a, 1.f) << "alpha untouched";
}

} // namespace

namespace
{

TEST(PixelCanvasShrunk, EachPixelAveragesTheAreaItCoversWeightedByAlpha)
{
    // 2 × 2 blocks of four colours: halving gives each block's colour.
    PixelCanvas quads(4, 4);
    const Color colours[4] = {kRed, Color{0.f, 1.f, 0.f, 1.f}, Color{0.f, 0.f, 1.f, 1.f}, Color::white()};
    // Integer division picks the block: pixel (3, 1) gives 0 * 2 + 1 = 1, the green one.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            quads.Set(x, y, colours[(y / 2) * 2 + x / 2]);
    const PixelCanvas half = quads.Shrunk(2, 2);
    ASSERT_EQ(half.width(), 2);
    for (int i = 0; i < 4; ++i)
    {
        const Color c = half.Get(i % 2, i / 2);
        EXPECT_NEAR(c.r, colours[i].r, 1e-5f);
        EXPECT_NEAR(c.g, colours[i].g, 1e-5f);
        EXPECT_NEAR(c.b, colours[i].b, 1e-5f);
        EXPECT_NEAR(c.a, 1.f, 1e-5f);
    }
    // A ratio that is not whole (3 to 2): each new pixel takes one and a half old ones across.
    PixelCanvas stripes(3, 1);
    stripes.Set(0, 0, Color::white());
    stripes.Set(1, 0, Color::black());
    stripes.Set(2, 0, Color::white());
    // Each result is (1 × 1 + 0.5 × 0) / 1.5 = 2/3, the black pixel being shared half and half.
    // Black has to be opaque here, as a clear pixel would have no weight and leave pure white.
    const PixelCanvas two = stripes.Shrunk(2, 1);
    EXPECT_NEAR(two.Get(0, 0).r, 2.f / 3.f, 1e-5f);
    EXPECT_NEAR(two.Get(1, 0).r, 2.f / 3.f, 1e-5f);

    // A red disc on a transparent surround: edge pixels are partly clear but still red, not darkened by the
    // surround's (black) colour.
    PixelCanvas disc(64, 64);
    disc.FillDisc(32.f, 32.f, 30.f, kRed);
    // Each new pixel covers an 8 × 8 block. Block (0, 3) is crossed by the disc's rim near x = 2
    // to 3, block (4, 4) is wholly inside, and the nearest corner of block (0, 0) is about 34 from
    // the centre, outside radius 30.
    const PixelCanvas small = disc.Shrunk(8, 8);
    const Color edge = small.Get(0, 3);
    EXPECT_GT(edge.a, 0.05f);
    EXPECT_LT(edge.a, 0.95f);
    EXPECT_NEAR(edge.r, 1.f, 1e-4f);
    EXPECT_NEAR(small.Get(4, 4).a, 1.f, 1e-5f);
    EXPECT_EQ(small.Get(0, 0).a, 0.f);
    // A request larger than the source is held to the source's size instead of scaling up.
    EXPECT_EQ(disc.Shrunk(100, 100).width(), 64) << "never larger than the picture";
}

} // namespace
