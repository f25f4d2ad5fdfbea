/*
 * Keeps the levels of one ball kind and derives its numbers and prices from them. The constructor
 * loads the levels and computes everything; each upgrade method raises one level, saves it, moves
 * the prepared next value into the current one and prepares the one after. UpdateFinialSpeed and
 * UpdateFinialPower then apply the DataManager multipliers, so they must run again whenever a base
 * number or a multiplier changes. Where the catalogue row or DataManager is absent, base values of
 * 0 and multipliers of 1 stand in.
 */
#include "game/Core/TempBallData.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/BaseBallData.h"
#include "game/Core/DataManager.h"
#include "game/Core/IntMath.h"
#include "game/Core/SavedValueRules.h"
#include "game/Misc/UConstGame.h"

#include <algorithm>
#include <cmath> // ceilf: the final speed is rounded up in single precision
#include <fmt/format.h>
#include <string>

namespace
{

constexpr double kRangeAndExtraBallPriceFactor = 2.5;

// The key's number comes from the catalogue's KeyIndex, not from the enum value. SaveLevel builds
// its key the same way, and the two must stay alike or saved levels would not be found again.
// fmt::runtime is needed because the format is only known at run time.
std::string LevelKey(const char* keyFormat, BallType bt)
{
    return fmt::format(fmt::runtime(keyFormat), BallCatalogue::KeyIndex(bt));
}

// A saved level, held within the levels play can reach.
int LoadLevel(const char* keyFormat, BallType bt, int maxLevel)
{
    // The inner max keeps the range valid, 1 to 1, when a kind's maximum is below 1.
    return SavedValueRules::LoadInt(LevelKey(keyFormat, bt), 1, 1, std::max(1, maxLevel));
}

// The kind's second upgrade is that one (extra balls: scatter; splash range: plasma).
bool SecondUpgradeIs(BallType bt, UpgradeBtnType upgrade)
{
    const BallKindDef* k = BallCatalogue::Find(bt);
    return k != nullptr && k->secondUpgrade == upgrade;
}

// base x 2.5^(level - 1), built as every price is (BigNumber::GrownBy).
BigNumber RangeOrExtraBallCost(int baseCost, int level)
{
    // Level 1 costs the base price: a base of 100 gives 100 at level 1, 250 at level 2 and 625 at
    // level 3.
    return BigNumber(baseCost).GrownBy(kRangeAndExtraBallPriceFactor, IntMath::SaturatingSub(level, 1));
}

} // namespace

// The levels come first because every number below is computed from them. Only the address of the
// catalogue row is kept, so the row must outlive this record.
TempBallData::TempBallData(const BaseBallData& bbd, int bIndex)
    : ballIndex(bIndex), baseBallData(&bbd), ballType(bbd.ballType)
{
    // The speed limit skill, which raises the speed maximum, is loaded before the ball records.
    const DataManager* dm = DataManager::Instance();
    // The speed maximum is asked of the DataManager instance, so without one only the key's own
    // range limits the level. The power maximum below is static and needs no instance.
    speedLevel = dm ? LoadLevel(UConst::Key_SpeedLevel, ballType, dm->BallMaxSpeedLevel(ballType))
                    : SavedValueRules::LoadInt(LevelKey(UConst::Key_SpeedLevel, ballType), 1);
    powerLevel = LoadLevel(UConst::Key_PowerLevel, ballType, DataManager::BallMaxPowerLevel(ballType));

    speed = DataManager::BallSpeed(ballType, speedLevel, bbd.baseSpeed);
    // The next value is computed even at the highest level, and the saturating add keeps level + 1
    // from overflowing.
    nextSpeed = DataManager::BallSpeed(ballType, IntMath::SaturatingAdd(speedLevel, 1), bbd.baseSpeed);
    UpdateFinialSpeed();

    power = DataManager::BallPower(ballType, powerLevel, bbd.basePower);
    UpdateFinialPower();
    nextPower = DataManager::BallPower(ballType, IntMath::SaturatingAdd(powerLevel, 1), bbd.basePower);

    speedUpgradeCost = DataManager::SpeedUpgradeCost(ballType, speedLevel, bbd.baseSpeedUpgradeCost);
    powerUpgradeCost = DataManager::PowerUpgradeCost(ballType, powerLevel, bbd.basePowerUpgradeCost);

    if (SecondUpgradeIs(ballType, UpgradeBtnType::ExtraBallUp))
    {
        extraBallLevel = LoadLevel(UConst::Key_ExtraBallLevel, ballType, UConst::Value_MaxExtraBallLevel);
        // Level 1 gives the base count, hence the - 1: a base of 3 at level 4 gives 6, and 7 as
        // the next value.
        extraBall = bbd.baseExtraBalls + extraBallLevel - 1;
        nextExtraBall = extraBall + 1;
        extraBallUpgradeCost = RangeOrExtraBallCost(bbd.baseExtraBallUpgreadeCost, extraBallLevel);
    }
    if (SecondUpgradeIs(ballType, UpgradeBtnType::RangeUp))
    {
        rangeLevel = LoadLevel(UConst::Key_RangeLevel, ballType, UConst::Value_MaxRangeLevel);
        range = bbd.baseRange + rangeLevel - 1;
        nextRange = range + 1;
        rangeUpgradeCost = RangeOrExtraBallCost(bbd.baseRangeUpgradeCost, rangeLevel);
    }
    UpdateNewBallCost();
}

