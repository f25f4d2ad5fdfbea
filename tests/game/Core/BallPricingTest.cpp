/*
 * Pins the numbers of the ball economy as literals, from the base rows through level growth and
 * prices to the values derived from them. Tests that read records through `dm` call StartGame or
 * Restart first, while the growth and price tables call static DataManager functions and need no
 * started game. Several TempBallNumbers tests write levels into PlayerPrefs before starting, so
 * that the records are built from saved state, and one levels up, restarts and compares. The three
 * suite names are aliases of one fixture and so share its setup. A change of balance has to be
 * made in these tables too.
 */
#include "DataFixture.h"

#include "game/Core/BaseBallData.h"

using BallCatalogue = DataFixture;
using BallPrices = DataFixture;
using TempBallNumbers = DataFixture;

// Order matters as much as content here: a row's position in the list is also the ballIndex of its
// temp record.
TEST_F(BallCatalogue, RowsAreInCatalogueOrderWithTheirBaseNumbers)
{
    StartGame();
    struct Row
    {
        BallType kind;
        int power, speed, extra, range, powerCost, speedCost, rangeCost, extraCost;
    };
    const std::vector<Row> rows{
        {BallType::BASIC, 1, 1, 0, 0, 250, 100, 0, 0},        {BallType::PLASMA, 3, 2, 0, 1, 1250, 0, 1000, 0},
        {BallType::SNIPER, 5, 4, 0, 0, 8000, 7500, 0, 0},     {BallType::SCATTER, 10, 3, 2, 0, 100000, 0, 0, 75000},
        {BallType::CANNON, 50, 4, 0, 0, 150000, 10000, 0, 0}, {BallType::POISON, 5, 5, 0, 0, 50000, 120000, 0, 0},
    };
    // Asserted, not expected, because the loop indexes both lists by position and a shorter list
    // would be read past its end.
    ASSERT_EQ(dm->baseBallDataList.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const BaseBallData& b = *dm->baseBallDataList[i];
        const Row& r = rows[i];
        SCOPED_TRACE(ToString(r.kind));
        EXPECT_EQ(b.ballType, r.kind);
        EXPECT_EQ(b.basePower, r.power);
        EXPECT_EQ(b.baseSpeed, r.speed);
        EXPECT_EQ(b.baseExtraBalls, r.extra);
        EXPECT_EQ(b.baseRange, r.range);
        EXPECT_EQ(b.basePowerUpgradeCost, r.powerCost);
        EXPECT_EQ(b.baseSpeedUpgradeCost, r.speedCost);
        EXPECT_EQ(b.baseRangeUpgradeCost, r.rangeCost);
        EXPECT_EQ(b.baseExtraBallUpgreadeCost, r.extraCost);
        EXPECT_EQ(dm->tempBallDataList[i]->ballIndex, static_cast<int>(i));
        // Compares addresses, so the temp record has to point at the very base record in the list
        // and not at an equal copy.
        EXPECT_EQ(dm->tempBallDataList[i]->baseBallData, &b);
    }
    EXPECT_EQ(dm->baseBallDataList[0]->ballName, "Basic");
    EXPECT_EQ(dm->baseBallDataList[0]->ballDesc, "Bounces around");
    EXPECT_EQ(dm->baseBallDataList[1]->ballDesc, ""); // a missing text is empty
}

TEST_F(BallCatalogue, LooksUpRecordsByKind)
{
    StartGame();
    // SnowBall and None are valid enum members without a temp record, so callers of the lookup
    // have to handle null.
    EXPECT_EQ(dm->GetTempBallData(BallType::SnowBall), nullptr);
    EXPECT_EQ(dm->GetTempBallData(BallType::None), nullptr);
    EXPECT_EQ(dm->GetTempBallData(BallType::CANNON)->ballType, BallType::CANNON);
    std::set<BallType> drawn;
    // With six equally likely kinds, the chance that 300 draws miss one is below 1e-20, so a
    // failure here means that a kind can't be drawn.
    for (int i = 0; i < 300; ++i)
        drawn.insert(dm->GetRandomTempBallData()->ballType);
    EXPECT_EQ(drawn.size(), 6u);
}

