/*
 * Checks a packer that hands out rectangles in a fixed-size atlas. Allocate returns a place or
 * nothing, Free takes back a place it gave, and Clear empties the whole atlas.
 */
#include "engine/render/sdl/ShelfAtlas.h"

#include <gtest/gtest.h>

#include <vector>

using engine::ShelfAtlas;

namespace
{
bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    // Strict comparisons let places share an edge: one at x = 0, 16 wide, does not overlap one at
    // x = 16.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

TEST(ShelfAtlas, PlacesFitTheirPicturesInsideTheAtlasWithoutOverlapping)
{
    ShelfAtlas atlas(256, 128);
    const int sizes[][2] = {{70, 22}, {70, 22}, {10, 5}, {200, 40}, {33, 22}, {70, 21}, {256, 8}};
    std::vector<SDL_Rect> given;
    for (const auto& s : sizes)
    {
        auto r = atlas.Allocate(s[0], s[1]);
        ASSERT_TRUE(r.has_value()) << s[0] << "x" << s[1];
        // A place may be larger than the picture asked for, never smaller.
        EXPECT_GE(r->w, s[0]);
        EXPECT_GE(r->h, s[1]);
        EXPECT_TRUE(r->x >= 0 && r->y >= 0 && r->x + r->w <= 256 && r->y + r->h <= 128);
        for (const SDL_Rect& g : given)
            EXPECT_FALSE(Overlap(g, *r));
        given.push_back(*r);
    }
    EXPECT_FALSE(atlas.Allocate(300, 10).has_value()) << "wider than the atlas";
    EXPECT_FALSE(atlas.Allocate(10, 200).has_value()) << "taller than the atlas";
}

TEST(ShelfAtlas, FreedPlacesAreReusedAndAFullAtlasSaysSo)
{
    ShelfAtlas atlas(64, 16); // room for four 16 × 16 places
    std::vector<SDL_Rect> given;
    for (int i = 0; i < 4; ++i)
        given.push_back(*atlas.Allocate(12, 14));
    EXPECT_FALSE(atlas.Allocate(12, 14).has_value()) << "full";
    atlas.Free(given[2]);
    // The freed place was given out for 12 × 14 and now has to take 16 × 16, so it must have kept
    // its rounded-up size.
    auto again = atlas.Allocate(16, 16);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->x, given[2].x);
    EXPECT_EQ(again->y, given[2].y);
    atlas.Clear();
    EXPECT_TRUE(atlas.Allocate(64, 16).has_value()) << "cleared: the whole atlas again";
}
