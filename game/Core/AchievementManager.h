#pragma once
// Keeps the achievement records and the updates the rest of the game calls. Most progress is read from the
// player state; the ball-damage totals live here and, with the lifetime brick counters, change on every hit, so
// they reach the store at most every 5 s of engine time while they grow (a killed process may lose that much),
// and in full when the application is paused, loses focus or quits.
#include "game/Core/AchievementData.h"
#include "game/Core/GameEnums.h"
#include "toolkit/Util/Singleton.h"

#include <map>
#include <memory>
#include <vector>

class AchievementManager : public Singleton<AchievementManager>
{
public:
    // Builds the thirteen records; runs once at game-scene start, after DataManager::Init.
    void InitAchievementDatas();
    // The first record of that type, or nullptr.
    AchievementData* GetAchievementData(AchievementType at) const;

    // Damage actually dealt by a ball of kind bt (every hit).
    void AddBallDamage(BallType bt, int damage);
    // Lifetime bricks broken, after every broken brick.
    void AddBreackBrickCount(int bbCount);
    // Lifetime black bricks broken.
    void UpdateBlackBrickCount(int count);
    void UpdateReachLevel();
    void UpdatePowerUpsUseCount(PowerUpType put);
    void UpdatePrestigeTime();
    void UpdateUnLockLaserCount();
    // After every ball purchase: finishes the ten-of-every-kind goal once every kind's shop item last showed ten
    // or more balls (shownBallCounts).
    void UpdateEachBallCount();
    void SaveAchievementData() const;

    // Application lifecycle: pausing (going to the background), losing focus and quitting save; resuming saves
    // nothing.
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationQuit();

    std::vector<std::unique_ptr<AchievementData>> achievementDatas;
    // The ball count each kind's item in the ball shop showed at its last refresh, written by the shop items.
    std::map<BallType, int> shownBallCounts;

private:
    // SaveAchievementData when more than 5 s of engine time passed since the last such save.
    void SaveThrottled();

    float m_saveTime = 0.f; // engine time of the last throttled save
};