TEST_F(BallPrices, SpeedAndPowerGrowPerKind)
{
    struct Case
    {
        BallType kind;
        int level;
        int base;
        int speed;
        int power;
    };
    // Both values grow linearly from the base by a step per level above 1. CANNON at level 8 with
    // base 4 has speed 4 + 7 x 2 = 18 and power 4 + 7 x 25 = 179. PLASMA and SCATTER keep their
    // base speed at level 8. SnowBall and None give 0 whatever the base.
    const std::vector<Case> cases{
        {BallType::BASIC, 1, 1, 1, 1},    {BallType::BASIC, 8, 1, 8, 8},    {BallType::PLASMA, 8, 2, 2, 23},
        {BallType::SNIPER, 8, 4, 11, 39}, {BallType::SCATTER, 8, 3, 3, 73}, {BallType::CANNON, 8, 4, 18, 179},
        {BallType::POISON, 8, 5, 26, 40}, {BallType::SnowBall, 8, 5, 0, 0}, {BallType::None, 3, 5, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToString(c.kind));
        EXPECT_EQ(DataManager::BallSpeed(c.kind, c.level, c.base), c.speed);
        EXPECT_EQ(DataManager::BallPower(c.kind, c.level, c.base), c.power);
    }
}

// The price is the base cost times the kind's factor once per ball owned: BASIC with 2 owned costs
// 25 x 1.5 x 1.5 = 56.25. The factors are floats widened to double, so their error shows in the
// expected values.
TEST_F(BallPrices, BallPricesGrowBySinglePrecisionFactors)
{
    struct Case
    {
        BallType kind;
        int owned;
        double value;
        const char* text;
    };
    const std::vector<Case> cases{
        {BallType::BASIC, 0, 25, "25.00"},
        {BallType::BASIC, 1, 37.5, "37.50"},
        {BallType::BASIC, 2, 56.25, "56.25"},
        {BallType::BASIC, 3, 84.375, "84.38"},
        // 1.4f is 1.399999976158142: the second plasma ball costs a hair under 280.
        {BallType::PLASMA, 1, 279.9999952316284, "280.00"},
        {BallType::PLASMA, 2, 391.9999866485597, "392.00"},
        {BallType::SNIPER, 1, 2025.0000357627869, "2.02K"},
        {BallType::SCATTER, 1, 13500.00023841858, "13.5K"},
        {BallType::CANNON, 1, 97499.99642372131, "97.49K"},
        {BallType::POISON, 1, 93750.0, "93.75K"},
        {BallType::SnowBall, 3, 0, "0.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << ToString(c.kind) << " owned " << c.owned);
        const BigNumber cost = DataManager::NewBallCost(c.kind, c.owned);
        EXPECT_DOUBLE_EQ(cost.ToDouble(), c.value);
        // Text below 1000 is rounded, but above that it is cut. So 84.375 reads "84.38", while
        // 2025.00003 reads "2.02K" and 97499.996 reads "97.49K".
        EXPECT_EQ(cost.ToString(), c.text);
    }
    EXPECT_EQ(DataManager::BallBaseCost(BallType::POISON), 75000);
    // Widening the float to double exposes its stored value; a factor kept as the double 1.4 would
    // fail this.
    EXPECT_EQ(static_cast<double>(DataManager::BallCostMultiple(BallType::PLASMA)), 1.399999976158142);
    EXPECT_EQ(DataManager::BallCostMultiple(BallType::SnowBall), 0.f);
}

TEST_F(BallPrices, UpgradePricesGrowFromTheBasePrice)
{
    struct Case
    {
        BallType kind;
        bool speed; // speed price, else power price
        int level;
        int base;
        double value;
    };
    // Level 1 pays the base price and each further level multiplies it: BASIC speed at level 4
    // costs 100 x 2 x 2 x 2 = 800, SNIPER at level 3 costs 7500 x 1.75 x 1.75 = 22968.75. Level 0
    // pays the base price as well. The speed price of PLASMA, SCATTER and SnowBall stays at the
    // base at the levels listed.
    const std::vector<Case> cases{
        {BallType::BASIC, true, 1, 100, 100},
        {BallType::BASIC, true, 2, 100, 200},
        {BallType::BASIC, true, 4, 100, 800},
        {BallType::BASIC, true, 0, 100, 100},
        {BallType::PLASMA, true, 9, 70, 70},
        {BallType::SCATTER, true, 9, 70, 70},
        {BallType::SNIPER, true, 3, 7500, 22968.75},
        {BallType::SnowBall, true, 5, 10, 10},
        {BallType::BASIC, false, 2, 250, 412.4999940395355},
        {BallType::POISON, false, 2, 50000, 60000.00238418579},
        {BallType::CANNON, false, 3, 150000, 234375},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << ToString(c.kind) << (c.speed ? " speed " : " power ") << c.level);
        const BigNumber cost = c.speed ? DataManager::SpeedUpgradeCost(c.kind, c.level, c.base)
                                       : DataManager::PowerUpgradeCost(c.kind, c.level, c.base);
        EXPECT_DOUBLE_EQ(cost.ToDouble(), c.value);
    }
    EXPECT_EQ(DataManager::PowerUpgradeCost(BallType::BASIC, 2, 250).ToString(), "412.50");
}

