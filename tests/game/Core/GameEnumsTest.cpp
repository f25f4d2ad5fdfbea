/*
 * Checks the text and numeric forms of the game's enumerations and the key strings formatted from
 * them. A shared template walks AllValues and ties ToString, TryParse, EnumCount and the
 * underlying integers together. The tests after it pin particular spellings and numbers, which the
 * round trip alone would let change. The last test feeds enum integers into the UConst key
 * formats, so a renumbered member there shows up as a different key.
 */
#include "game/Core/GameEnums.h"
#include "game/Misc/UConstGame.h"
#include "toolkit/Util/ColorConst.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace
{

// Every member reads back from its own name, names are distinct and values run from 0 in declared order.
template <class E> void ExpectNamesRoundTrip()
{
    // Holds views, not copies, so the text behind ToString has to outlive the loop.
    std::set<std::string_view> seen;
    int expected = 0;
    for (E value : AllValues<E>())
    {
        // A gap or a reordered member fails here: with values 0, 1, 3 the third pass expects 2 and
        // gets 3.
        EXPECT_EQ(static_cast<int>(value), expected++);
        const std::string_view name = ToString(value);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << name;
        E back{};
        // A failed parse ends the check of this enumeration only, since back would hold nothing
        // worth comparing; the caller goes on to the next one.
        ASSERT_TRUE(TryParse(name, back)) << name;
        EXPECT_EQ(back, value) << name;
    }
    // Probes the values just outside the range, which must give empty text: for members 0 to 6
    // these are -1 and 7.
    EXPECT_EQ(ToString(static_cast<E>(-1)), "");
    EXPECT_EQ(ToString(static_cast<E>(static_cast<int>(EnumCount<E>()))), "");
}

} // namespace

TEST(GameEnumsNames, EveryEnumerationRoundTripsItsNames)
{
    // An enumeration is covered only if it is listed here, so a new one needs its own line.
    ExpectNamesRoundTrip<BallType>();
    ExpectNamesRoundTrip<BrickType>();
    ExpectNamesRoundTrip<PowerUpType>();
    ExpectNamesRoundTrip<UpgradeBtnType>();
    ExpectNamesRoundTrip<AchievementType>();
    ExpectNamesRoundTrip<PrestigeType>();
    ExpectNamesRoundTrip<PrestigeAdType>();
    ExpectNamesRoundTrip<SkillType>();
    ExpectNamesRoundTrip<BossSkillType>();
    ExpectNamesRoundTrip<BossSkillTimeType>();
    ExpectNamesRoundTrip<BossRewardType>();
    ExpectNamesRoundTrip<BossType>();
    ExpectNamesRoundTrip<BossSkillDisableCostType>();
    ExpectNamesRoundTrip<AdRewardType>();
    ExpectNamesRoundTrip<GuideType>();
    ExpectNamesRoundTrip<LaserPos>();
    ExpectNamesRoundTrip<SoundType>();
    ExpectNamesRoundTrip<GameOrientation>();
    ExpectNamesRoundTrip<EChannelType>();
}

TEST(GameEnumsNames, NamesAreSpelledAsTheSavedAndLocalizedKeysNeedThem)
{
    // Literals are needed because a member renamed consistently in ToString and TryParse would
    // still round trip.
    EXPECT_EQ(ToString(BallType::BASIC), "BASIC");
    EXPECT_EQ(ToString(BallType::SnowBall), "SnowBall");
    EXPECT_EQ(ToString(PowerUpType::GoldX2), "GoldX2");
    EXPECT_EQ(ToString(PowerUpType::CashedUp), "CashedUp");
    EXPECT_EQ(ToString(BossType::MasterMind), "MasterMind");
    EXPECT_EQ(ToString(BossType::MissVampire), "MissVampire");
    EXPECT_EQ(ToString(PrestigeType::UnlockVausLaser), "UnlockVausLaser");
    EXPECT_EQ(ToString(SkillType::PoisonedBricksInfectNearbyBricks), "PoisonedBricksInfectNearbyBricks");
    EXPECT_EQ(ToString(BossSkillType::FreezesBallsInTarget), "FreezesBallsInTarget");
    EXPECT_EQ(ToString(SoundType::DemonCore2), "DemonCore2");
    EXPECT_EQ(ToString(SoundType::Error1), "Error1");
    EXPECT_EQ(ToString(EChannelType::DYOffical), "DYOffical");
    EXPECT_EQ(ToString(UpgradeBtnType::LASERS), "LASERS");
    EXPECT_EQ(fmt::format("{0}_n", ToString(BallType::SCATTER)), "SCATTER_n");
}

