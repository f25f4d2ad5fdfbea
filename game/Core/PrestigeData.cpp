#include "game/Core/PrestigeData.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/GameText.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/UConstGame.h"

#include <cmath> // pow in single precision for the ball speed price
#include <fmt/format.h>

PrestigeData::PrestigeData(PrestigeType pt, int ml) : pType(pt), maxLevel(ml)
{
    curLevel = engine::PlayerPrefs::GetInt(fmt::format(UConst::Key_PrestigeLevel, static_cast<int>(pType)), 0);
    UpdateCost();
    UpdateValue();
    UpdateDesc();
    if (pType == PrestigeType::UnlockVausLaser)
    {
        if (DataManager* dm = DataManager::Instance())
            dm->laserCount = curLevel;
    }
}

int PrestigeData::GetLevelValue(int level) const
{
    switch (pType)
    {
    case PrestigeType::LevelCompleteReward:
        return 50 * level;
    case PrestigeType::BallSpeed:
        return level + 1;
    case PrestigeType::BallPower:
        return level <= 0 ? 1 : 10 * level;
    case PrestigeType::UnlockVausLaser:
        return level;
    case PrestigeType::MaxNumberOfBalls:
        return 30 + 5 * level;
    }
    return 0;
}

int PrestigeData::GetUpgradeCost(int level) const
{
    switch (pType)
    {
    case PrestigeType::LevelCompleteReward:
        return 5 * level + 5;
    case PrestigeType::BallSpeed:
        // 2^level in single precision, made an integer, then times 5: 5, 10, 20.
        return static_cast<int>(std::pow(2.0f, static_cast<float>(level))) * 5;
    case PrestigeType::BallPower:
        return 5 * level + 5;
    case PrestigeType::UnlockVausLaser:
        return 10 * level + 10;
    case PrestigeType::MaxNumberOfBalls:
        return 6 * level + 5;
    }
    return 0;
}

void PrestigeData::UpdateValue()
{
    curValue = GetLevelValue(curLevel);
    nextValue = GetLevelValue(curLevel + 1);
}

void PrestigeData::UpdateCost()
{
    upgradeCost = GetUpgradeCost(curLevel);
}

void PrestigeData::UpdateDesc()
{
    const std::string format = GameText::GetString(fmt::format("pD{}", ToString(pType)));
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
    ++curLevel;
    UpdateValue();
    UpdateCost();
    UpdateDesc();
    engine::PlayerPrefs::SetInt(fmt::format(UConst::Key_PrestigeLevel, static_cast<int>(pType)), curLevel);

    DataManager* dm = DataManager::Instance();
    if (dm == nullptr)
        return;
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
        dm->laserCount = curLevel;
        GameSignals::Raise(&GameSignals::laserUnlocked);
        if (AchievementManager* am = AchievementManager::Instance())
            am->UpdateUnLockLaserCount();
        break;
    case PrestigeType::MaxNumberOfBalls:
        GameSignals::Raise(&GameSignals::ballCountChanged);
        break;
    case PrestigeType::LevelCompleteReward:
        break;
    }
}
