/*
 * Exercises the achievement records through the game's managers and the stored preferences, using
 * the shared DataFixture. A test starts a game, reports progress through am or dm, and checks the
 * counts and finished flags; several then restart to see what was stored. Values seeded in
 * PlayerPrefs must be written before StartGame, which loads them. The later tests deal with when
 * growing totals reach the store: on leaving the game, or at a change that comes more than 5 s
 * after the last write.
 */
#include "DataFixture.h"

using Achievements = DataFixture;

TEST_F(Achievements, ANewPlayerHasThirteenRecordsAllAtZeroButTheLevel)
{
    StartGame();
    struct Row
    {
        AchievementType type;
        BallType ball;
        int target;
    };
    // The order is part of the contract: other tests here pick records by position, such as index
    // 1 for PLASMA, 3 for CANNON and 5 for SNIPER.
    const std::vector<Row> rows{
        {AchievementType::BallDamage, BallType::BASIC, 100000000},
        {AchievementType::BallDamage, BallType::PLASMA, 100000000},
        {AchievementType::BallDamage, BallType::SCATTER, 100000000},
        {AchievementType::BallDamage, BallType::CANNON, 100000000},
        {AchievementType::BallDamage, BallType::POISON, 100000000},
        {AchievementType::BallDamage, BallType::SNIPER, 100000000},
        {AchievementType::PowerUps, BallType::None, 5},
        {AchievementType::PrestigeTimes, BallType::None, 5},
        {AchievementType::EachBallHaveCount, BallType::None, 10},
        {AchievementType::BreakBlackBricksCount, BallType::None, 1000},
        {AchievementType::ReachLevel, BallType::None, 250},
        {AchievementType::UnlockLasersCount, BallType::None, 4},
        {AchievementType::BreakBricksCount, BallType::None, 100000000},
    };
    ASSERT_EQ(am->achievementDatas.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const AchievementData& a = *am->achievementDatas[i];
        SCOPED_TRACE(testing::Message() << i << " " << ToString(a.achievementType));
        EXPECT_EQ(a.achievementType, rows[i].type);
        EXPECT_EQ(a.ballType, rows[i].ball);
        EXPECT_EQ(a.targetCount, rows[i].target);
        // A new player is already on level 1, so this one record does not start at 0.
        EXPECT_EQ(a.curCount, rows[i].type == AchievementType::ReachLevel ? 1 : 0);
        EXPECT_FALSE(a.isFinished);
    }
    // Six records share this type; the lookup by type alone returns the first of them, the one for
    // BASIC.
    EXPECT_EQ(am->GetAchievementData(AchievementType::BallDamage), am->achievementDatas[0].get());
    EXPECT_EQ(am->GetAchievementData(AchievementType::PowerUps)->powerUpUseDic.size(), 5u);
    EXPECT_EQ(am->GetAchievementData(AchievementType::ReachLevel)->GetDesc(), "Reach level 250");
    EXPECT_EQ(am->GetAchievementData(AchievementType::BallDamage)->GetDesc(), "Deal damage");
    // A missing format text formats its key.
    EXPECT_EQ(am->GetAchievementData(AchievementType::PrestigeTimes)->GetDesc(), "acDPrestigeTimes");
}

TEST_F(Achievements, BallDamageIsCappedPerKind)
{
    StartGame();
    am->AddBallDamage(BallType::SNIPER, 150000000);
    // Uncapped, 150000000 + 2000000000 = 2150000000 would pass the 32-bit limit of 2147483647 and
    // turn negative. Capping the first gain at 100000000 keeps the sum at 2100000000.
    am->AddBallDamage(BallType::SNIPER, 2000000000); // no wrap-around past the cap
    am->AddBallDamage(BallType::BASIC, 41);
    // SnowBall has no damage record, so its damage must not end up in another kind's count.
    am->AddBallDamage(BallType::SnowBall, 41);
    for (const auto& a : am->achievementDatas)
    {
        if (a->achievementType != AchievementType::BallDamage)
            continue;
        const int expected = a->ballType == BallType::SNIPER ? 100000000 : (a->ballType == BallType::BASIC ? 41 : 0);
        EXPECT_EQ(a->curCount, expected) << ToString(a->ballType);
        EXPECT_EQ(a->isFinished, a->ballType == BallType::SNIPER) << ToString(a->ballType);
    }
}

