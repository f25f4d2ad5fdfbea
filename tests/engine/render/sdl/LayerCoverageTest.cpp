#include "engine/render/sdl/LayerCoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::LayerCoverage;

namespace
{
// Every pixel of the layer: 1 where some piece covers it, 2 or more where pieces overlap.
std::vector<int> Covered(LayerCoverage& c)
{
    std::vector<int> px(static_cast<size_t>(c.width() * c.height()), 0);
    for (const SDL_Rect& r : c.Pieces())
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
            {
                EXPECT_TRUE(x >= 0 && y >= 0 && x < c.width() && y < c.height()) << x << "," << y;
                if (x >= 0 && y >= 0 && x < c.width() && y < c.height())
                    ++px[static_cast<size_t>(y * c.width() + x)];
            }
    return px;
}
} // namespace

TEST(LayerCoverage, PiecesCoverEveryMarkedBoxOnceAndLittleElse)
{
    struct Box
    {
        float l, t, r, b;
    };
    const std::vector<std::vector<Box>> cases = {
        {{10, 900, 530, 960}},                                        // a bar along the bottom
        {{0, 0, 540, 120}, {0, 840, 540, 960}},                       // two bars
        {{20, 100, 28, 860}, {512, 100, 520, 860}, {0, 0, 540, 110}}, // a frame's sides under a bar
        {{-50, -50, 20, 20}, {530, 950, 600, 1000}},                  // boxes reaching off the layer
        {{100.5f, 100.5f, 101.f, 101.f}},                             // a speck
    };
    for (size_t k = 0; k < cases.size(); ++k)
    {
        LayerCoverage c(540, 960, 32); // 540 is not a multiple of the cell: the last column is narrower
        for (const Box& b : cases[k])
            c.Mark(b.l, b.t, b.r, b.b);
        const std::vector<int> px = Covered(c);
        long covered = 0;
        for (int v : px)
        {
            EXPECT_LE(v, 1) << "case " << k << ": pieces overlap";
            covered += v;
        }
        for (const Box& b : cases[k])
        {
            for (int y = std::max(0, static_cast<int>(b.t)); y < std::min(960, static_cast<int>(b.b)); ++y)
                for (int x = std::max(0, static_cast<int>(b.l)); x < std::min(540, static_cast<int>(b.r)); ++x)
                    EXPECT_EQ(px[static_cast<size_t>(y * 540 + x)], 1) << "case " << k << " misses " << x << "," << y;
        }
        // Rounded out to whole cells (and a pixel of margin), never the whole layer for a small box.
        EXPECT_LT(covered, 540L * 960L) << "case " << k;
        EXPECT_GE(covered, 1) << "case " << k;
    }
}

TEST(LayerCoverage, RowsWithTheSameRunBecomeOnePiece)
{
    LayerCoverage c(540, 960, 32);
    c.Mark(0.f, 0.f, 540.f, 200.f);   // a full-width band: one piece however many rows
    c.Mark(40.f, 400.f, 60.f, 900.f); // a column: one piece
    const auto& pieces = c.Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].x, 0);
    EXPECT_EQ(pieces[0].w, 540);
    EXPECT_GE(pieces[0].h, 200);
    EXPECT_LT(pieces[1].w, 100);
    EXPECT_GE(pieces[1].h, 500);
}

TEST(LayerCoverage, NothingMarkedGivesNoPieces)
{
    LayerCoverage c(540, 960, 32);
    c.Mark(10.f, 10.f, 10.f, 50.f);   // no width
    c.Mark(600.f, 10.f, 700.f, 50.f); // off the layer
    c.Mark(std::nanf(""), 0.f, 10.f, 10.f);
    EXPECT_TRUE(c.empty());
    EXPECT_TRUE(c.Pieces().empty());
    c.Mark(0.f, 0.f, 10.f, 10.f);
    EXPECT_FALSE(c.Pieces().empty());
    c.Clear();
    EXPECT_TRUE(c.Pieces().empty());
}
