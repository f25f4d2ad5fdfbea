#pragma once
// One achievement: a goal and its progress. Finished is never stored; it follows the progress.
#include "game/Core/GameEnums.h"

#include <map>
#include <string>

class AchievementData
{
public:
    // Stores the goal and reads the progress (saved totals or the player state).
    AchievementData(AchievementType at, BallType bt, int tCount);

    void InitCurCount();
    void InitPowerUps();
    // Counts a power-up kind the first time it is ever used ("acPUUse{0}" = 1).
    void UpdatePowerUps(PowerUpType put);
    void UpdateReachLevel();
    void UpdatePrestigeTimes();
    void UpdateUnLockLaserCount();
    void FinishedEachBallCount();
    void UpdateIsFinish();
    // Writes the totals that are kept only in memory between pauses (ball damage, lifetime brick counters).
    void SaveCurCount() const;
    // curCount / targetCount, not clamped (0 for a target of 0).
    float AchievementProgress() const;
    std::string GetDesc() const;

    AchievementType achievementType = AchievementType::BallDamage;
    BallType ballType = BallType::None; // BallDamage only
    int targetCount = 0;
    int curCount = 0;
    bool isFinished = false;
    std::map<PowerUpType, int> powerUpUseDic; // PowerUps only: 1 once used, -1 before
};
