/*
 * Checks what DataManager loads from the preferences store, how it changes money, black bricks,
 * gold, levels and ball counts, and when it writes them back or announces them. Saved values go
 * into the store first, then StartGame() reads them, and the tests compare the fields in memory
 * with the stored text and with the counters of raised signals and events. Frequent gains are
 * written with a delay while spending is written at once, so memory and store may differ on
 * purpose. The suite names are aliases of one fixture, and each test gets its own store and world.
 */
#include "DataFixture.h"

#include <climits>
#include <functional>

using DataManagerStart = DataFixture;
using DataManagerMoney = DataFixture;
using DataManagerBlackBricks = DataFixture;
using DataManagerCurrencies = DataFixture;
using DataManagerLevels = DataFixture;
using DataManagerBallCounts = DataFixture;

TEST_F(DataManagerStart, ANewPlayerStartsWithTheDefaults)
{
    StartGame();
    EXPECT_EQ(dm->curLevel, 1);
    EXPECT_EQ(dm->curBossLevel, 1);
    EXPECT_EQ(dm->moneyCount.ToString(), "20.00");
    EXPECT_TRUE(dm->blackBricksCount.IsZero());
    EXPECT_EQ(dm->clickDamage, 1);
    EXPECT_EQ(dm->laserLevel, 1);
    EXPECT_EQ(dm->laserDamage, 50);
    EXPECT_EQ(dm->laserCount, 0);
    EXPECT_EQ(dm->ballMaxCount, 30);
    EXPECT_EQ(dm->totalBallCount, 0);
    EXPECT_EQ(dm->prestigeBallSpeedIncrease, 1);
    EXPECT_EQ(dm->prestigeBallPowerMultiplier, 1);
    EXPECT_EQ(dm->prestigeLevelCompleteCashBonus, 0);
    EXPECT_TRUE(dm->showRateTip);
    EXPECT_FALSE(dm->showTrail);
    EXPECT_FALSE(dm->reach101Level);
    EXPECT_FALSE(dm->DoubleGold());
    EXPECT_EQ(dm->defeatBrickCount, 0);
    EXPECT_EQ(dm->powerUpsCount, 0);
    // The snowball is not one of these six; it is kept apart in snowBallData, checked below.
    EXPECT_EQ(dm->tempBallDataList.size(), 6u);
    EXPECT_EQ(dm->skillDataList.size(), 24u);
    EXPECT_EQ(dm->prestigeDataList.size(), 5u);
    EXPECT_EQ(dm->powerUpsDataList.size(), 5u);
    EXPECT_EQ(dm->snowBallData.ballType, BallType::SnowBall);
    // Loading writes only the double-gold flag back (its setter always saves).
    EXPECT_EQ(ChangedSince(baseline), (std::set<std::string>{"doubleGold"}));
    // Flags are stored as 1 for true and -1 for false, so a stored false can be told from a
    // missing key.
    EXPECT_EQ(StoredInt("doubleGold"), -1);
    // Loading itself raises each of these once. Later tests that count raises have to add this
    // one.
    EXPECT_EQ(raised["moneyChanged"], 1);
    EXPECT_EQ(raised["blackBricksChanged"], 1);
}

