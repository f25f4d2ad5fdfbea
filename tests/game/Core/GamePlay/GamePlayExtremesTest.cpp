// Play at the ends of the numbers: hit points past the 32-bit range, damage products of the catalogue's maxima, and
// a save whose every number sits at an end of int. (The sanitizer build of this test is what finds an overflow.)
#include "game/Core/GamePlay/PlayfieldScene.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/Core/BossBrickData.h"
#include "game/Core/PrestigeData.h"
#include "support/LogLines.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using playfield_test::PlayfieldScene;

namespace
{

// The value at which hit points and damage are expected to hold when a product no longer fits an
// int.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Every int key the game reads, each set to value.
std::vector<std::pair<std::string, int>> EveryIntKey(int value)
{
    // Built as a list so that one call can put the whole save at a single value.
    std::vector<std::pair<std::string, int>> keys;
    for (const char* key :
         {"gameLevel", "bossLevel", "clickDamage", "laserLevel", "showBallIndex", "showTrail", "rateTip", "reach101",
          "prestigeC", "goldCount", "cuGoldCount", "skillPointCount", "breakBBCount", "breakBTotalCount", "pusCount",
          "puaddDur", "puaDEDx2", "doubleGold", "acEachBallCount"})
        keys.emplace_back(key, value);
    // One set of keys for each of the six ball kinds. fmt::runtime is needed because the format
    // comes from a loop variable and cannot be checked at compile time.
    for (int k = 1; k <= 6; ++k)
        for (const char* format : {"ballCount{}", "speedLevel{}", "powerLevel{}", "acBallDamage{}"})
            keys.emplace_back(fmt::format(fmt::runtime(format), k), value);
    // Range belongs to kind 2 and the ebLevel key to kind 4, so neither is part of the loop over
    // all kinds.
    keys.emplace_back("rangeLevel2", value);
    keys.emplace_back("ebLevel4", value);
    for (int i = 0; i <= 4; ++i)
    {
        keys.emplace_back(fmt::format("prestigeLevel{}", i), value);
        keys.emplace_back(fmt::format("pus{}", i), value);
        keys.emplace_back(fmt::format("acPUUse{}", i), value);
    }
    // The node comes before the tree in the key: node 2 of tree 4 is isGetSkill24.
    for (int tree = 1; tree <= 6; ++tree)
        for (int node = 1; node <= 4; ++node)
            keys.emplace_back(fmt::format("isGetSkill{}{}", node, tree), value);
    return keys;
}

} // namespace

