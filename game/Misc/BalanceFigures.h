#pragma once
// The figures the balance tool tabulates and charts: each ball kind's power, upgrade price and damage per second
// per money spent over its power levels, and the progress of simulated runs (read from `tessar simulate`'s lines).
#include "game/Core/BigNumber.h"
#include "game/Core/GameEnums.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace balance
{

// One power level of a ball kind. dps is one ball's damage per second at that power and speed level 1:
// hitsPerSecond x power, with hitsPerSecond measured on the field (splashes, extra balls and poison included).
struct KindLevel
{
    int level = 1;
    int power = 0;
    BigNumber upgradePrice; // price of the step from this level to the next
    BigNumber spent;        // money spent on power upgrades to reach this level
    double dps = 0.0;
    double dpsPerMoney = 0.0; // dps / (spent + the price of one ball); infinite at no cost
};

// Levels to tabulate up to maxLevel: every level to 100, then steps growing by about 4 % (so a curve over 100000
// levels takes a few hundred rows), and maxLevel itself.
std::vector<int> SampleLevels(int maxLevel);

// The rows of a kind at the sampled levels. Prices past what a double holds still tabulate (BigNumber).
std::vector<KindLevel> KindCurve(BallType kind, double hitsPerSecond, const std::vector<int>& levels);

// One minute line of `tessar simulate`: "minute=3 level=12 money=1.5K balls=4 bricks=120 earned=2.1K".
struct RunMinute
{
    int minute = 0;
    int level = 0;
    double money = 0.0;
    double earned = 0.0; // money gained since the start
    int balls = 0;
    long long bricks = 0;
};
// nullopt for any other line (the summary, progress text).
std::optional<RunMinute> ParseMinuteLine(std::string_view line);

// The median of values (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> values);

} // namespace balance
