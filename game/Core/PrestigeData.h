#pragma once
// One permanent prestige upgrade, bought with usable gold. Its level is saved as "prestigeLevel{0}".
#include "game/Core/GameEnums.h"

#include <string>

class PrestigeData
{
public:
    // Loads the saved level; for UnlockVausLaser also sets DataManager::laserCount.
    PrestigeData(PrestigeType pt, int ml);

    // The highest level of each upgrade.
    static int MaxLevel(PrestigeType pt);
    // The upgrade's value at a level (0 for a type outside the catalogue); held at the ends of int.
    static int LevelValue(PrestigeType pt, int level);

    // Value and usable-gold price of the step from level to level + 1 (0 for a type outside the catalogue).
    int GetLevelValue(int level) const;
    int GetUpgradeCost(int level) const;
    void UpdateValue();
    void UpdateCost();
    // Localized description with the current and next value (key "pD{type}").
    void UpdateDesc();
    bool IsMaxLevel() const;
    // The purchase: the screen has checked IsMaxLevel and taken the gold.
    void LevelUp();

    PrestigeType pType = PrestigeType::LevelCompleteReward;
    std::string desc;
    int maxLevel = 0;
    int curLevel = 0; // 0 before the first purchase
    int upgradeCost = 0;
    int curValue = 0;
    int nextValue = 0;
};
