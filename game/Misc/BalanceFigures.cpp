/*
 * Works out what each power level of a ball kind costs and yields, and reads the figures of a run
 * back from its text lines. SampleLevels gives the ascending levels that KindCurve expects;
 * KindCurve takes power and prices from DataManager, so its rows follow the game's own formulas.
 * ParseMinuteLine builds on the small field readers above it, and Median condenses a set of values
 * into one.
 */
#include "game/Misc/BalanceFigures.h"

#include "game/Core/BallCatalogue.h"
#include "game/Core/DataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace balance
{

std::vector<int> SampleLevels(int maxLevel)
{
    std::vector<int> levels;
    for (int l = 1; l <= maxLevel;)
    {
        levels.push_back(l);
        // Every level up to 100 is taken, then steps of about 4%: 100, 104, 108, 112.
        l = l < 100 ? l + 1 : std::max(l + 1, static_cast<int>(std::lround(l * 1.04)));
    }
    // The steps can jump past the maximum, so it is added by hand: 102 gives 1 to 100, then 102.
    // The first test also keeps back() from being called on an empty list.
    if (maxLevel >= 1 && levels.back() != maxLevel)
        levels.push_back(maxLevel);
    return levels;
}

// The levels must ascend from 1 or higher, because spent is carried from row to row. A step back
// would add nothing but move summedTo down, and the steps between would be counted twice later. A
// kind outside the catalogue gives no rows.
std::vector<KindLevel> KindCurve(BallType kind, double hitsPerSecond, const std::vector<int>& levels)
{
    std::vector<KindLevel> rows;
    const BallKindDef* def = BallCatalogue::Find(kind);
    if (def == nullptr)
        return rows;
    const BigNumber ballPrice = DataManager::NewBallCost(kind, 0);
    BigNumber spent;
    int summedTo = 1; // spent covers the steps from level 1 to summedTo
    for (int level : levels)
    {
        // Past the exactly summed steps the sum is a geometric series; add the steps in between one by one up to
        // a thousand, then in closed form (the prices grow by a fixed factor).
        const int gap = level - summedTo;
        if (gap > 0 && gap <= 1000)
            for (int l = summedTo; l < level; ++l)
                spent += DataManager::PowerUpgradeCost(kind, l, def->basePowerUpgradeCost);
        else if (gap > 0)
        {
            const double f = def->powerPriceFactor;
            const BigNumber first = DataManager::PowerUpgradeCost(kind, summedTo, def->basePowerUpgradeCost);
            // At a factor of 1 the series formula would divide by zero; all steps then cost the
            // same.
            if (f == 1.0)
                spent += first * static_cast<double>(gap);
            else
                spent += (first.GrownBy(f, gap) - first) / (f - 1.0);
        }
        summedTo = level;
        KindLevel row;
        row.level = level;
        row.power = DataManager::BallPower(kind, level, def->basePower);
        row.upgradePrice = DataManager::PowerUpgradeCost(kind, level, def->basePowerUpgradeCost);
        row.spent = spent;
        row.dps = hitsPerSecond * row.power;
        // The price of the first ball is included, so level 1, where nothing is spent on upgrades,
        // still has a cost to divide by.
        const double cost = (spent + ballPrice).ToDouble();
        row.dpsPerMoney = cost > 0.0 ? row.dps / cost : std::numeric_limits<double>::infinity();
        rows.push_back(row);
    }
    return rows;
}

namespace
{
// The value of `key=` in the line, up to the next space.
std::string_view Field(std::string_view line, std::string_view key)
{
    size_t at = 0;
    while ((at = line.find(key, at)) != std::string_view::npos)
    {
        // A match counts only as a whole key, at the start or after a space and followed by '='.
        // "level" is thus not found inside "maxlevel=3"; the search moves on past it.
        if ((at == 0 || line[at - 1] == ' ') && at + key.size() < line.size() && line[at + key.size()] == '=')
        {
            const size_t start = at + key.size() + 1;
            const size_t end = line.find(' ', start);
            return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        }
        at += key.size();
    }
    return {};
}

template <class T> bool ReadInt(std::string_view text, T& out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "12a" fails, as does the empty text Field returns for an
    // absent key.
    return ec == std::errc() && end == text.data() + text.size();
}

bool ReadAmount(std::string_view text, double& out)
{
    BigNumber n;
    if (text.empty() || !BigNumber::TryParse(text, n))
        return false;
    out = n.ToDouble();
    return true;
}
} // namespace

std::optional<RunMinute> ParseMinuteLine(std::string_view line)
{
    if (line.substr(0, 7) != "minute=")
        return std::nullopt;
    RunMinute m;
    if (!ReadInt(Field(line, "minute"), m.minute) || !ReadInt(Field(line, "level"), m.level) ||
        !ReadAmount(Field(line, "money"), m.money) || !ReadInt(Field(line, "balls"), m.balls) ||
        !ReadInt(Field(line, "bricks"), m.bricks))
        return std::nullopt;
    // Unlike the fields above, a failure here does not reject the line. Readers must test earned
    // with std::isnan, since NaN equals nothing, itself included.
    if (!ReadAmount(Field(line, "earned"), m.earned))
        m.earned = std::numeric_limits<double>::quiet_NaN(); // a line from a game without the figure
    return m;
}

// Takes a copy because it sorts. The values must hold no NaN, which would break the sort's
// ordering. An even count averages the middle two: 1, 3, 4, 10 gives 3.5.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace balance
