// The damage path: taps and holds, money for damage, black-brick protection, gold and boss bricks, and level
// completion with its bonus.
#include "game/Core/GamePlay/PlayfieldScene.h"

using playfield_test::PlayfieldScene;

namespace
{

// Returns the first shown brick of the type, or null when none is shown, so callers check the
// result before using it.
Brick* FirstOfType(PlayfieldScene& s, BrickType bt)
{
    for (Brick* b : s.ShownBricks())
        if (b->brickType == bt)
            return b;
    return nullptr;
}

// Clears the normal bricks and leaves black ones standing. In a level with no black bricks the
// last hit would complete the level and lay out the next one.
void BreakAllNormal(PlayfieldScene& s)
{
    // The list is fetched once, before the first hit, so bricks that disappear during the loop do
    // not disturb it.
    for (Brick* b : s.ShownBricks())
        if (b->brickType == BrickType::Normal)
            b->RecivceDamage(b->hp, false, nullptr);
}

} // namespace

TEST(BrickTap, ATapOnABrickPaysItsDamageAndBreaksAOneHitBrick)
{
    PlayfieldScene s;
    Brick* b = s.ShownBricks().front();
    s.Tap(*b);
    // The scene starts with 20, and a level 1 brick has one hit point, so the tap pays 1.
    EXPECT_EQ(s.money(), "21.00");
    EXPECT_TRUE(b->isHide);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Both counters drop from 100, because the broken brick was a normal one. Black bricks count
    // only in the first.
    EXPECT_EQ(s.gpm().activeBrickCount, 99);
    EXPECT_EQ(s.gpm().activeNormalBrickCount, 99);
    EXPECT_EQ(s.dm().defeatBrickCount, 1);
    // A tap where no brick stands deals nothing.
    s.PointerAt(engine::PointerPhase::Down, s.gpm().cellPosList[0]);
    s.PointerAt(engine::PointerPhase::Up, s.gpm().cellPosList[0]);
    EXPECT_EQ(s.money(), "21.00");
}

TEST(BrickTap, HoldingABrickHitsItAboutEveryTenthOfASecondOnlyWithTheHoldSkill)
{
    for (bool skill : {false, true})
    {
        SCOPED_TRACE(skill);
        // Level 51 gives bricks of 51 hit points, enough to survive the tap and all the hits of
        // the hold.
        PlayfieldScene s({{"gameLevel", 51}});
        s.dm().longPressDamage = skill;
        Brick* b = s.ShownBricks().front();
        ASSERT_EQ(b->hp, 51);
        s.PointerAt(engine::PointerPhase::Down, b->transform().position()); // the tap itself
        // The press itself deals one hit, with or without the skill, so the hits of the hold are
        // counted from 50.
        EXPECT_EQ(b->hp, 50);
        s.Run(0.5); // 30 frames held
        s.PointerAt(engine::PointerPhase::Up, b->transform().position());
        const int holdHits = 50 - b->hp;
        if (skill)
        {
            // One hit per 0.1 s plus a frame: 4 or 5 in half a second, the first on the second frame of the hold.
            EXPECT_GE(holdHits, 4);
            EXPECT_LE(holdHits, 5);
        }
        else
            EXPECT_EQ(holdHits, 0);
        const int after = b->hp;
        // Time for about two more hits if the release had not ended the hold.
        s.Run(0.3);
        EXPECT_EQ(b->hp, after); // released: no more hits
    }
}

TEST(BrickDamage, DamageIsCappedAtTheHitPointsLeftAndDoubledInMoneyWhileCashedUpRuns)
{
    PlayfieldScene s;
    TempBallData& basic = s.data(BallType::BASIC);
    basic.finalPower = 5;
    // A list fetched once keeps pointing at the same bricks after they break, which the repeated
    // hit on bricks[0] needs.
    auto bricks = s.ShownBricks();
    // The return value is the damage really dealt: power 5 on one hit point gives 1, and the money
    // follows that figure.
    EXPECT_EQ(bricks[0]->RecivceDamage(basic.finalPower, false, &basic), 1);
    EXPECT_EQ(s.money(), "21.00");
    // Already broken: nothing more.
    EXPECT_EQ(bricks[0]->RecivceDamage(5, false, &basic), 0);
    EXPECT_EQ(s.money(), "21.00");

    s.gpm().UsePowerUps(PowerUpType::CashedUp);
    EXPECT_TRUE(s.gpm().powerCashedUp);
    // The power-up doubles the payment only. The damage returned is still 1, while the money rises
    // by 2.
    EXPECT_EQ(bricks[1]->RecivceDamage(5, false, &basic), 1);
    EXPECT_EQ(s.money(), "23.00");
    // A caller that collects the money itself (lasers, demon core) gets the damage and pays nothing here.
    EXPECT_EQ(bricks[2]->RecivceDamage(5, true, nullptr), 1);
    EXPECT_EQ(s.money(), "23.00");
}

