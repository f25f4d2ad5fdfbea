// The world layer's bookkeeping: which items it holds and which pieces must be drawn again, frame by frame.
#include "engine/render/sdl/WorldLayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using engine::Rect;
using engine::WorldLayer;

const Rect kArea{0.f, 0.f, 540.f, 960.f};

struct Item
{
    uint64_t print = 1;
    Rect bounds;
    bool trail = false; // the layer stops before it
};

class WorldLayerTest : public testing::Test
{
protected:
    // A floor under a row of ten bricks, as the field has.
    void SetUp() override
    {
        items.push_back({7, Rect{10.f, 100.f, 520.f, 640.f}});
        for (int i = 0; i < 10; ++i)
            items.push_back({static_cast<uint64_t>(100 + i), Rect{20.f + 50.f * i, 500.5f, 40.f, 40.f}});
    }
    // One frame: the items offered in order (keys are their places in `items` until reordered by hand).
    void Frame(const std::vector<size_t>& order = {})
    {
        layer.Begin();
        std::vector<size_t> seq = order;
        if (seq.empty())
            for (size_t i = 0; i < items.size(); ++i)
                seq.push_back(i);
        for (size_t i : seq)
        {
            if (items[i].trail)
            {
                layer.Stop();
                break;
            }
            if (!layer.Offer(&items[i], items[i].print, items[i].bounds))
                break;
        }
        layer.Finish(kArea);
    }
    float DamagedArea() const
    {
        float a = 0.f;
        for (const Rect& r : layer.damage())
            a += r.width * r.height;
        return a;
    }
    std::vector<Item> items;
    WorldLayer layer;
};

TEST_F(WorldLayerTest, TheFirstFrameDrawsEverythingAndAStillFrameNothing)
{
    Frame();
    ASSERT_EQ(layer.damage().size(), 1u);
    EXPECT_EQ(layer.damage()[0], kArea) << "a new layer's pixels are unknown: all of it, background included";
    EXPECT_EQ(layer.held(), items.size());
    EXPECT_EQ(layer.contentBounds(), (Rect{10.f, 100.f, 520.f, 640.f}));
    Frame();
    EXPECT_TRUE(layer.damage().empty());
    layer.Invalidate();
    Frame();
    EXPECT_EQ(layer.damage().size(), 1u);
}

TEST_F(WorldLayerTest, AChangedItemDamagesItsOldAndNewPlaceInWholePixels)
{
    Frame();
    Frame();
    items[3].print = 999; // a label counting down
    Frame();
    ASSERT_EQ(layer.damage().size(), 1u);
    EXPECT_EQ(layer.damage()[0], (Rect{120.f, 500.f, 40.f, 41.f})) << "rounded out to whole pixels";
    Frame();
    EXPECT_TRUE(layer.damage().empty()) << "only once";

    items[5].bounds.x += 100.f; // moved once, over its neighbour's place
    Frame();
    float area = DamagedArea();
    EXPECT_GT(area, 2 * 40.f * 40.f);
    for (size_t i = 0; i < layer.damage().size(); ++i)
        for (size_t j = i + 1; j < layer.damage().size(); ++j)
            EXPECT_FALSE(layer.damage()[i].Overlaps(layer.damage()[j])) << "pieces do not overlap";
    bool oldPlace = false, newPlace = false;
    for (const Rect& r : layer.damage())
    {
        oldPlace |= r.Overlaps(Rect{220.f, 501.f, 40.f, 39.f});
        newPlace |= r.Overlaps(Rect{320.f, 501.f, 40.f, 39.f});
    }
    EXPECT_TRUE(oldPlace && newPlace);
}

TEST_F(WorldLayerTest, AnItemThatGoesDamagesItsPlaceAndItsSuccessor)
{
    Frame();
    Frame();
    std::vector<size_t> without;
    for (size_t i = 0; i < items.size(); ++i)
        if (i != 4)
            without.push_back(i);
    Frame(without);
    EXPECT_EQ(layer.held(), items.size() - 1);
    bool gone = false, successor = false, others = false;
    for (const Rect& r : layer.damage())
    {
        gone |= r.Overlaps(items[4].bounds);
        successor |= r.Overlaps(items[5].bounds);
        others |= r.Overlaps(items[8].bounds);
    }
    EXPECT_TRUE(gone) << "the layer must lose it";
    EXPECT_TRUE(successor) << "what comes before an item is part of how the layer looks";
    EXPECT_FALSE(others);
    // Two items swapping places in the order, with nothing else changed, are drawn again too.
    Frame(without);
    std::vector<size_t> swapped = without;
    std::swap(swapped[1], swapped[2]);
    Frame(swapped);
    EXPECT_GT(DamagedArea(), 0.f);
}

TEST_F(WorldLayerTest, TheLayerEndsAtTheFirstMovingItemOrATrail)
{
    for (int i = 0; i < 3; ++i)
        Frame();
    // Brick 6 changes on every frame from now on: it is held while it might settle, then left to direct drawing,
    // and everything after it with it.
    size_t held = items.size();
    for (int i = 0; i < 6; ++i)
    {
        items[6].print += 1;
        Frame();
        held = layer.held();
    }
    EXPECT_EQ(held, 6u);
    // The moment it left, its place and those of the items after it were given back to the floor.
    items[6].print += 1;
    Frame();
    EXPECT_TRUE(layer.damage().empty()) << "moving on outside the layer costs the layer nothing";
    // Once it holds still, it and the ones after it come back.
    Frame();
    EXPECT_EQ(layer.held(), items.size());
    EXPECT_FALSE(layer.damage().empty());

    items[2].trail = true;
    Frame();
    EXPECT_EQ(layer.held(), 2u);
}

TEST_F(WorldLayerTest, ScatteredDamageBecomesOnePieceAndGoneItemsAreForgotten)
{
    for (int i = 0; i < 40; ++i)
        items.push_back({static_cast<uint64_t>(500 + i), Rect{15.f * static_cast<float>(i % 30), 10.f * i, 6.f, 6.f}});
    Frame();
    Frame();
    for (size_t i = 11; i < items.size(); ++i)
        items[i].print += 1;
    Frame();
    ASSERT_EQ(layer.damage().size(), 1u) << "more than " << WorldLayer::kMaxPieces << " pieces";
    const Rect& all = layer.damage()[0];
    for (size_t i = 11; i < items.size(); ++i)
        EXPECT_TRUE(all.Overlaps(items[i].bounds));

    const size_t tracked = layer.tracked();
    for (int i = 0; i < 1300; ++i)
        Frame({0, 1});
    EXPECT_LT(layer.tracked(), tracked);
    EXPECT_GE(layer.tracked(), 2u);
}

} // namespace