void TempBallData::SaveLevel(const char* keyFormat, int level) const
{
    engine::PlayerPrefs::SetInt(fmt::format(fmt::runtime(keyFormat), BallCatalogue::KeyIndex(ballType)), level);
}

// Reads the count DataManager holds at this moment, so it must run after that count changes.
// Without a DataManager the count stays 0 and the price is that of the first ball.
void TempBallData::UpdateNewBallCost()
{
    int count = 0;
    if (DataManager* dm = Find<DataManager>())
        dm->GetBallCount(ballType, count);
    newBallCost = DataManager::NewBallCost(ballType, count);
}

// The level is raised first, since the save, the next speed and the new price all read it. The
// current speed is taken from nextSpeed, which was computed for exactly this level.
void TempBallData::SpeedUp()
{
    speedLevel = IntMath::SaturatingAdd(speedLevel, 1);
    SaveLevel(UConst::Key_SpeedLevel, speedLevel);
    speed = nextSpeed;
    const int baseSpeed = baseBallData ? baseBallData->baseSpeed : 0;
    nextSpeed = DataManager::BallSpeed(ballType, IntMath::SaturatingAdd(speedLevel, 1), baseSpeed);
    speedUpgradeCost =
        DataManager::SpeedUpgradeCost(ballType, speedLevel, baseBallData ? baseBallData->baseSpeedUpgradeCost : 0);
    UpdateFinialSpeed();
}

void TempBallData::PowerUp()
{
    powerLevel = IntMath::SaturatingAdd(powerLevel, 1);
    SaveLevel(UConst::Key_PowerLevel, powerLevel);
    power = nextPower;
    const int basePower = baseBallData ? baseBallData->basePower : 0;
    nextPower = DataManager::BallPower(ballType, IntMath::SaturatingAdd(powerLevel, 1), basePower);
    powerUpgradeCost =
        DataManager::PowerUpgradeCost(ballType, powerLevel, baseBallData ? baseBallData->basePowerUpgradeCost : 0);
    // Balls read finalPower, not power, so without this call the upgrade would not reach their
    // damage.
    UpdateFinialPower();
}

void TempBallData::RangeUp()
{
    rangeLevel = IntMath::SaturatingAdd(rangeLevel, 1);
    SaveLevel(UConst::Key_RangeLevel, rangeLevel);
    range = nextRange;
    // rangeLevel is already the new level, so base + level is the range one level further on: with
    // a base of 2 and a new level of 3, range is 4 and nextRange 5.
    nextRange = IntMath::SaturatingAdd(baseBallData ? baseBallData->baseRange : 0, rangeLevel);
    rangeUpgradeCost = RangeOrExtraBallCost(baseBallData ? baseBallData->baseRangeUpgradeCost : 0, rangeLevel);
}

void TempBallData::ExtraCountUp()
{
    extraBallLevel = IntMath::SaturatingAdd(extraBallLevel, 1);
    SaveLevel(UConst::Key_ExtraBallLevel, extraBallLevel);
    extraBall = nextExtraBall;
    // Same step as in RangeUp: a base of 3 and a new level of 2 give extraBall 4 and nextExtraBall
    // 5.
    nextExtraBall = IntMath::SaturatingAdd(baseBallData ? baseBallData->baseExtraBalls : 0, extraBallLevel);
    extraBallUpgradeCost =
        RangeOrExtraBallCost(baseBallData ? baseBallData->baseExtraBallUpgreadeCost : 0, extraBallLevel);
}