TEST_F(BallPrices, MaximumLevelsAndTheSpeedLimitSkill)
{
    StartGame();
    struct Case
    {
        BallType kind;
        int maxPower;
        int maxSpeed;
    };
    const std::vector<Case> cases{
        {BallType::BASIC, 100000, 12},  {BallType::PLASMA, 66666, 10}, {BallType::SNIPER, 40000, 7},
        {BallType::SCATTER, 20000, 10}, {BallType::CANNON, 7999, 8},   {BallType::POISON, 40000, 6},
        {BallType::SnowBall, 10, 10},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DataManager::BallMaxPowerLevel(c.kind), c.maxPower) << ToString(c.kind);
        EXPECT_EQ(dm->BallMaxSpeedLevel(c.kind), c.maxSpeed) << ToString(c.kind);
    }
    // The skill raises the speed limit by 2 for every kind in the table, SnowBall included. The
    // power limits are static and are checked before it is taken.
    dm->GetSkillData(3, 4)->GetSkill(); // SpeedLimit
    for (const auto& c : cases)
        EXPECT_EQ(dm->BallMaxSpeedLevel(c.kind), c.maxSpeed + 2) << ToString(c.kind);
}

TEST_F(BallPrices, TapAndLaserUpgrades)
{
    StartGame();
    // The first two upgrades both cost 50, and the factor 1.2 sets in from tap damage 3: 50 x 1.2
    // = 60, then 72, then 86.4.
    const std::vector<double> clickCosts{50, 50, 60, 72, 86.4};
    for (std::size_t i = 0; i < clickCosts.size(); ++i)
    {
        // The cost is read before the upgrade, so entry i belongs to tap damage i + 1, and five
        // upgrades end at 6.
        EXPECT_DOUBLE_EQ(dm->ClickDamageUpgradeCost().ToDouble(), clickCosts[i]) << "tap damage " << dm->clickDamage;
        dm->ClickDamageUpgrade(1000);
    }
    EXPECT_EQ(dm->clickDamage, 6);
    EXPECT_EQ(StoredInt("clickDamage"), 6);

    // 288 x 1.2 is 345.59999999999997 in double, and the text cuts, not rounds.
    const std::vector<const char*> laserCosts{"200K", "240K", "288K", "345.59K"};
    for (const char* text : laserCosts)
    {
        EXPECT_EQ(dm->LaserDamageUpgradeCost().ToString(), text) << "laser level " << dm->laserLevel;
        dm->LaserLevelUpgrade();
    }
    EXPECT_EQ(dm->laserLevel, 5);
    // Four upgrades lead from laser level 1 to 5, where the damage is 250.
    EXPECT_EQ(dm->laserDamage, 250);
    EXPECT_EQ(StoredInt("laserLevel"), 5);
}

