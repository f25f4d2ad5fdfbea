/*
 * Works out the level, value, price and description of a prestige upgrade and carries a purchase
 * through to the rest of the game. The constructor loads the saved level and derives the other
 * fields from it. LevelUp derives them again, saves the new level, and then updates DataManager
 * and whatever depends on this type: the balls, the lasers or the listeners of a signal. Value and
 * price depend on type and level alone, so the cached fields must be refreshed whenever curLevel
 * changes.
 */
#include "game/Core/PrestigeData.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/GameText.h"
#include "game/Core/IntMath.h"
#include "game/Core/SavedValueRules.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/UConstGame.h"

#include <algorithm>
#include <cmath> // pow in single precision for the ball speed price
#include <fmt/format.h>

PrestigeData::PrestigeData(PrestigeType pt, int ml) : pType(pt), maxLevel(ml)
{
    // The max keeps the upper bound from falling below the lower one: a negative maxLevel leaves
    // only level 0.
    curLevel = SavedValueRules::LoadInt(fmt::format(UConst::Key_PrestigeLevel, static_cast<int>(pType)), 0, 0,
                                        std::max(0, maxLevel));
    UpdateCost();
    UpdateValue();
    // Comes after UpdateValue, because the text is filled from curValue and nextValue.
    UpdateDesc();
    if (pType == PrestigeType::UnlockVausLaser)
    {
        if (DataManager* dm = Find<DataManager>())
            dm->laserCount = curLevel;
    }
}

int PrestigeData::MaxLevel(PrestigeType pt)
{
    switch (pt)
    {
    case PrestigeType::LevelCompleteReward:
        return 1000;
    case PrestigeType::BallSpeed:
        return 3;
    case PrestigeType::BallPower:
        return 1000;
    case PrestigeType::UnlockVausLaser:
        return 4;
    case PrestigeType::MaxNumberOfBalls:
        return 26;
    }
    return 0;
}

int PrestigeData::LevelValue(PrestigeType pt, int level)
{
    using IntMath::SaturatingAdd;
    using IntMath::SaturatingMul;
    switch (pt)
    {
    case PrestigeType::LevelCompleteReward:
        return SaturatingMul(50, level);
    case PrestigeType::BallSpeed:
        return SaturatingAdd(level, 1);
    case PrestigeType::BallPower:
        // Level 0 gives 1 instead of the formula's 0; levels 1 and 2 give 10 and 20.
        return level <= 0 ? 1 : SaturatingMul(10, level);
    case PrestigeType::UnlockVausLaser:
        return level;
    case PrestigeType::MaxNumberOfBalls:
        return SaturatingAdd(30, SaturatingMul(5, level));
    }
    return 0;
}

int PrestigeData::GetLevelValue(int level) const
{
    return LevelValue(pType, level);
}

// level is the one already held, so the first purchase is priced at level 0: for MaxNumberOfBalls
// the steps cost 5, 11, 17 and so on.
int PrestigeData::GetUpgradeCost(int level) const
{
    using IntMath::SaturatingAdd;
    using IntMath::SaturatingMul;
    switch (pType)
    {
    case PrestigeType::LevelCompleteReward:
        return SaturatingAdd(SaturatingMul(5, level), 5);
    case PrestigeType::BallSpeed:
        // 2^level in single precision, made an integer, then times 5: 5, 10, 20.
        return SaturatingMul(IntMath::SaturatingCast(std::pow(2.0f, static_cast<float>(level))), 5);
    case PrestigeType::BallPower:
        return SaturatingAdd(SaturatingMul(5, level), 5);
    case PrestigeType::UnlockVausLaser:
        return SaturatingAdd(SaturatingMul(10, level), 10);
    case PrestigeType::MaxNumberOfBalls:
        return SaturatingAdd(SaturatingMul(6, level), 5);
    }
    return 0;
}

void PrestigeData::UpdateValue()
{
    curValue = GetLevelValue(curLevel);
    nextValue = GetLevelValue(IntMath::SaturatingAdd(curLevel, 1));
}

void PrestigeData::UpdateCost()
{
    upgradeCost = GetUpgradeCost(curLevel);
}

void PrestigeData::UpdateDesc()
{
    const std::string format = GameText::GetString(fmt::format("pD{}", ToString(pType)));
    // The laser text takes only the current count as {0}; the others take the current value as {0}
    // and the next as {1}.
    if (pType == PrestigeType::UnlockVausLaser)
        desc = GameText::FormatText(format, {std::to_string(curValue)});
    else
        desc = GameText::FormatText(format, {std::to_string(curValue), std::to_string(nextValue)});
}

bool PrestigeData::IsMaxLevel() const
{
    return curLevel >= maxLevel;
}

void PrestigeData::LevelUp()
{
    curLevel = IntMath::SaturatingAdd(curLevel, 1);
    UpdateValue();
    UpdateCost();
    UpdateDesc();
    // Saved before DataManager is looked up, so the level is kept even when there is no
    // DataManager to apply it to.
    engine::PlayerPrefs::SetInt(fmt::format(UConst::Key_PrestigeLevel, static_cast<int>(pType)), curLevel);

    DataManager* dm = DataManager::Instance();
    if (dm == nullptr)
        return;
    // Runs ahead of the switch, so that what it updates is in place before the balls recompute
    // their final speed or power.
    dm->UpdatePrestigeSkillAtt();
    switch (pType)
    {
    case PrestigeType::BallSpeed:
        for (auto& t : dm->tempBallDataList)
            t->UpdateFinialSpeed();
        break;
    case PrestigeType::BallPower:
        for (auto& t : dm->tempBallDataList)
            t->UpdateFinialPower();
        break;
    case PrestigeType::UnlockVausLaser:
        // Must be set before the signal, whose handler in LaserManager reads laserCount to decide
        // which emitters to start.
        dm->laserCount = curLevel;
        GameSignals::Raise(&GameSignals::laserUnlocked);
        if (AchievementManager* am = Find<AchievementManager>())
            am->UpdateUnLockLaserCount();
        break;
    case PrestigeType::MaxNumberOfBalls:
        GameSignals::Raise(&GameSignals::ballCountChanged);
        break;
    case PrestigeType::LevelCompleteReward:
        break;
    }
}
