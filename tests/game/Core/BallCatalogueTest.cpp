// The table of ball kinds: one row per kind, tags that lead back to their kind, and the saved-key indices.
#include "game/Core/BallCatalogue.h"

#include "game/Core/GamePlayManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace
{

TEST(BallKinds, EveryKindHasExactlyOneRowAndNoneHasNone)
{
    std::set<BallType> seen;
    for (const BallKindDef& k : BallCatalogue::Kinds())
        EXPECT_TRUE(seen.insert(k.kind).second) << ToString(k.kind);
    for (BallType bt : AllValues<BallType>())
    {
        SCOPED_TRACE(ToString(bt));
        const BallKindDef* k = BallCatalogue::Find(bt);
        if (bt == BallType::None)
        {
            EXPECT_EQ(k, nullptr);
            EXPECT_EQ(BallCatalogue::IndexOf(bt), -1);
            continue;
        }
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->kind, bt);
        EXPECT_EQ(&BallCatalogue::Kinds()[static_cast<std::size_t>(BallCatalogue::IndexOf(bt))], k);
    }
    EXPECT_EQ(seen.size(), AllValues<BallType>().size() - 1);
    EXPECT_EQ(BallCatalogue::Find(static_cast<BallType>(-1)), nullptr);
    EXPECT_EQ(BallCatalogue::Find(static_cast<BallType>(1000)), nullptr);
}

TEST(BallKinds, EveryTagLeadsBackToItsKindAndTheRosterTagsWithTheSameTable)
{
    std::set<std::string_view> tags;
    for (const BallKindDef& k : BallCatalogue::Kinds())
    {
        SCOPED_TRACE(ToString(k.kind));
        ASSERT_NE(k.tag, nullptr);
        EXPECT_FALSE(std::string_view(k.tag).empty());
        EXPECT_TRUE(tags.insert(k.tag).second);
        const BallKindDef* byTag = BallCatalogue::FindByTag(k.tag);
        ASSERT_EQ(byTag, &k);
        // Bought balls are tagged by the roster; the snowball's tag is set on its own object.
        EXPECT_EQ(GamePlayManager::GetBallTag(byTag->kind), k.buyable ? k.tag : "");
        if (k.extraBallTag != nullptr)
        {
            EXPECT_EQ(BallCatalogue::FindByExtraBallTag(k.extraBallTag), &k);
            EXPECT_EQ(BallCatalogue::FindByTag(k.extraBallTag), nullptr);
        }
        if (k.areaTag != nullptr)
        {
            EXPECT_EQ(BallCatalogue::FindByAreaTag(k.areaTag), &k);
        }
    }
    EXPECT_EQ(BallCatalogue::FindByTag("Wall"), nullptr);
    EXPECT_EQ(BallCatalogue::FindByTag(""), nullptr);
    EXPECT_EQ(GamePlayManager::GetBallTag(BallType::None), "");
}

TEST(BallKinds, SavedKeysUseTheMembersValueOncePerKind)
{
    std::set<int> keys;
    for (const BallKindDef& k : BallCatalogue::Kinds())
    {
        // "ballCount{0}" and the other per-kind keys of existing saves were written with the member's value.
        EXPECT_EQ(k.keyIndex, static_cast<int>(k.kind)) << ToString(k.kind);
        EXPECT_TRUE(keys.insert(k.keyIndex).second) << k.keyIndex;
        EXPECT_EQ(BallCatalogue::KeyIndex(k.kind), k.keyIndex);
    }
}

} // namespace
