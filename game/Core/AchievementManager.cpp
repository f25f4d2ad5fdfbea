/*
 * Owns the list of goals and routes game events to the matching record. An event looks up its
 * record by type, changes the count and, for damage and brick totals, raises signals where
 * listeners need them and asks for a throttled save. The list must be built first: until then
 * lookups return nullptr and updates leave progress untouched. Saving runs over all records, and
 * each record decides whether it has something to write.
 */
#include "game/Core/AchievementManager.h"

#include "engine/core/World.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameSignals.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr float kSaveInterval = 5.f; // seconds of engine time between two throttled saves, as for money
} // namespace

void AchievementManager::InitAchievementDatas()
{
    // Rebuilt from scratch, so a second call does not double the list.
    achievementDatas.clear();
    // Shared by the six damage goals and the total-bricks goal. It is also the cap on their
    // curCount, so it has to fit an int.
    constexpr int kDamageTarget = 100000000;
    auto add = [this](AchievementType at, BallType bt, int target) {
        achievementDatas.push_back(std::make_unique<AchievementData>(at, bt, target));
    };
    add(AchievementType::BallDamage, BallType::BASIC, kDamageTarget);
    add(AchievementType::BallDamage, BallType::PLASMA, kDamageTarget);
    add(AchievementType::BallDamage, BallType::SCATTER, kDamageTarget);
    add(AchievementType::BallDamage, BallType::CANNON, kDamageTarget);
    add(AchievementType::BallDamage, BallType::POISON, kDamageTarget);
    add(AchievementType::BallDamage, BallType::SNIPER, kDamageTarget);
    add(AchievementType::PowerUps, BallType::None, 5);
    add(AchievementType::PrestigeTimes, BallType::None, 5);
    add(AchievementType::EachBallHaveCount, BallType::None, 10);
    add(AchievementType::BreakBlackBricksCount, BallType::None, 1000);
    add(AchievementType::ReachLevel, BallType::None, 250);
    add(AchievementType::UnlockLasersCount, BallType::None, 4);
    add(AchievementType::BreakBricksCount, BallType::None, kDamageTarget);
}

// Six records share the BallDamage type, so asking for that type yields the BASIC one;
// AddBallDamage therefore walks the list itself. The list keeps ownership, and a rebuild destroys
// the records, so the pointer should not be kept across InitAchievementDatas.
AchievementData* AchievementManager::GetAchievementData(AchievementType at) const
{
    for (const auto& a : achievementDatas)
        if (a->achievementType == at)
            return a.get();
    return nullptr;
}

void AchievementManager::AddBallDamage(BallType bt, int damage)
{
    for (const auto& a : achievementDatas)
    {
        if (a->achievementType != AchievementType::BallDamage || a->ballType != bt)
            continue;
        // Widened: a big hit on a nearly full total must not wrap around.
        const std::int64_t sum = static_cast<std::int64_t>(a->curCount) + damage;
        // Capping at the target stops the total from growing for ever: 99999990 plus a hit of 50
        // is stored as 100000000. The capped sum fits an int again.
        a->curCount = static_cast<int>(std::min<std::int64_t>(sum, a->targetCount));
        a->UpdateIsFinish();
    }
    SaveThrottled();
}

void AchievementManager::AddBreackBrickCount(int bbCount)
{
    if (AchievementData* a = GetAchievementData(AchievementType::BreakBricksCount))
    {
        // The count is capped but the flag is taken from the uncapped argument; both agree, since
        // the capped value reaches the target exactly when bbCount does. The full total stays in
        // DataManager, which SaveCurCount reads.
        a->curCount = std::min(bbCount, a->targetCount);
        a->isFinished = bbCount >= a->targetCount;
    }
    GameSignals::Raise(&GameSignals::brickBreakCountChanged);
    SaveThrottled();
}

void AchievementManager::UpdateBlackBrickCount(int count)
{
    if (AchievementData* a = GetAchievementData(AchievementType::BreakBlackBricksCount))
    {
        // Takes the lifetime total, not an increment, and leaves it uncapped: 1500 against the
        // target of 1000 gives a progress of 1.5.
        a->curCount = count;
        a->UpdateIsFinish();
    }
    GameSignals::Raise(&GameSignals::blackBrickBreakCountChanged);
    SaveThrottled();
}

void AchievementManager::UpdateReachLevel()
{
    if (AchievementData* a = GetAchievementData(AchievementType::ReachLevel))
        a->UpdateReachLevel();
}

void AchievementManager::UpdatePowerUpsUseCount(PowerUpType put)
{
    if (AchievementData* a = GetAchievementData(AchievementType::PowerUps))
        a->UpdatePowerUps(put);
}

void AchievementManager::UpdatePrestigeTime()
{
    if (AchievementData* a = GetAchievementData(AchievementType::PrestigeTimes))
        a->UpdatePrestigeTimes();
}

void AchievementManager::UpdateUnLockLaserCount()
{
    if (AchievementData* a = GetAchievementData(AchievementType::UnlockLasersCount))
        a->UpdateUnLockLaserCount();
}

void AchievementManager::UpdateEachBallCount()
{
    AchievementData* a = GetAchievementData(AchievementType::EachBallHaveCount);
    // Once finished the goal stays finished, even if the shown counts change later.
    if (a == nullptr || a->isFinished)
        return;
    constexpr int kBallsOfEachKind = 10;
    // Every kind on sale must have reported: no shop (the data layer alone) finishes nothing.
    const DataManager* dm = Find<DataManager>();
    // Compares how many kinds have reported with how many have a live record: five reports against
    // six records returns here, before any count is looked at.
    if (dm == nullptr || shownBallCounts.size() < dm->tempBallDataList.size())
        return;
    // One kind below ten is enough to stop: counts of 12, 10, 10, 10, 10 and 9 finish nothing.
    for (const auto& [kind, count] : shownBallCounts)
        if (count < kBallsOfEachKind)
            return;
    a->FinishedEachBallCount();
}

void AchievementManager::SaveAchievementData() const
{
    for (const auto& a : achievementDatas)
        a->SaveCurCount();
}

void AchievementManager::SaveThrottled()
{
    const float now = engine::Time::time();
    // Checked only when an update arrives, so there is no save while nothing changes. With a last
    // save at 12.0, an update at 17.0 is skipped and one at 17.1 writes. Saves from pause, focus
    // loss or quit do not move m_saveTime.
    if (now - m_saveTime > kSaveInterval)
    {
        SaveAchievementData();
        m_saveTime = now;
    }
}

void AchievementManager::OnApplicationPause(bool paused)
{
    if (paused)
        SaveAchievementData();
}

void AchievementManager::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
        SaveAchievementData();
}

void AchievementManager::OnApplicationQuit()
{
    SaveAchievementData();
}