TEST(BrickHitPoints, HoldAtTheTopOfIntInsteadOfWrapping)
{
    struct Case
    {
        BrickType type;
        int level;
        int hp;
    };
    // Pairs of neighbouring levels straddle the limit. 2123964600 equals 59999 x 59 x 600, while
    // 60000 x 60 x 600 is 2160000000 and passes 2147483647. The top level itself is included,
    // where every product is far out of range.
    const std::vector<Case> cases{
        {BrickType::Normal, 999, 999},          {BrickType::Black, 999, 9990},       {BrickType::Gold, 999, 99900},
        {BrickType::Gold, 12999, 2027844000}, // 12999 x 12 x 130 x 100
        {BrickType::Gold, 13000, kIntMax},    // 13000 x 13 x 130 x 100 passes 2^31
        {BrickType::Normal, 59999, 2123964600}, {BrickType::Normal, 60000, kIntMax}, {BrickType::Black, 60000, kIntMax},
        {BrickType::Normal, kIntMax, kIntMax},  {BrickType::Gold, kIntMax, kIntMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Brick::HpFor(c.type, c.level), c.hp) << ToString(c.type) << " level " << c.level;
    // Never below 1 and never falling as the levels rise.
    for (BrickType type : {BrickType::Normal, BrickType::Black, BrickType::Gold})
    {
        // Starting at 1 makes the single comparison below check both rules: the first value cannot
        // be under 1, and no later one can be under its predecessor. A wrap would show as a fall.
        int last = 1;
        // A step of 97 shares no factor with 10, 100 or 1000, so the samples land at changing
        // places within each hundred and thousand.
        for (int level = 1; level < 2000000; level += 97)
        {
            const int hp = Brick::HpFor(type, level);
            ASSERT_GE(hp, last) << ToString(type) << " level " << level;
            last = hp;
        }
    }
}

TEST(BrickHitPoints, ALevelPastTheRangeIsLaidOutOnceAndStands)
{
    // The first two are multiples of ten and so gold levels; the other two are ordinary ones with
    // a full field.
    for (int level : {13000, 60000, 60001, 999999999})
    {
        SCOPED_TRACE(level);
        PlayfieldScene s({{"gameLevel", level}});
        // The level must not have moved on by itself: hit points that wrapped below zero could
        // leave a level with nothing standing in it.
        EXPECT_EQ(s.dm().curLevel, level);
        if (level % 10 == 0)
        {
            ASSERT_TRUE(s.gpm().IsGoldLevel());
            EXPECT_EQ(s.gpm().goldBrick->hp, kIntMax);
        }
        else
        {
            ASSERT_EQ(s.ShownBricks().size(), 100u);
            for (Brick* b : s.ShownBricks())
                EXPECT_EQ(b->hp, kIntMax);
        }
    }
}

TEST(DamageAtTheCatalogueMaxima, ExtraBallSplashAndBossHitsHoldAtTheTopOfInt)
{
    // Scatter power level 20000 and plasma 66666 with prestige power x10000: a final power of about 2e9, doubled by
    // the extra-ball skill and quadrupled by the splash skill.
    PlayfieldScene s({{"powerLevel4", 20000},
                      {"powerLevel2", 66666},
                      {"prestigeLevel2", 1000},
                      {"isGetSkill24", 1},
                      {"isGetSkill22", 1},
                      {"gameLevel", 57}});
    // The set-up is asserted first. Both powers still fit an int, but doubled they give 4000000000
    // and quadrupled 7999920000, so the test depends on these exact values.
    ASSERT_EQ(s.data(BallType::SCATTER).finalPower, 2000000000);
    ASSERT_EQ(s.data(BallType::PLASMA).finalPower, 1999980000);
    ASSERT_TRUE(s.dm().extraBallDamage2X);
    ASSERT_TRUE(s.dm().splashDamage4X);

    std::vector<Brick*> bricks = s.ShownBricks();
    ASSERT_GE(bricks.size(), 2u);
    Brick* hitByExtraBall = bricks[0];
    Brick* hitBySplash = bricks[1];
    // Read before the hits, because the money paid is capped at the hit points left, 57 for each
    // brick here.
    const int extraBallHp = hitByExtraBall->hp;
    const int splashHp = hitBySplash->hp;
    const double moneyBefore = s.dm().moneyCount.ToDouble();

    // A bare object with only a tag, and no ball component, passed straight to the contact
    // handler. The tag alone marks the hit as an extra ball's and selects the scatter damage.
    engine::GameObject* extraBall = s.world->CreateGameObject("extra ball");
    extraBall->tag = "SCATTEREXTRA";
    engine::Collision2D contact;
    contact.gameObject = extraBall;
    hitByExtraBall->OnCollisionEnter2D(contact);

    engine::GameObject* splash = s.world->CreateGameObject("splash");
    splash->tag = "PLASMARANGE";
    // The trigger handler takes a collider, so the splash object needs one for its tag to be
    // reached.
    auto* area = splash->AddComponent<engine::BoxCollider2D>();
    hitBySplash->OnTriggerEnter2D(area);

    // A product that wrapped to a negative number would leave these bricks standing.
    EXPECT_TRUE(hitByExtraBall->isHide);
    EXPECT_TRUE(hitBySplash->isHide);
    EXPECT_DOUBLE_EQ(s.dm().moneyCount.ToDouble(), moneyBefore + extraBallHp + splashHp);

    Brick* boss = s.gpm().bossBrick;
    boss->brickType = BrickType::Boss;
    // Ten billion is beyond an int and outlasts the capped hit, so the exact loss can be read
    // afterwards.
    boss->bossHp = BigNumber(1e10);
    boss->isHide = false;
    s.gpm().bossDoubleDamageBallList = {BallType::SCATTER};
    // Doubling would give 4000000000. The returned damage holds at 2147483647, and the boss loses
    // that same amount.
    EXPECT_EQ(boss->RecivceDamage(2000000000, false, &s.data(BallType::SCATTER)), kIntMax);
    EXPECT_DOUBLE_EQ(boss->bossHp.ToDouble(), 1e10 - kIntMax);
}

TEST(SavedExtremes, EveryIntAtAnEndOfTheRangePlaysWithoutAWrap)
{
    // Both ends of the range and the two values around zero, each with a fresh scene, since the
    // purchases below change the save.
    for (int value : {kIntMin, -1, 0, kIntMax})
    {
        SCOPED_TRACE(value);
        LogLines warnings; // one per key held, asserted on elsewhere
        PlayfieldScene s(EveryIntKey(value),
                         {{"money", "999.99zzzzzz"}, {"money2", "1zzzzzz"}, {"offlineStartTime", "-1"}});
        DataManager& dm = s.dm();
        // Even a negative saved level must come out as a playable one, and the ball total must
        // respect its maximum.
        EXPECT_GE(dm.curLevel, 1);
        EXPECT_LE(dm.totalBallCount, dm.ballMaxCount);
        EXPECT_GE(dm.laserDamage, 50);

        s.Run(1.0);
        for (Brick* b : s.ShownBricks())
            s.Tap(*b);
        // Every purchase once, as the screens make them (the money is there).
        for (auto& t : dm.tempBallDataList)
        {
            t->PowerUp();
            t->SpeedUp();
            // Range exists only for plasma and the extra-ball count only for scatter, so the other
            // kinds skip these purchases.
            if (t->ballType == BallType::PLASMA)
                t->RangeUp();
            if (t->ballType == BallType::SCATTER)
                t->ExtraCountUp();
            t->UpdateNewBallCost();
            EXPECT_GE(t->finalPower, 1) << ToString(t->ballType);
            EXPECT_GE(t->finalSpeed, 0) << ToString(t->ballType);
            // Asked as "not less than zero", with a default BigNumber as the zero. A cost that
            // wrapped would be negative.
            EXPECT_FALSE(t->powerUpgradeCost < BigNumber()) << ToString(t->ballType);
        }
        dm.ClickDamageUpgrade(1);
        dm.LaserLevelUpgrade();
        EXPECT_FALSE(dm.ClickDamageUpgradeCost() < BigNumber());
        EXPECT_FALSE(dm.LaserDamageUpgradeCost() < BigNumber());
        for (auto& p : dm.prestigeDataList)
        {
            p->LevelUp();
            EXPECT_GE(p->upgradeCost, 0) << ToString(p->pType);
        }
        EXPECT_GT(dm.GetBossBrickData(dm.curBossLevel).hp, BigNumber());
        EXPECT_GT(DataManager::FightBossUseBB(dm.curBossLevel), BigNumber());
        // For the run at the top of the range these counters may already be full, so adding the
        // largest int again is the hardest case for them.
        dm.AddGold(kIntMax);
        dm.AddCanUseGold(kIntMax);
        dm.AddSkillPoint(kIntMax);
        dm.AddPrestigeCount();

        // Two levels cleared, by taps and by hits as big as they come.
        for (int level = 0; level < 2; ++level)
        {
            const int before = dm.curLevel;
            // No brick can have more than kIntMax hit points, so one such hit is enough for
            // whatever the level has given it.
            for (Brick* b : s.ShownBricks())
                b->RecivceDamage(kIntMax, false, nullptr);
            // Asked after the loop, so it also catches a gold level that has just followed the one
            // cleared above.
            if (s.gpm().IsGoldLevel())
                s.gpm().goldBrick->RecivceDamage(kIntMax, false, nullptr);
            // Not strictly greater, because a level at the top of int has no higher value to move
            // to.
            EXPECT_GE(dm.curLevel, before);
        }
        // Focus and pause are sent with the extreme state still in place, and the game then keeps
        // running for two seconds on top of it.
        s.world->SendApplicationFocus(true);
        s.world->SendApplicationPause(true);
        s.Run(2.0);
        // Whatever level is showing by now, a standing brick must have at least one hit point.
        for (Brick* b : s.ShownBricks())
            EXPECT_GE(b->hp, 1);
        EXPECT_FALSE(dm.moneyCount < BigNumber());
    }
}