TEST_F(Achievements, BrickCountersFollowThePlayerState)
{
    StartGame();
    am->UpdateBlackBrickCount(1500);
    const AchievementData& black = *am->GetAchievementData(AchievementType::BreakBlackBricksCount);
    EXPECT_EQ(black.curCount, 1500);
    EXPECT_TRUE(black.isFinished);
    // This count is not capped at its target: 1500 of 1000 gives 1.5. The total of broken bricks
    // below is capped, 100000005 becoming 100000000.
    EXPECT_FLOAT_EQ(black.AchievementProgress(), 1.5f);

    am->AddBreackBrickCount(100000005);
    const AchievementData& bricks = *am->GetAchievementData(AchievementType::BreakBricksCount);
    EXPECT_EQ(bricks.curCount, 100000000);
    EXPECT_TRUE(bricks.isFinished);
    EXPECT_EQ(raised["brickBreakCountChanged"], 1);
    EXPECT_EQ(raised["blackBrickBreakCountChanged"], 1);

    // A target of 0 must give a progress of 0 and not a division by zero.
    AchievementData zero(AchievementType::PowerUps, BallType::None, 0);
    EXPECT_EQ(zero.AchievementProgress(), 0.f);
}

TEST_F(Achievements, EachPowerUpKindCountsOnceOverTheWholeGame)
{
    StartGame();
    am->UpdatePowerUpsUseCount(PowerUpType::CashedUp);
    dm->PrestigeClaim();
    // The same kind again after a claim: the claim does not clear the record of used kinds, so the
    // count stays at 1.
    am->UpdatePowerUpsUseCount(PowerUpType::CashedUp);
    const AchievementData* a = am->GetAchievementData(AchievementType::PowerUps);
    EXPECT_EQ(a->curCount, 1);
    EXPECT_EQ(StoredInt("acPUUse0"), 1);
    Restart();
    a = am->GetAchievementData(AchievementType::PowerUps);
    EXPECT_EQ(a->curCount, 1);
    // CashedUp is reported once more along with the other four, and the count must reach 5, not 6.
    for (PowerUpType put : AllValues<PowerUpType>())
        am->UpdatePowerUpsUseCount(put);
    a = am->GetAchievementData(AchievementType::PowerUps);
    EXPECT_EQ(a->curCount, 5);
    EXPECT_TRUE(a->isFinished);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(StoredInt("acPUUse" + std::to_string(i)), 1);
}

TEST_F(Achievements, TenOfEveryKindIsFinishedOnceAndForAll)
{
    StartGame();
    const AchievementData* record = am->GetAchievementData(AchievementType::EachBallHaveCount);
    am->UpdateEachBallCount(); // no ball shop: nothing
    EXPECT_FALSE(record->isFinished);
    // Ten of five kinds, none shown of the sixth; then nine of it; then ten.
    for (BallType bt : {BallType::BASIC, BallType::PLASMA, BallType::SNIPER, BallType::SCATTER, BallType::CANNON})
        am->shownBallCounts[bt] = 10;
    am->UpdateEachBallCount();
    EXPECT_FALSE(record->isFinished);
    am->shownBallCounts[BallType::POISON] = 9;
    am->UpdateEachBallCount();
    EXPECT_FALSE(record->isFinished);
    // Twelve are shown but curCount ends at 10: the record holds its target, not the surplus.
    am->shownBallCounts[BallType::POISON] = 12;
    am->UpdateEachBallCount();
    EXPECT_TRUE(record->isFinished);
    // Selling or a claim does not take it back.
    am->shownBallCounts[BallType::BASIC] = 0;
    am->UpdateEachBallCount();
    EXPECT_TRUE(record->isFinished);
    EXPECT_EQ(record->curCount, 10);
    EXPECT_EQ(StoredInt("acEachBallCount"), 10);
    Restart();
    EXPECT_TRUE(am->GetAchievementData(AchievementType::EachBallHaveCount)->isFinished);
}