void TempBallData::UpdateFinialSpeed()
{
    const DataManager* dm = DataManager::Instance();
    const int m = dm ? dm->prestigeBallSpeedIncrease : 1;
    // The shown speed is taken before the 0.8 factor, so the player sees a higher number than the
    // balls move at: 12 with a multiplier of 3 shows 36 and moves at 29.
    uiShowSpeed = IntMath::SaturatingMul(speed, m);
    // Single precision on purpose: 36 x 0.8f is 28.800001f and rounds up to 29, 5 x 0.8f is exactly 4.0f.
    finalSpeed = IntMath::SaturatingCast(std::ceil(static_cast<float>(uiShowSpeed) * 0.8f));
    // The square of a speed above 46340 does not fit an int, so the product saturates.
    finalSpeedSqr = IntMath::SaturatingMul(finalSpeed, finalSpeed);
}

void TempBallData::UpdateFinialPower()
{
    const DataManager* dm = DataManager::Instance();
    finalPower = IntMath::SaturatingMul(power, dm ? dm->prestigeBallPowerMultiplier : 1);
    const BallKindDef* k = BallCatalogue::Find(ballType);
    // Doubling comes after the prestige multiplier: power 10 with a multiplier of 3 is 30, then 60
    // for a kind the basic skill doubles.
    if (k != nullptr && k->doubledByBasicSkill && dm && dm->basicBallPowerx2)
        finalPower = IntMath::SaturatingMul(finalPower, 2);
}

// Writes level 1 to the saved keys as well as to the fields, so a restart does not bring the old
// levels back. The second upgrade is reset only for the kind that has it; other kinds get no such
// key.
void TempBallData::ResetTempBallData()
{
    const int baseSpeed = baseBallData ? baseBallData->baseSpeed : 0;
    const int basePower = baseBallData ? baseBallData->basePower : 0;
    speedLevel = 1;
    powerLevel = 1;
    SaveLevel(UConst::Key_SpeedLevel, speedLevel);
    SaveLevel(UConst::Key_PowerLevel, powerLevel);
    speed = DataManager::BallSpeed(ballType, speedLevel, baseSpeed);
    nextSpeed = DataManager::BallSpeed(ballType, speedLevel + 1, baseSpeed);
    power = DataManager::BallPower(ballType, powerLevel, basePower);
    nextPower = DataManager::BallPower(ballType, powerLevel + 1, basePower);
    speedUpgradeCost =
        DataManager::SpeedUpgradeCost(ballType, speedLevel, baseBallData ? baseBallData->baseSpeedUpgradeCost : 0);
    powerUpgradeCost =
        DataManager::PowerUpgradeCost(ballType, powerLevel, baseBallData ? baseBallData->basePowerUpgradeCost : 0);
    if (SecondUpgradeIs(ballType, UpgradeBtnType::ExtraBallUp))
    {
        const int base = baseBallData ? baseBallData->baseExtraBalls : 0;
        extraBallLevel = 1;
        SaveLevel(UConst::Key_ExtraBallLevel, extraBallLevel);
        extraBall = base;
        nextExtraBall = base + 1;
        // The level 1 price is the base price itself, as 2.5^0 is 1, so no growth is applied.
        extraBallUpgradeCost = BigNumber(baseBallData ? baseBallData->baseExtraBallUpgreadeCost : 0);
    }
    if (SecondUpgradeIs(ballType, UpgradeBtnType::RangeUp))
    {
        const int base = baseBallData ? baseBallData->baseRange : 0;
        rangeLevel = 1;
        SaveLevel(UConst::Key_RangeLevel, rangeLevel);
        range = base;
        nextRange = base + 1;
        rangeUpgradeCost = BigNumber(baseBallData ? baseBallData->baseRangeUpgradeCost : 0);
    }
    // These three read DataManager's ball count, multipliers and skill flag as they stand now. A
    // caller that changes those later must update the numbers again.
    UpdateNewBallCost();
    UpdateFinialPower();
    UpdateFinialSpeed();
}