// The keys are set before StartGame() because loading happens there; values put into the store
// afterwards would not reach the fields.
TEST_F(DataManagerStart, LoadsTheSavedState)
{
    engine::PlayerPrefs::SetInt("gameLevel", 157);
    engine::PlayerPrefs::SetInt("bossLevel", 4);
    engine::PlayerPrefs::SetInt("clickDamage", 7);
    engine::PlayerPrefs::SetInt("laserLevel", 3);
    engine::PlayerPrefs::SetInt("showBallIndex", 4);
    engine::PlayerPrefs::SetString("money", "1.5K");
    engine::PlayerPrefs::SetString("money2", "3.25M");
    engine::PlayerPrefs::SetInt("showTrail", 1);
    engine::PlayerPrefs::SetInt("rateTip", -1);
    engine::PlayerPrefs::SetInt("breakBBCount", 12);
    engine::PlayerPrefs::SetInt("breakBTotalCount", 3456);
    engine::PlayerPrefs::SetInt("pusCount", 2);
    engine::PlayerPrefs::SetInt("puaddDur", 1);
    engine::PlayerPrefs::SetInt("puaDEDx2", 1);
    engine::PlayerPrefs::SetInt("prestigeC", 2);
    engine::PlayerPrefs::SetInt("goldCount", 40);
    engine::PlayerPrefs::SetInt("cuGoldCount", -5); // an old overflow: read as the cap
    engine::PlayerPrefs::SetInt("skillPointCount", 3);
    engine::PlayerPrefs::SetInt("doubleGold", 1);
    StartGame();

    EXPECT_EQ(dm->curLevel, 157);
    EXPECT_EQ(dm->curBossLevel, 4);
    EXPECT_EQ(dm->clickDamage, 7);
    // Laser damage is not stored but follows from the level: 50 per level, so level 3 gives 150.
    EXPECT_EQ(dm->laserDamage, 150);
    EXPECT_EQ(dm->showBallIndex, 4);
    // The second argument counts steps of a thousand: "1.5K" is 1.5 with magnitude 1, and "3.25M"
    // is 3.25 with magnitude 2.
    EXPECT_EQ(dm->moneyCount, BigNumber(1.5, 1));
    EXPECT_EQ(dm->blackBricksCount, BigNumber(3.25, 2));
    EXPECT_TRUE(dm->showTrail);
    EXPECT_FALSE(dm->showRateTip);
    EXPECT_EQ(dm->defeatBlackBrickCount, 12);
    EXPECT_EQ(dm->defeatBrickTotalCount, 3456);
    EXPECT_EQ(dm->powerUpsCount, 2);
    EXPECT_TRUE(dm->powerUpAddDur);
    EXPECT_TRUE(dm->demonCoreDamageX2);
    EXPECT_EQ(dm->prestigeCount, 2);
    EXPECT_TRUE(dm->reach101Level); // forced by a prestige, "reach101" itself is absent
    EXPECT_EQ(dm->goldCount, 40);
    EXPECT_EQ(dm->canUseGoldCount, 999999999);
    EXPECT_EQ(dm->skillPointsCount, 3);
    EXPECT_TRUE(dm->DoubleGold());
    // 156 levels before this one, 7 of them gold levels of one brick: 149 x 100 + 7.
    EXPECT_EQ(dm->defeatBrickCount, 14907);
}

// Text that does not parse as a whole must give zero; reading "12..5K" as far as the second point
// would give 12.
TEST_F(DataManagerStart, ABrokenMoneyTextGivesZero)
{
    engine::PlayerPrefs::SetString("money", "12..5K");
    engine::PlayerPrefs::SetString("money2", "lots");
    StartGame();
    EXPECT_TRUE(dm->moneyCount.IsZero());
    EXPECT_TRUE(dm->blackBricksCount.IsZero());
}

// Runs the main operations with no listener connected, so that no raise may rely on someone
// listening. Level 7 is included because it also raises a guide hint on a first run.
TEST_F(DataManagerStart, RunsWithEveryScreenAbsent)
{
    DropListeners();
    StartGame();
    dm->AddMoney(5);
    dm->AddBlackBrick(1);
    dm->AddGold(1);
    dm->AddBallCount(BallType::BASIC, 1);
    dm->UpdateCurLevel(7);
    dm->prestigeDataList[4]->LevelUp();
    dm->PrestigeClaim();
    EXPECT_EQ(dm->moneyCount.ToString(), "50.00");
    // The level was set to 7 above; claiming the prestige puts it back to 0, not to 1.
    EXPECT_EQ(dm->curLevel, 0);
}