TEST_F(Achievements, PrestigeLaserAndLevelRecordsFollowTheirSources)
{
    // Seeded above the target of 250, so the record is already finished when the game loads.
    engine::PlayerPrefs::SetInt("gameLevel", 260);
    StartGame();
    EXPECT_TRUE(am->GetAchievementData(AchievementType::ReachLevel)->isFinished);
    dm->PrestigeClaim();
    EXPECT_EQ(am->GetAchievementData(AchievementType::PrestigeTimes)->curCount, 1);
    EXPECT_EQ(am->GetAchievementData(AchievementType::ReachLevel)->curCount, 260); // the claim does not tell it
    // The claim leaves curLevel at 26, and the record hears of it only with the next level change:
    // 26 + 1 = 27. Unlike the ball count record, this one follows the level back down and loses
    // its finished state.
    dm->UpdateCurLevel(dm->curLevel + 1);
    EXPECT_EQ(am->GetAchievementData(AchievementType::ReachLevel)->curCount, 27);
    EXPECT_FALSE(am->GetAchievementData(AchievementType::ReachLevel)->isFinished);

    // Four level-ups of the laser prestige match the record's target of 4.
    for (auto& p : dm->prestigeDataList)
        if (p->pType == PrestigeType::UnlockVausLaser)
            for (int i = 0; i < 4; ++i)
                p->LevelUp();
    EXPECT_TRUE(am->GetAchievementData(AchievementType::UnlockLasersCount)->isFinished);
}

TEST_F(Achievements, TotalsAreSavedOnLeavingTheGame)
{
    StartGame();
    am->AddBallDamage(BallType::CANNON, 1234);
    // Black bricks and the brick total are counted apart: this call leaves the total alone, which
    // is why 3 is stored below and not 4.
    dm->AddBlackBrick(1);
    for (int i = 0; i < 3; ++i)
        dm->UpdateDefeatBrickCount(1);
    // Inside the first 5 s of engine time: the throttle has not written them yet.
    EXPECT_FALSE(Stored("acBallDamage5").has_value());
    EXPECT_FALSE(Stored("breakBTotalCount").has_value());

    am->OnApplicationPause(false); // resuming saves nothing
    am->OnApplicationFocus(true);  // nor does getting the focus back
    EXPECT_FALSE(Stored("acBallDamage5").has_value());

    am->OnApplicationPause(true);
    EXPECT_EQ(StoredInt("acBallDamage5"), 1234);
    EXPECT_EQ(StoredInt("acBallDamage1"), 0);
    EXPECT_EQ(StoredInt("breakBTotalCount"), 3);
    EXPECT_EQ(StoredInt("breakBBCount"), 1);

    // New gains come before each way of leaving, so each save is seen to write by itself: 1234 + 6
    // = 1240 here, then 1240 + 10 = 1250 on quitting.
    am->AddBallDamage(BallType::CANNON, 6);
    dm->UpdateDefeatBrickCount(1);
    am->OnApplicationFocus(false);
    EXPECT_EQ(StoredInt("acBallDamage5"), 1240);
    EXPECT_EQ(StoredInt("breakBTotalCount"), 4);

    am->AddBallDamage(BallType::CANNON, 10);
    dm->UpdateDefeatBrickCount(1);
    am->OnApplicationQuit();
    EXPECT_EQ(StoredInt("acBallDamage5"), 1250);
    EXPECT_EQ(StoredInt("breakBTotalCount"), 5);

    Restart();
    EXPECT_EQ(am->achievementDatas[3]->curCount, 1250); // CANNON is the fourth record
    EXPECT_EQ(dm->defeatBrickTotalCount, 5);
}

