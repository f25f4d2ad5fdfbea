#include "game/Core/TempBallData.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/BaseBallData.h"
#include "game/Core/DataManager.h"
#include "game/Misc/UConstGame.h"

#include <cmath> // ceilf: the final speed is rounded up in single precision
#include <fmt/format.h>

namespace
{

constexpr double kRangeAndExtraBallPriceFactor = 2.5;

int LoadLevel(const char* keyFormat, BallType bt)
{
    return engine::PlayerPrefs::GetInt(fmt::format(fmt::runtime(keyFormat), BallCatalogue::KeyIndex(bt)), 1);
}

// The kind's second upgrade is that one (extra balls: scatter; splash range: plasma).
bool SecondUpgradeIs(BallType bt, UpgradeBtnType upgrade)
{
    const BallKindDef* k = BallCatalogue::Find(bt);
    return k != nullptr && k->secondUpgrade == upgrade;
}

// base x 2.5^(level - 1), one multiplication per level as every price is built.
BigNumber RangeOrExtraBallCost(int baseCost, int level)
{
    BigNumber cost(baseCost);
    for (int i = 1; i < level; ++i)
        cost *= kRangeAndExtraBallPriceFactor;
    return cost;
}

} // namespace

TempBallData::TempBallData(const BaseBallData& bbd, int bIndex)
    : ballIndex(bIndex), baseBallData(&bbd), ballType(bbd.ballType)
{
    speedLevel = LoadLevel(UConst::Key_SpeedLevel, ballType);
    powerLevel = LoadLevel(UConst::Key_PowerLevel, ballType);

    speed = DataManager::BallSpeed(ballType, speedLevel, bbd.baseSpeed);
    nextSpeed = DataManager::BallSpeed(ballType, speedLevel + 1, bbd.baseSpeed);
    UpdateFinialSpeed();

    power = DataManager::BallPower(ballType, powerLevel, bbd.basePower);
    UpdateFinialPower();
    nextPower = DataManager::BallPower(ballType, powerLevel + 1, bbd.basePower);

    speedUpgradeCost = DataManager::SpeedUpgradeCost(ballType, speedLevel, bbd.baseSpeedUpgradeCost);
    powerUpgradeCost = DataManager::PowerUpgradeCost(ballType, powerLevel, bbd.basePowerUpgradeCost);

    if (SecondUpgradeIs(ballType, UpgradeBtnType::ExtraBallUp))
    {
        extraBallLevel = LoadLevel(UConst::Key_ExtraBallLevel, ballType);
        extraBall = bbd.baseExtraBalls + extraBallLevel - 1;
        nextExtraBall = extraBall + 1;
        extraBallUpgradeCost = RangeOrExtraBallCost(bbd.baseExtraBallUpgreadeCost, extraBallLevel);
    }
    if (SecondUpgradeIs(ballType, UpgradeBtnType::RangeUp))
    {
        rangeLevel = LoadLevel(UConst::Key_RangeLevel, ballType);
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

void TempBallData::UpdateNewBallCost()
{
    int count = 0;
    if (DataManager* dm = Find<DataManager>())
        dm->GetBallCount(ballType, count);
    newBallCost = DataManager::NewBallCost(ballType, count);
}

void TempBallData::SpeedUp()
{
    ++speedLevel;
    SaveLevel(UConst::Key_SpeedLevel, speedLevel);
    speed = nextSpeed;
    const int baseSpeed = baseBallData ? baseBallData->baseSpeed : 0;
    nextSpeed = DataManager::BallSpeed(ballType, speedLevel + 1, baseSpeed);
    speedUpgradeCost =
        DataManager::SpeedUpgradeCost(ballType, speedLevel, baseBallData ? baseBallData->baseSpeedUpgradeCost : 0);
    UpdateFinialSpeed();
}

void TempBallData::PowerUp()
{
    ++powerLevel;
    SaveLevel(UConst::Key_PowerLevel, powerLevel);
    power = nextPower;
    const int basePower = baseBallData ? baseBallData->basePower : 0;
    nextPower = DataManager::BallPower(ballType, powerLevel + 1, basePower);
    powerUpgradeCost =
        DataManager::PowerUpgradeCost(ballType, powerLevel, baseBallData ? baseBallData->basePowerUpgradeCost : 0);
    UpdateFinialPower();
}

void TempBallData::RangeUp()
{
    ++rangeLevel;
    SaveLevel(UConst::Key_RangeLevel, rangeLevel);
    range = nextRange;
    nextRange = (baseBallData ? baseBallData->baseRange : 0) + rangeLevel;
    rangeUpgradeCost = RangeOrExtraBallCost(baseBallData ? baseBallData->baseRangeUpgradeCost : 0, rangeLevel);
}

void TempBallData::ExtraCountUp()
{
    ++extraBallLevel;
    SaveLevel(UConst::Key_ExtraBallLevel, extraBallLevel);
    extraBall = nextExtraBall;
    nextExtraBall = (baseBallData ? baseBallData->baseExtraBalls : 0) + extraBallLevel;
    extraBallUpgradeCost =
        RangeOrExtraBallCost(baseBallData ? baseBallData->baseExtraBallUpgreadeCost : 0, extraBallLevel);
}

void TempBallData::UpdateFinialSpeed()
{
    const DataManager* dm = DataManager::Instance();
    const int m = dm ? dm->prestigeBallSpeedIncrease : 1;
    uiShowSpeed = speed * m;
    // Single precision on purpose: 36 x 0.8f is 28.800001f and rounds up to 29, 5 x 0.8f is exactly 4.0f.
    finalSpeed = static_cast<int>(std::ceil(static_cast<float>(speed * m) * 0.8f));
    finalSpeedSqr = finalSpeed * finalSpeed;
}

void TempBallData::UpdateFinialPower()
{
    const DataManager* dm = DataManager::Instance();
    finalPower = power * (dm ? dm->prestigeBallPowerMultiplier : 1);
    const BallKindDef* k = BallCatalogue::Find(ballType);
    if (k != nullptr && k->doubledByBasicSkill && dm && dm->basicBallPowerx2)
        finalPower *= 2;
}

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
    UpdateNewBallCost();
    UpdateFinialPower();
    UpdateFinialSpeed();
}