TEST_F(TempBallNumbers, FinalSpeedIsRoundedUpInSinglePrecision)
{
    // speed x multiplier -> ceil(n x 0.8f) in float arithmetic (in double 5 x 0.8f would round up to 5).
    struct Case
    {
        int speedLevel; // BASIC: speed = level
        int prestigeSpeedLevel;
        int uiShowSpeed;
        int finalSpeed;
    };
    // The prestige level adds one whole multiple: speed 9 at prestige 3 shows 9 x 4 = 36, and 36 x
    // 0.8 = 28.8 is rounded up to 29.
    const std::vector<Case> cases{
        {1, 0, 1, 1},  {4, 0, 4, 4},   {5, 0, 5, 4},    {10, 0, 10, 8}, {12, 0, 12, 10},
        {5, 1, 10, 8}, {5, 2, 15, 12}, {10, 3, 40, 32}, {9, 3, 36, 29},
    };
    for (const auto& c : cases)
    {
        // Both keys have to be written before Restart, since the record takes its levels from the
        // saved values.
        engine::PlayerPrefs::SetInt("speedLevel1", c.speedLevel);
        engine::PlayerPrefs::SetInt("prestigeLevel1", c.prestigeSpeedLevel);
        Restart();
        // Looked up again in each round, so that no reference is carried across a Restart.
        const TempBallData& basic = *dm->GetTempBallData(BallType::BASIC);
        SCOPED_TRACE(testing::Message() << "speed " << c.speedLevel << " prestige " << c.prestigeSpeedLevel);
        EXPECT_EQ(basic.uiShowSpeed, c.uiShowSpeed);
        EXPECT_EQ(basic.finalSpeed, c.finalSpeed);
        EXPECT_EQ(basic.finalSpeedSqr, c.finalSpeed * c.finalSpeed);
    }
}

TEST_F(TempBallNumbers, CannonAtSpeedLevelEightWithDoubleSpeed)
{
    engine::PlayerPrefs::SetInt("speedLevel5", 8);
    engine::PlayerPrefs::SetInt("prestigeLevel1", 1);
    StartGame();
    const TempBallData& cannon = *dm->GetTempBallData(BallType::CANNON);
    // Speed level 8 gives 4 + 7 x 2 = 18, prestige doubles it to 36, and 28.8 rounds up to 29,
    // whose square is 841. The next speed, 20, is without the multiplier.
    EXPECT_EQ(cannon.speed, 18);
    EXPECT_EQ(cannon.uiShowSpeed, 36);
    EXPECT_EQ(cannon.finalSpeed, 29);
    EXPECT_EQ(cannon.finalSpeedSqr, 841);
    EXPECT_EQ(cannon.nextSpeed, 20);
    // Level 8 is seven steps above level 1, hence seven factors of 1.5.
    EXPECT_DOUBLE_EQ(cannon.speedUpgradeCost.ToDouble(), 10000 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5);
}

TEST_F(TempBallNumbers, BasicFinalPowerTakesThePrestigeMultiplierAndTheSkill)
{
    engine::PlayerPrefs::SetInt("powerLevel1", 3);
    engine::PlayerPrefs::SetInt("prestigeLevel2", 1); // BallPower value 10
    StartGame();
    TempBallData& basic = *dm->GetTempBallData(BallType::BASIC);
    EXPECT_EQ(basic.power, 3);
    EXPECT_EQ(basic.finalPower, 30);
    dm->GetSkillData(1, 4)->GetSkill(); // BasicBallsPowerMultiplies
    // Taking the skill is followed by an explicit recalculation, because finalPower is a stored
    // field.
    basic.UpdateFinialPower();
    EXPECT_EQ(basic.finalPower, 60); // power x 20
    TempBallData& sniper = *dm->GetTempBallData(BallType::SNIPER);
    sniper.UpdateFinialPower();
    // SNIPER's base power 5 takes the prestige multiplier 10 but not the skill's doubling.
    EXPECT_EQ(sniper.finalPower, 50); // the skill is for basic balls only
}