// The totals change on every hit and are written as money is: at the first change more than 5 s of engine time
// after the last such write, all of them together, so a killed game loses at most the last 5 s of them.
TEST_F(Achievements, GrowingTotalsAreSavedAtMostEveryFiveSeconds)
{
    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    // The lambdas read am and dm through the fixture when they are called, so they act on the game
    // that the Restart in the loop has set up.
    const Case cases[] = {
        {"ball damage", [&] { am->AddBallDamage(BallType::SNIPER, 1); }},
        {"a broken brick", [&] { dm->UpdateDefeatBrickCount(1); }},
        {"a black brick", [&] { dm->AddBlackBrick(1); }},
    };
    for (const Case& c : cases)
    {
        Restart(); // over the store the previous case left: compared with the game's own counts
        // Taken after Restart, so they refer to the current game's records. Position and key
        // number differ: SNIPER is at index 5 but stored under acBallDamage3, PLASMA at index 1
        // under acBallDamage2.
        const AchievementData& plasma = *am->achievementDatas[1];
        const AchievementData& sniper = *am->achievementDatas[5];
        // Gains made at the start, inside the waiting time, so they exist in memory alone.
        // Whichever change later triggers the write has to carry all three along.
        am->AddBallDamage(BallType::PLASMA, 700);
        dm->UpdateDefeatBrickCount(1);
        dm->AddBlackBrick(1);
        Advance(5.0);
        c.change(); // 5 s exactly: not yet
        EXPECT_NE(StoredInt("acBallDamage2"), plasma.curCount) << c.what;
        EXPECT_NE(StoredInt("breakBTotalCount"), dm->defeatBrickTotalCount) << c.what;

        // The time is now 5.25 s. The limit is strict, so the change at exactly 5 s wrote nothing
        // and this one does.
        Advance(0.25);
        c.change(); // more than 5 s after the start: everything is written
        EXPECT_EQ(StoredInt("acBallDamage2"), plasma.curCount) << c.what;
        EXPECT_EQ(StoredInt("acBallDamage3"), sniper.curCount) << c.what;
        EXPECT_EQ(StoredInt("breakBTotalCount"), dm->defeatBrickTotalCount) << c.what;
        EXPECT_EQ(StoredInt("breakBBCount"), dm->defeatBlackBrickCount) << c.what;

        // Taken straight after the write, so that a key changed by the following gains would show
        // up as a difference.
        const auto before = Snapshot();
        Advance(4.5);
        am->AddBallDamage(BallType::PLASMA, 50);
        dm->UpdateDefeatBrickCount(1);
        dm->AddBlackBrick(1); // within 5 s of the last write: held back
        for (const char* key : {"acBallDamage2", "breakBTotalCount", "breakBBCount"})
            EXPECT_EQ(ChangedSince(before).count(key), 0u) << c.what << " " << key;

        // 4.5 + 1.0 = 5.5 s since the last write. The wait is measured from that write, not from
        // the gains that were held back.
        Advance(1.0);
        c.change(); // 5.5 s after it: written again, the held-back gains with it
        EXPECT_EQ(StoredInt("acBallDamage2"), plasma.curCount) << c.what;
        EXPECT_EQ(StoredInt("breakBTotalCount"), dm->defeatBrickTotalCount) << c.what;
        EXPECT_EQ(StoredInt("breakBBCount"), dm->defeatBlackBrickCount) << c.what;
    }
}

TEST_F(Achievements, AnOverflowedDamageTotalReadsAsFinished)
{
    // A negative stored total stands for one that grew past the int limit. Loading turns it into
    // the full target of 100000000, so the player keeps the achievement.
    engine::PlayerPrefs::SetInt("acBallDamage2", -17);
    StartGame();
    const AchievementData& plasma = *am->achievementDatas[1];
    EXPECT_EQ(plasma.ballType, BallType::PLASMA);
    EXPECT_EQ(plasma.curCount, 100000000);
    EXPECT_TRUE(plasma.isFinished);
}