TEST_F(DataManagerMoney, GainsAreSavedAtMostEveryFiveSecondsAndAnnouncedAtMostEveryPointNine)
{
    StartGame();
    // Both windows start at time 0, run independently and must be exceeded, not just reached. The
    // gain at 0.9 is silent and the one at 0.95 is announced; the gain at 5.0 is not saved and the
    // one at 5.01 is. The next save then needs more than 10.01, so 10.0 is too early and 10.02
    // writes.
    struct Step
    {
        double advance; // seconds of engine time before the gain
        bool saved;
        bool announced;
    };
    // Engine time after each advance: 0, 0.9, 0.95, 1.5, 1.86, 5.0, 5.01, 8, 10.0, 10.02
    const std::vector<Step> steps{
        {0.0, false, false}, {0.9, false, false}, {0.05, false, true}, {0.55, false, false}, {0.36, false, true},
        {3.14, false, true}, {0.01, true, false}, {2.99, false, true}, {2.0, false, true},   {0.02, true, false},
    };
    int gains = 0;
    for (const auto& s : steps)
    {
        if (s.advance > 0)
            Advance(s.advance);
        const auto before = Snapshot();
        const int eventsBefore = events["evemtMoneyChange"];
        dm->AddMoney(10);
        ++gains;
        SCOPED_TRACE(testing::Message() << "gain " << gains << " at t=" << world->time());
        // ChangedSince() compares values, so a write of the same text would go unnoticed. Each
        // gain raises the total, which makes every write visible here.
        EXPECT_EQ(ChangedSince(before).count("money") == 1, s.saved);
        EXPECT_EQ(events["evemtMoneyChange"] - eventsBefore, s.announced ? 1 : 0);
        if (s.saved)
        {
            EXPECT_EQ(*Stored("money"), dm->moneyCount.ToString());
        }
    }
    EXPECT_DOUBLE_EQ(dm->moneyCount.ToDouble(), 20 + 10 * gains);
    // The extra raise comes from loading. The signal is not throttled, unlike the event counted
    // above.
    EXPECT_EQ(raised["moneyChanged"], 1 + gains); // the panel is told on every gain
}

// The int overload of AddMoney is doubled while powerCashedUp is set; the BigNumber overload and
// the level reward are not. From 20: 15 doubled gives 50, plus 15 gives 65, plus 1000 gives 1065,
// and 5 with the flag off gives 1070. Passing an int where a reward is meant would therefore
// double it.
TEST_F(DataManagerMoney, DamageIsDoubledWhileCashedUpRunsRewardsAreNot)
{
    StartGame();
    ScenePlayfield().powerCashedUp = true;
    dm->AddMoney(15);
    EXPECT_DOUBLE_EQ(dm->moneyCount.ToDouble(), 50);
    dm->AddMoney(BigNumber(15));
    EXPECT_DOUBLE_EQ(dm->moneyCount.ToDouble(), 65);
    dm->LevelCompleteAddMoney(BigNumber(1, 1));
    EXPECT_DOUBLE_EQ(dm->moneyCount.ToDouble(), 1065);
    ScenePlayfield().powerCashedUp = false;
    dm->AddMoney(5);
    EXPECT_DOUBLE_EQ(dm->moneyCount.ToDouble(), 1070);
}

TEST_F(DataManagerMoney, SpendingSavesAndAnnouncesAtOnce)
{
    engine::PlayerPrefs::SetString("money", "1K");
    StartGame();
    Advance(0.1);    // well inside both throttles
    dm->AddMoney(0); // arms nothing: t=0.1 is inside both windows
    // Still at t=0.1, so a spend that went through the throttles of AddMoney would be neither
    // stored nor announced.
    EXPECT_TRUE(dm->UseMoney(BigNumber(500)));
    EXPECT_EQ(*Stored("money"), "500.00");
    EXPECT_EQ(events["evemtMoneyChange"], 1);
    EXPECT_TRUE(dm->UseMoney(BigNumber(500)));
    // Spending everything must leave a plain zero: exactly 0.0 with magnitude 0, with no rounding
    // remainder or leftover thousands step.
    EXPECT_EQ(dm->moneyCount.Coefficient(), 0.0);
    EXPECT_EQ(dm->moneyCount.Magnitude(), 0);
    EXPECT_EQ(*Stored("money"), "0.00");
    EXPECT_EQ(events["evemtMoneyChange"], 2);

    // A refused spend must have no effect at all: no write, no event and no negative balance.
    const auto before = Snapshot();
    EXPECT_FALSE(dm->UseMoney(BigNumber(0.01)));
    EXPECT_TRUE(ChangedSince(before).empty());
    EXPECT_EQ(events["evemtMoneyChange"], 2);
    EXPECT_TRUE(dm->moneyCount.IsZero());
}

