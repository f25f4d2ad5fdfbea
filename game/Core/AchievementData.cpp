/*
 * Turns one goal into a running count and a finished flag. Construction seeds curCount from saved
 * prefs or from DataManager's live totals, later updates refresh it, and each path ends by
 * comparing it with targetCount. DataManager should hold its loaded values before a record is
 * built, because without an instance the totals read as zero.
 */
#include "game/Core/AchievementData.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/GameText.h"
#include "game/Core/SavedValueRules.h"
#include "game/Misc/UConstGame.h"

#include <fmt/format.h>

namespace
{

// The target given to the EachBallHaveCount record must not exceed this number, or
// FinishedEachBallCount would leave the goal open: 10 >= 10 passes, 10 >= 12 would not.
constexpr int kEachBallTarget = 10;

} // namespace

AchievementData::AchievementData(AchievementType at, BallType bt, int tCount)
    : achievementType(at), ballType(bt), targetCount(tCount)
{
    curCount = 0;
    InitCurCount();
}

void AchievementData::InitCurCount()
{
    const DataManager* dm = DataManager::Instance();
    switch (achievementType)
    {
    case AchievementType::BallDamage:
        // A negative total is an overflowed one: it had passed the goal (the rule reads it as the goal).
        curCount = SavedValueRules::LoadInt(fmt::format(UConst::Key_AchievementBallDamage, static_cast<int>(ballType)),
                                            0, 0, targetCount);
        break;
    case AchievementType::PowerUps:
        InitPowerUps();
        break;
    case AchievementType::PrestigeTimes:
        UpdatePrestigeTimes();
        break;
    case AchievementType::EachBallHaveCount:
        curCount = SavedValueRules::LoadInt(UConst::Key_AchievementEachBallCount, 0);
        break;
    case AchievementType::BreakBlackBricksCount:
        curCount = dm ? dm->defeatBlackBrickCount : 0;
        break;
    case AchievementType::BreakBricksCount:
        curCount = dm ? dm->defeatBrickTotalCount : 0;
        break;
    case AchievementType::ReachLevel:
        UpdateReachLevel();
        break;
    case AchievementType::UnlockLasersCount:
        curCount = dm ? dm->laserCount : 0;
        break;
    }
    // Needed for the branches that only assign curCount. Those that call a helper already have the
    // flag and get the same result again.
    UpdateIsFinish();
}

// Adds to curCount instead of assigning it, so it has to start from the constructor's zero. With
// three kinds stored as 1 and the rest absent, curCount ends at 3.
void AchievementData::InitPowerUps()
{
    powerUpUseDic.clear();
    for (PowerUpType put : AllValues<PowerUpType>())
    {
        const int used = SavedValueRules::LoadInt(fmt::format(UConst::Key_ACPowerUpUse, static_cast<int>(put)), -1);
        if (used > 0)
            ++curCount;
        powerUpUseDic[put] = used;
    }
    UpdateIsFinish();
}

void AchievementData::UpdatePowerUps(PowerUpType put)
{
    auto it = powerUpUseDic.find(put);
    // Only a kind still at -1 passes, so a second use neither writes nor counts. On a record of
    // another type the map is empty and nothing is found.
    if (it != powerUpUseDic.end() && it->second < 0)
    {
        engine::PlayerPrefs::SetInt(fmt::format(UConst::Key_ACPowerUpUse, static_cast<int>(put)), 1);
        it->second = 1;
        ++curCount;
    }
    UpdateIsFinish();
}

void AchievementData::UpdateReachLevel()
{
    const DataManager* dm = DataManager::Instance();
    curCount = dm ? dm->curLevel : 0;
    UpdateIsFinish();
    // Also raised during construction, through InitCurCount, when the manager has not yet put this
    // record in its list.
    GameSignals::Raise(&GameSignals::reachLevelChanged);
}

void AchievementData::UpdatePrestigeTimes()
{
    // Without this check, a call on a record of another type would replace its count with the
    // prestige count.
    if (achievementType != AchievementType::PrestigeTimes)
        return;
    const DataManager* dm = DataManager::Instance();
    curCount = dm ? dm->prestigeCount : 0;
    UpdateIsFinish();
}

void AchievementData::UpdateUnLockLaserCount()
{
    const DataManager* dm = DataManager::Instance();
    curCount = dm ? dm->laserCount : 0;
    UpdateIsFinish();
}

// Progress jumps from the loaded value to 10 in one step. Storing the 10 makes the next start load
// the goal as finished.
void AchievementData::FinishedEachBallCount()
{
    curCount = kEachBallTarget;
    engine::PlayerPrefs::SetInt(UConst::Key_AchievementEachBallCount, kEachBallTarget);
    UpdateIsFinish();
}

void AchievementData::UpdateIsFinish()
{
    isFinished = curCount >= targetCount;
}

void AchievementData::SaveCurCount() const
{
    const DataManager* dm = DataManager::Instance();
    // Brick totals are taken from DataManager because curCount can be capped at the target:
    // 100000005 bricks are held as 100000000, and saving that would lose five. Ball damage is
    // saved from curCount itself.
    switch (achievementType)
    {
    case AchievementType::BreakBricksCount:
        if (dm)
            engine::PlayerPrefs::SetInt(UConst::Key_BreakBricksTotalCount, dm->defeatBrickTotalCount);
        break;
    case AchievementType::BreakBlackBricksCount:
        if (dm)
            engine::PlayerPrefs::SetInt(UConst::Key_BreakBlackBricksCount, dm->defeatBlackBrickCount);
        break;
    case AchievementType::BallDamage:
        engine::PlayerPrefs::SetInt(fmt::format(UConst::Key_AchievementBallDamage, static_cast<int>(ballType)),
                                    curCount);
        break;
    // Power-ups and the each-ball goal are written at the moment they change, so they need no work
    // here.
    default:
        break;
    }
}

float AchievementData::AchievementProgress() const
{
    if (targetCount == 0)
        return 0.f;
    // The cast keeps the fraction: 250 of 1000 gives 0.25, where integer division would give 0.
    return static_cast<float>(curCount) / static_cast<float>(targetCount);
}

std::string AchievementData::GetDesc() const
{
    const std::string key = fmt::format("acD{}", ToString(achievementType));
    // These two texts are fetched without the target as an argument, so a changed target does not
    // reach them. The others receive it, such as 250 for ReachLevel.
    if (achievementType == AchievementType::BallDamage || achievementType == AchievementType::PowerUps)
        return GameText::GetString(key);
    return GameText::GetFormatString(key, {std::to_string(targetCount)});
}
