/*
 * Checks the sums behind the balance tables: which levels are sampled, what a ball kind costs and
 * deals at each of them, how a simulation's minute lines are read, and the median. The sampled
 * levels are the kind of list that the curve takes, and each curve row sums the upgrade prices up
 * to its level. Expected prices and powers come from DataManager's own formulas, so a change of
 * balance in the game does not break these tests, while a curve that departs from the game does.
 */
#include "game/Misc/BalanceFigures.h"

#include "game/Core/BallCatalogue.h"
#include "game/Core/DataManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(BalanceFigures, SampledLevelsAreEveryLevelToAHundredThenSparseUpToTheMaximum)
{
    const auto levels = balance::SampleLevels(100000);
    for (int l = 1; l <= 100; ++l)
        EXPECT_EQ(levels[static_cast<size_t>(l - 1)], l);
    EXPECT_EQ(levels.back(), 100000);
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
    // In a sorted list equal values stand side by side, so finding no equal neighbours proves that
    // no level is sampled twice.
    EXPECT_EQ(std::adjacent_find(levels.begin(), levels.end()), levels.end());
    EXPECT_LT(levels.size(), 400u);
    // A maximum below 100 cuts the dense part short, and the maximum itself is not added a second
    // time.
    EXPECT_EQ(balance::SampleLevels(1), std::vector<int>{1});
    EXPECT_EQ(balance::SampleLevels(3), (std::vector<int>{1, 2, 3}));
}

TEST(BalanceFigures, KindCurveSumsThePowerUpgradesPaidToReachEachLevel)
{
    const BallKindDef& kind = *BallCatalogue::Find(BallType::SNIPER);
    const auto rows = balance::KindCurve(BallType::SNIPER, 2.0, {1, 2, 5});
    ASSERT_EQ(rows.size(), 3u);
    // price(l) is what the step from level l to l + 1 costs. Level 5 has therefore paid price(1)
    // to price(4), and level 1 has paid nothing.
    auto price = [&](int l) { return DataManager::PowerUpgradeCost(BallType::SNIPER, l, kind.basePowerUpgradeCost); };
    EXPECT_TRUE(rows[0].spent.IsZero());
    EXPECT_EQ(rows[1].spent, price(1));
    EXPECT_EQ(rows[2].spent, price(1) + price(2) + price(3) + price(4));
    EXPECT_EQ(rows[2].power, DataManager::BallPower(BallType::SNIPER, 5, kind.basePower));
    EXPECT_DOUBLE_EQ(rows[2].dps, 2.0 * rows[2].power);
    // The ball itself has to be bought too, so the price of the first one is added to the upgrades
    // before dividing.
    const double cost = (rows[2].spent + DataManager::NewBallCost(BallType::SNIPER, 0)).ToDouble();
    EXPECT_DOUBLE_EQ(rows[2].dpsPerMoney, rows[2].dps / cost);
}

TEST(BalanceFigures, LongGapsSumInClosedFormAsStepByStep)
{
    // 1 -> 1500 jumps past the step-by-step limit; 1 -> 900 -> 1500 sums the same steps one by one.
    const auto jump = balance::KindCurve(BallType::BASIC, 1.0, {1, 1500});
    const auto steps = balance::KindCurve(BallType::BASIC, 1.0, {1, 900, 1500});
    ASSERT_FALSE(steps.back().spent.IsZero());
    // The ratio is compared and not the difference, because the sums are large and the two ways of
    // adding round differently.
    EXPECT_NEAR((jump.back().spent / steps.back().spent).ToDouble(), 1.0, 1e-6);
}

TEST(BalanceFigures, MinuteLinesOfSimulateAreRead)
{
    struct Case
    {
        const char* line;
        bool ok;
        int minute, level;
        // Amounts are expected as plain numbers, so 1.5K is 1500. NAN stands for a line without an
        // earned field, which is still accepted.
        double money, earned;
    };
    const Case cases[] = {
        {"minute=3 level=12 money=1.5K balls=4 bricks=120 earned=2.1K", true, 3, 12, 1500, 2100},
        {"minute=1 level=1 money=20.00 balls=0 bricks=0 earned=0", true, 1, 1, 20, 0},
        {"minute=2 level=5 money=7.5M balls=3 bricks=9", true, 2, 5, 7.5e6, NAN}, // older line without earned
        {"summary: minutes=3 level=12 money=1.5K balls=4 bricks=120 speedup=300", false, 0, 0, 0, 0},
        {"minute=x level=12 money=1.5K balls=4 bricks=120", false, 0, 0, 0, 0},
        {"minute=3 level=12 money=lots balls=4 bricks=120", false, 0, 0, 0, 0},
        {"minute=3 money=1.5K balls=4 bricks=120", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        const auto m = balance::ParseMinuteLine(c.line);
        ASSERT_EQ(m.has_value(), c.ok) << c.line;
        if (!m)
            continue;
        EXPECT_EQ(m->minute, c.minute) << c.line;
        EXPECT_EQ(m->level, c.level) << c.line;
        EXPECT_DOUBLE_EQ(m->money, c.money) << c.line;
        // NaN is not equal even to itself, so a missing figure needs its own test.
        if (std::isnan(c.earned))
            EXPECT_TRUE(std::isnan(m->earned)) << c.line;
        else
            EXPECT_DOUBLE_EQ(m->earned, c.earned) << c.line;
    }
}

// An empty list gives 0, the input need not be sorted, and an even count takes the mean of the
// middle two: 1, 2, 3, 4 gives 2.5.
TEST(BalanceFigures, Median)
{
    EXPECT_EQ(balance::Median({}), 0.0);
    EXPECT_EQ(balance::Median({3, 1, 2}), 2.0);
    EXPECT_EQ(balance::Median({4, 1, 3, 2}), 2.5);
}

} // namespace