// Black bricks are throttled by the number of gains, not by time, so this test never advances the
// clock.
TEST_F(DataManagerBlackBricks, GainsAreSavedOnTheSecondThenEveryFiftySecond)
{
    StartGame();
    std::vector<int> savedAt;
    for (int gain = 1; gain <= 110; ++gain)
    {
        const auto before = Snapshot();
        dm->AddBlackBrick(1);
        // Gain 1 leaves the key absent, and each later write changes the text, so a save shows up
        // as a changed key.
        if (ChangedSince(before).count("money2"))
        {
            savedAt.push_back(gain);
            EXPECT_EQ(*Stored("money2"), BigNumber(gain).ToString());
        }
    }
    // The saves are 52 gains apart: 2, 54, 106. The last four gains exist only in memory when the
    // loop ends.
    EXPECT_EQ(savedAt, (std::vector<int>{2, 54, 106}));
    EXPECT_EQ(dm->blackBricksCount, BigNumber(110));
    EXPECT_EQ(dm->defeatBlackBrickCount, 110);
    EXPECT_EQ(am->GetAchievementData(AchievementType::BreakBlackBricksCount)->curCount, 110);
    // These signals go out on every gain, whether or not it was saved, and loading does not add to
    // them.
    EXPECT_EQ(raised["bossCostChanged"], 110);
    EXPECT_EQ(raised["blackBrickBreakCountChanged"], 110);
}

TEST_F(DataManagerBlackBricks, SpendingSavesAtOnceAndRefusesWhatIsNotThere)
{
    engine::PlayerPrefs::SetString("money2", "3K");
    StartGame();
    EXPECT_TRUE(dm->UseBlackBrick(DataManager::FightBossUseBB(1)));
    EXPECT_EQ(*Stored("money2"), "2K");
    // Level 3 costs 3K and only 2K is left after the first fight, so neither the field nor the
    // store may change.
    EXPECT_FALSE(dm->UseBlackBrick(DataManager::FightBossUseBB(3)));
    EXPECT_EQ(dm->blackBricksCount, BigNumber(2000));
    EXPECT_EQ(*Stored("money2"), "2K");
}