TEST(BrickDamage, BlackBricksResistBallsWhileANormalBrickIsLeft)
{
    PlayfieldScene s({{"gameLevel", 101}});
    TempBallData& basic = s.data(BallType::BASIC);
    Brick* black = FirstOfType(s, BrickType::Black);
    ASSERT_NE(black, nullptr);
    ASSERT_EQ(black->hp, 202);
    const std::string before = s.money();

    // A refused hit returns 0 and changes neither hit points nor money. The hit must carry a ball
    // record for its kind to be looked up.
    EXPECT_EQ(black->RecivceDamage(5, false, &basic), 0);
    EXPECT_EQ(black->hp, 202);
    EXPECT_EQ(s.money(), before);

    // Taps are not stopped.
    s.Tap(*black);
    // A tap has no ball kind, so it deals its full click damage even while normal bricks remain.
    EXPECT_EQ(black->hp, 202 - s.dm().clickDamage);

    // The AlwaysDamageBlackBricks skill lets its kind through.
    s.dm().BallAlwaysDamageBlackBrickDic[BallType::BASIC] = true;
    EXPECT_EQ(black->RecivceDamage(5, false, &basic), 5);
    // Switched off again so that the last hit below gets through only because no normal brick is
    // left.
    s.dm().BallAlwaysDamageBlackBrickDic[BallType::BASIC] = false;

    BreakAllNormal(s);
    EXPECT_EQ(s.gpm().activeNormalBrickCount, 0);
    // The eleven black bricks remain, so the level is not complete although the normal count is 0.
    EXPECT_EQ(s.gpm().activeBrickCount, 11);
    EXPECT_EQ(black->RecivceDamage(5, false, &basic), 5);
}

TEST(BrickDamage, BreakingTheLastBlackBrickCompletesTheLevelAndPaysABlackBrick)
{
    PlayfieldScene s({{"gameLevel", 105}});
    BreakAllNormal(s);
    ASSERT_EQ(s.gpm().activeBrickCount, 11);
    const BigNumber stockBefore = s.dm().blackBricksCount;
    // Copied before the hits, because the last one lays out level 106 and changes what ShownBricks
    // returns.
    std::vector<Brick*> blacks = s.ShownBricks();
    ASSERT_EQ(blacks.size(), 11u);
    for (Brick* b : blacks)
        b->RecivceDamage(b->hp, false, nullptr);
    // One black brick goes into stock for each one broken.
    EXPECT_EQ(s.dm().blackBricksCount, stockBefore + BigNumber(11));
    EXPECT_EQ(s.dm().curLevel, 106);
    EXPECT_EQ(s.ShownBricks().size(), 100u);
}

TEST(GoldBrick, GoldLevelPaysItsGoldAndDoubleGoldOnce)
{
    for (bool doubled : {false, true})
    {
        SCOPED_TRACE(doubled);
        // Saved as 1 the double-gold bonus is waiting, and as -1 it is not.
        PlayfieldScene s({{"gameLevel", 10}, {"doubleGold", doubled ? 1 : -1}});
        Brick* gold = s.gpm().goldBrick;
        ASSERT_TRUE(s.gpm().IsGoldLevel());
        EXPECT_EQ(gold->goldCount, 1);
        const int goldBefore = s.dm().goldCount;
        // One hit for all its hit points completes the level at once, so every check below already
        // sees level 11.
        gold->RecivceDamage(gold->hp, false, nullptr);
        EXPECT_EQ(s.dm().goldCount, goldBefore + (doubled ? 2 : 1));
        // The bonus is spent by this one brick; in the run without it the answer is false from the
        // start.
        EXPECT_FALSE(s.dm().DoubleGold());
        EXPECT_EQ(s.money(), "1.02K"); // 20 + 1000 damage
        // Level 11 follows on the next template.
        EXPECT_EQ(s.dm().curLevel, 11);
        EXPECT_FALSE(s.gpm().IsGoldLevel());
        EXPECT_EQ(s.LaidOutCells(), GamePlayManager::BrickTemplates()[0]);
    }
}

TEST(LevelCompletion, ClearingALevelPaysTheBonusAndLaysOutTheNextLevel)
{
    PlayfieldScene s({{"gameLevel", 9}});
    s.dm().prestigeLevelCompleteCashBonus = 3;
    // The loop walks the list of level 9 only. The last hit moves the game on to level 10, whose
    // gold brick is not touched.
    for (Brick* b : s.ShownBricks())
        b->RecivceDamage(b->hp, false, nullptr);
    // 100 bricks of 9 hit points, then 3 x 9 for the level.
    EXPECT_EQ(s.money(), BigNumber(20 + 900 + 27).ToString());
    EXPECT_EQ(s.dm().curLevel, 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gameLevel", 0), 10);
    EXPECT_TRUE(s.gpm().IsGoldLevel());
}

TEST(BossBrick, ShieldHalfAndDoubleDamageKinds)
{
    PlayfieldScene s;
    // The boss brick is set up by hand on an ordinary level. Its hit points live in bossHp, a
    // BigNumber, instead of the int used by other bricks.
    Brick* boss = s.gpm().bossBrick;
    boss->brickType = BrickType::Boss;
    boss->bossHp = BigNumber(1000);
    boss->isHide = false;
    TempBallData& basic = s.data(BallType::BASIC);
    TempBallData& sniper = s.data(BallType::SNIPER);
    const std::string money = s.money();

    s.gpm().bossBrickInShield = true;
    // The shield stops everything, including damage with no ball record.
    EXPECT_EQ(boss->RecivceDamage(7, false, &basic), 0);
    EXPECT_EQ(boss->RecivceDamage(7, false, nullptr), 0);
    s.gpm().bossBrickInShield = false;

    s.gpm().bossHalfDamageBallList = {BallType::BASIC};
    s.gpm().bossDoubleDamageBallList = {BallType::SNIPER};
    // Half of 7 rounds down to 3, and double is 14. Damage without a record belongs to no kind, so
    // neither list changes it. The boss loses 24 in all and is left with 976.
    EXPECT_EQ(boss->RecivceDamage(7, false, &basic), 3);
    EXPECT_EQ(boss->RecivceDamage(7, false, &sniper), 14);
    EXPECT_EQ(boss->RecivceDamage(7, false, nullptr), 7);
    EXPECT_EQ(boss->bossHp, BigNumber(1000 - 3 - 14 - 7));
    EXPECT_EQ(s.money(), money); // the boss pays nothing
}