TEST(GameEnumsNames, ParsingIsExactAndCaseSensitive)
{
    // Starts from a value that none of the rejected texts name, so the check after them shows that
    // a failed parse leaves the output as it was.
    BallType bt = BallType::PLASMA;
    EXPECT_FALSE(TryParse("basic", bt));
    EXPECT_FALSE(TryParse("BASIC ", bt));
    EXPECT_FALSE(TryParse("", bt));
    EXPECT_EQ(bt, BallType::PLASMA);
    PowerUpType put{};
    EXPECT_TRUE(TryParse("SnowBall", put));
    EXPECT_EQ(put, PowerUpType::SnowBall);
    // SnowBall is a member of both PowerUpType and BallType; the type of the output argument
    // decides which one is looked up.
    EXPECT_TRUE(TryParse("SnowBall", bt));
    EXPECT_EQ(bt, BallType::SnowBall);
}

TEST(GameEnumsValues, NoneMembersSitWhereTheStoreExpectsThem)
{
    // None is not zero in these two, so a value-initialised variable holds a real member and has
    // to be set to None explicitly.
    EXPECT_EQ(static_cast<int>(SkillType::None), 14);
    EXPECT_EQ(static_cast<int>(EChannelType::None), 12);
    EXPECT_EQ(static_cast<int>(BallType::None), 0);
    EXPECT_EQ(static_cast<int>(BrickType::None), 0);
    EXPECT_EQ(static_cast<int>(UpgradeBtnType::None), 0);
    EXPECT_EQ(static_cast<int>(PrestigeAdType::None), 0);
    EXPECT_EQ(static_cast<int>(AdRewardType::None), 0);
    EXPECT_EQ(static_cast<int>(GuideType::None), 0);
    EXPECT_EQ(static_cast<int>(SoundType::None), 0);
    EXPECT_EQ(ToString(static_cast<PowerUpType>(0)), "CashedUp");
    EXPECT_EQ(ToString(static_cast<BossSkillType>(0)), "RestoresHp");
    EXPECT_EQ(static_cast<int>(BallType::POISON), 6);
    EXPECT_EQ(static_cast<int>(BossType::MasterMind), 15);
    EXPECT_EQ(static_cast<int>(SoundType::Laser), 15);
}

TEST(UConstKeys, FormatWithEnumerationValues)
{
    // SNIPER is 3, hence the suffix; a member inserted before it would make the same ball use
    // another key.
    EXPECT_EQ(fmt::format(UConst::Key_BallCount, static_cast<int>(BallType::SNIPER)), "ballCount3");
    EXPECT_EQ(fmt::format(UConst::Key_PowerUpState, static_cast<int>(PowerUpType::GoldX2)), "pus4");
    EXPECT_EQ(fmt::format(UConst::Key_SkillIsGet, 2, 1), "isGetSkill21"); // node id first, then tree
    EXPECT_EQ(fmt::format(UConst::Key_ExtraBallLevel, 4), "ebLevel4");
    EXPECT_EQ(fmt::format(UConst::Key_PrestigeLevel, 0), "prestigeLevel0");
    EXPECT_EQ(std::string_view(UConst::Event_MoneyChange), "evemtMoneyChange");
    EXPECT_EQ(std::string_view(UConst::Key_Money2), "money2");
    EXPECT_EQ(std::string_view(UConst::Key_SystemLanguage), "systemLanguage");
    EXPECT_EQ(UConst::Value_LongPressDamageCd, 0.1f);
    // Widening the float keeps its rounding error, so double arithmetic with this constant sees
    // slightly more than 0.1.
    EXPECT_EQ(static_cast<double>(UConst::Value_LongPressDamageCd), 0.10000000149011612);
    EXPECT_EQ(UConst::Value_MaxInt, 999999999);
    EXPECT_EQ(std::string_view(ColorConst::BROWN_YELLOW), "[FFD800]");
}