TEST_F(DataManagerCurrencies, AddingSaturatesAndSpendingRefusesWithoutChange)
{
    StartGame();
    struct Case
    {
        const char* key;
        std::function<int&()> field;
        std::function<void(int)> add;
        // goldCount passes nullptr here, which makes the function empty; the loop tests for that
        // before calling it.
        std::function<bool(int)> use; // empty: no spending operation
    };
    const std::vector<Case> cases{
        {"cuGoldCount", [this]() -> int& { return dm->canUseGoldCount; }, [this](int n) { dm->AddCanUseGold(n); },
         [this](int n) { return dm->UseCanUseGold(n); }},
        {"skillPointCount", [this]() -> int& { return dm->skillPointsCount; }, [this](int n) { dm->AddSkillPoint(n); },
         [this](int n) { return dm->UseSkillPoint(n); }},
        {"goldCount", [this]() -> int& { return dm->goldCount; }, [this](int n) { dm->AddGold(n); }, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        c.add(999999998);
        // The plain sum would be 1000000003; the result is held at 999999999 and stored that way.
        c.add(5);
        EXPECT_EQ(c.field(), 999999999);
        EXPECT_EQ(StoredInt(c.key), 999999999);
        // 999999999 + INT_MAX does not fit an int, so the limit has to be applied without first
        // forming that sum in an int.
        c.add(INT_MAX); // no wrap-around either
        EXPECT_EQ(c.field(), 999999999);
        if (!c.use)
            continue;
        EXPECT_TRUE(c.use(999999990));
        EXPECT_EQ(c.field(), 9);
        EXPECT_EQ(StoredInt(c.key), 9);
        // One more than the balance of 9 is refused, while the exact balance is accepted below and
        // leaves 0.
        EXPECT_FALSE(c.use(10));
        EXPECT_EQ(c.field(), 9);
        EXPECT_TRUE(c.use(9));
        EXPECT_EQ(StoredInt(c.key), 0);
    }
    EXPECT_EQ(raised["claimableGoldChanged"], 3);
    dm->ResetGold();
    EXPECT_EQ(dm->goldCount, 0);
    EXPECT_EQ(StoredInt("goldCount"), 0);
}

TEST_F(DataManagerCurrencies, GoldBrickPaysOnePerThousandLevelsRoundedUpInSinglePrecision)
{
    // The level is divided by 1000 as a float and rounded up, so 1000 gives 1 and 1001 gives 2.
    // Above 16777216 a float cannot hold every integer, and the last case depends on that: exact
    // arithmetic would round 33001.001 up to 33002.
    const std::vector<std::pair<int, int>> cases{
        {1, 1},
        {999, 1},
        {1000, 1},
        {1001, 2},
        {2000, 2},
        {2001, 3},
        {0, 0},
        // 33001001 is not a float: it becomes 33001000, which divides to exactly 33001.
        {33001001, 33001},
    };
    for (const auto& [level, gold] : cases)
        EXPECT_EQ(DataManager::GetGoldCount(level), gold) << level;
}

TEST_F(DataManagerLevels, TheFirstRunShowsHintsAtLevelsSevenElevenTwentyOneAndOneHundredOne)
{
    StartGame();
    // Goes through every level in turn, so a hint shown at a wrong level or twice would make the
    // list below longer.
    for (int level = 2; level <= 102; ++level)
        dm->UpdateCurLevel(level);
    EXPECT_EQ(guides, (std::vector<GuideType>{GuideType::PowerUp, GuideType::Achievement, GuideType::Prestige,
                                              GuideType::Boss}));
    EXPECT_EQ(raised["featuresUnlocked"], 4);
    EXPECT_TRUE(dm->reach101Level);
    EXPECT_EQ(StoredInt("reach101"), 1);
    EXPECT_EQ(StoredInt("gameLevel"), 102);
    EXPECT_EQ(am->GetAchievementData(AchievementType::ReachLevel)->curCount, 102);
    EXPECT_EQ(raised["reachLevelChanged"], 1 + 101); // once at start, then every level
}

// The same four levels as in the first run, but one stored prestige suppresses the hints and the
// unlock signal.
TEST_F(DataManagerLevels, AfterAPrestigeNoHintsAreShown)
{
    engine::PlayerPrefs::SetInt("prestigeC", 1);
    StartGame();
    for (int level : {7, 11, 21, 101})
        dm->UpdateCurLevel(level);
    EXPECT_TRUE(guides.empty());
    EXPECT_EQ(raised["featuresUnlocked"], 0);
    EXPECT_TRUE(dm->reach101Level);
    // The prestige already set the flag in memory during loading, so reaching level 101 finds it
    // set and stores nothing.
    EXPECT_FALSE(Stored("reach101").has_value());
}

TEST_F(DataManagerLevels, BrokenBricksGrantChargesAtFiveThresholdsAndSaveNothingElse)
{
    StartGame();
    const auto before = Snapshot();
    std::vector<int> grantedAt;
    for (int brick = 1; brick <= 3100; ++brick)
    {
        // Comparing the charges around each single brick records the exact brick that granted one,
        // not just the total.
        const int charges = dm->powerUpsCount;
        dm->UpdateDefeatBrickCount(1);
        if (dm->powerUpsCount != charges)
            grantedAt.push_back(brick);
    }
    EXPECT_EQ(grantedAt, (std::vector<int>{600, 1200, 1800, 2400, 3000}));
    EXPECT_EQ(events["eventOnPUC"], 5);
    EXPECT_EQ(dm->defeatBrickTotalCount, 3100);
    EXPECT_EQ(am->GetAchievementData(AchievementType::BreakBricksCount)->curCount, 3100);
    // The lifetime counters wait for the achievements' save.
    EXPECT_EQ(ChangedSince(before), (std::set<std::string>{"pusCount"}));
    EXPECT_EQ(StoredInt("pusCount"), 5);
}

// The brick count of the run is not stored; loading rebuilds it from the level, at 100 per
// ordinary level passed. A threshold counts only when it is reached by breaking bricks, otherwise
// each restart could grant the same charge again.
TEST_F(DataManagerLevels, ARestartDoesNotGrantAThresholdTheRebuiltCountHasPassed)
{
    struct Case
    {
        int level;
        int rebuilt;
        int chargesAfterOneBrick;
    };
    const std::vector<Case> cases{
        {7, 600, 0}, // the estimate lands on 600 itself: the next brick is 601
        {6, 500, 0},
        {13, 1200, 0},
        {1, 0, 0},
    };
    // The store is kept from case to case and only the level is replaced. A charge granted wrongly
    // would be saved and show up in the following cases too.
    for (const auto& c : cases)
    {
        engine::PlayerPrefs::SetInt("gameLevel", c.level);
        Restart();
        EXPECT_EQ(dm->defeatBrickCount, c.rebuilt) << c.level;
        dm->UpdateDefeatBrickCount(1);
        EXPECT_EQ(dm->powerUpsCount, c.chargesAfterOneBrick) << c.level;
    }
    // The counterpart to the cases above: the rebuilt 500 is below the threshold, so the hundredth
    // brick earns the charge.
    engine::PlayerPrefs::SetInt("gameLevel", 6);
    Restart();
    for (int i = 0; i < 100; ++i)
        dm->UpdateDefeatBrickCount(1);
    EXPECT_EQ(dm->powerUpsCount, 1); // 500 + 100 reaches 600 in this run
}

// Both lifetime counters start at the limit, so one more brick must neither raise them nor wrap
// them.
TEST_F(DataManagerLevels, CountersHoldAtTheCap)
{
    engine::PlayerPrefs::SetInt("breakBTotalCount", 999999999);
    engine::PlayerPrefs::SetInt("breakBBCount", 999999999);
    StartGame();
    dm->AddBlackBrick(1);
    dm->UpdateDefeatBrickCount(1);
    EXPECT_EQ(dm->defeatBrickTotalCount, 999999999);
    EXPECT_EQ(dm->defeatBlackBrickCount, 999999999);
}

TEST_F(DataManagerLevels, DisplaySettingsAreSavedAsFlagsAndIndexOnlyGrows)
{
    StartGame();
    dm->UpdateShowTrail(true);
    EXPECT_EQ(StoredInt("showTrail"), 1);
    dm->UpdateShowTrail(false);
    EXPECT_EQ(StoredInt("showTrail"), -1);
    dm->ShowRateTip();
    EXPECT_FALSE(dm->showRateTip);
    EXPECT_EQ(StoredInt("rateTip"), -1);

    dm->UpdateShowBallIndex(2);
    // A lower index is ignored and an equal one changes nothing, so the three calls raise
    // shownBallChanged once.
    dm->UpdateShowBallIndex(1);
    dm->UpdateShowBallIndex(2);
    EXPECT_EQ(dm->showBallIndex, 2);
    EXPECT_EQ(StoredInt("showBallIndex"), 2);
    EXPECT_EQ(raised["shownBallChanged"], 1);

    dm->UpdateCurBossLevel(9);
    EXPECT_EQ(StoredInt("bossLevel"), 9);
    // Loads everything again from the same store, which shows that the settings were written and
    // not just held in memory.
    Restart();
    EXPECT_FALSE(dm->showTrail);
    EXPECT_FALSE(dm->showRateTip);
    EXPECT_EQ(dm->showBallIndex, 2);
    EXPECT_EQ(dm->curBossLevel, 9);
}

TEST_F(DataManagerBallCounts, CountsAreSavedPerKindAndTotalled)
{
    // Each kind has its own key, formed from "ballCount" and the number of the kind: 1 is BASIC
    // and 3 is SNIPER.
    engine::PlayerPrefs::SetInt("ballCount1", 3);
    engine::PlayerPrefs::SetInt("ballCount5", 2);
    StartGame();
    EXPECT_EQ(dm->totalBallCount, 5);
    dm->AddBallCount(BallType::SNIPER, 4);
    dm->RemoveBallCount(BallType::BASIC, 1);
    EXPECT_EQ(StoredInt("ballCount3"), 4);
    EXPECT_EQ(StoredInt("ballCount1"), 2);
    // Loaded 3 + 2, then 4 added and 1 removed: 8.
    EXPECT_EQ(dm->totalBallCount, 8);
    EXPECT_EQ(raised["ballCountChanged"], 2);

    // A value no count can have, to show whether GetBallCount() wrote its output. For SnowBall it
    // returns false and must leave the variable alone.
    int count = -7;
    EXPECT_TRUE(dm->GetBallCount(BallType::SNIPER, count));
    EXPECT_EQ(count, 4);
    count = -7;
    EXPECT_FALSE(dm->GetBallCount(BallType::SnowBall, count));
    EXPECT_EQ(count, -7);

    dm->ResetBallCount();
    EXPECT_EQ(dm->totalBallCount, 0);
    // StoredInt() gives -123456 for a missing key, so a 0 here means that the reset wrote a zero
    // for every kind, even those never owned.
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_EQ(StoredInt("ballCount" + std::to_string(kind)), 0) << kind;
}

TEST_F(DataManagerMoney, LeavingTheGameWritesTheThrottledGains)
{
    StartGame();
    Advance(6.0);
    dm->AddMoney(5); // written: the first gain after 5 s
    dm->AddMoney(7); // within 5 s of the last write: waits for the throttle
    dm->AddBlackBrick(1);
    dm->AddBlackBrick(1);
    dm->AddBlackBrick(1); // inside the black-brick countdown: not written yet
    // Makes sure that the gain of 7 is really waiting; if it were already written, the cases below
    // would prove little.
    ASSERT_EQ(BigNumber::Parse(store.GetString("money", "")).ToString(), "25.00");
    struct Case
    {
        const char* what;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"pause", [&] { world->SendApplicationPause(true); }},
        {"focus loss", [&] { world->SendApplicationFocus(false); }},
        {"quit", [&] { world->SendApplicationQuit(); }},
    };
    for (const Case& c : cases)
    {
        // Overwrites the stored values before each way of leaving, so each one has to write by
        // itself. The later cases have no new gains, so the write must not depend on something
        // having changed since the last one.
        store.SetString("money", "1");
        store.SetString("money2", "0");
        c.leave();
        // 20 at the start plus 5 and 7 gives 32, and the three black bricks include the one still
        // held back.
        EXPECT_EQ(BigNumber::Parse(store.GetString("money", "")).ToString(), "32.00") << c.what;
        EXPECT_EQ(BigNumber::Parse(store.GetString("money2", "")).ToString(), "3.00") << c.what;
    }
}

// StartGame() is left out on purpose: the fields do not yet hold the saved state. Writing them on
// focus loss or quit would replace the player's 1.5K with values that were never loaded.
TEST_F(DataManagerMoney, LeavingBeforeTheSaveWasReadWritesNothing)
{
    store.SetString("money", "1.5K");
    world->SendApplicationFocus(false);
    world->SendApplicationQuit();
    EXPECT_EQ(store.GetString("money", ""), "1.5K");
}