TEST_F(TempBallNumbers, LevelUpsAreSavedAndSurviveARestart)
{
    StartGame();
    TempBallData& plasma = *dm->GetTempBallData(BallType::PLASMA);
    TempBallData& scatter = *dm->GetTempBallData(BallType::SCATTER);
    TempBallData& basic = *dm->GetTempBallData(BallType::BASIC);
    EXPECT_EQ(plasma.range, 1);
    EXPECT_EQ(plasma.rangeLevel, 1);
    EXPECT_EQ(scatter.extraBall, 2);
    EXPECT_EQ(basic.rangeLevel, 0);
    EXPECT_EQ(basic.extraBallLevel, 0);

    std::vector<double> rangeCosts;
    std::vector<double> extraCosts;
    for (int i = 0; i < 3; ++i)
    {
        // The costs are noted before each level-up, so the lists hold what the three upgrades
        // cost: 1000, then x 2.5 each time.
        rangeCosts.push_back(plasma.rangeUpgradeCost.ToDouble());
        extraCosts.push_back(scatter.extraBallUpgradeCost.ToDouble());
        plasma.RangeUp();
        scatter.ExtraCountUp();
    }
    EXPECT_EQ(rangeCosts, (std::vector<double>{1000, 2500, 6250}));
    EXPECT_EQ(extraCosts, (std::vector<double>{75000, 187500, 468750}));
    EXPECT_EQ(plasma.range, 4);
    EXPECT_EQ(plasma.nextRange, 5);
    EXPECT_EQ(scatter.extraBall, 5);
    // The level is saved, not the range itself. They agree for PLASMA, but SCATTER has 5 extra
    // balls at level 4 because it starts with 2.
    EXPECT_EQ(StoredInt("rangeLevel2"), 4);
    EXPECT_EQ(StoredInt("ebLevel4"), 4);

    basic.SpeedUp();
    basic.PowerUp();
    basic.PowerUp();
    EXPECT_EQ(basic.speed, 2);
    EXPECT_EQ(basic.power, 3);
    EXPECT_EQ(basic.nextPower, 4);
    EXPECT_DOUBLE_EQ(basic.speedUpgradeCost.ToDouble(), 200);
    EXPECT_EQ(StoredInt("speedLevel1"), 2);
    EXPECT_EQ(StoredInt("powerLevel1"), 3);

    // Copied out as plain doubles before the restart, so the later comparison doesn't lean on the
    // old records.
    const double plasmaRangeCost = plasma.rangeUpgradeCost.ToDouble();
    const double basicPowerCost = basic.powerUpgradeCost.ToDouble();
    Restart();
    const TempBallData& plasma2 = *dm->GetTempBallData(BallType::PLASMA);
    const TempBallData& basic2 = *dm->GetTempBallData(BallType::BASIC);
    EXPECT_EQ(plasma2.range, 4);
    EXPECT_DOUBLE_EQ(plasma2.rangeUpgradeCost.ToDouble(), plasmaRangeCost);
    EXPECT_EQ(dm->GetTempBallData(BallType::SCATTER)->extraBall, 5);
    EXPECT_EQ(basic2.power, 3);
    EXPECT_EQ(basic2.speed, 2);
    EXPECT_DOUBLE_EQ(basic2.powerUpgradeCost.ToDouble(), basicPowerCost);
}

TEST_F(TempBallNumbers, NewBallCostFollowsTheOwnedCount)
{
    StartGame();
    TempBallData& basic = *dm->GetTempBallData(BallType::BASIC);
    EXPECT_EQ(basic.newBallCost.ToString(), "25.00");
    dm->AddBallCount(BallType::BASIC, 2);
    // newBallCost is a stored field, so the test refreshes it after the count changes; two owned
    // balls give 25 x 1.5 x 1.5.
    basic.UpdateNewBallCost();
    EXPECT_EQ(basic.newBallCost.ToString(), "56.25");
}
