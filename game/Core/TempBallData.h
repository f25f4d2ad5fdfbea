#pragma once
// The live numbers of one ball kind, shared by every ball of that kind on the field: levels, power, speed, extra
// balls, splash range and the current prices. Each level change is saved at once under the kind's keys
// ("speedLevel{0}", "powerLevel{0}", "rangeLevel2", "ebLevel4").
#include "game/Core/BigNumber.h"
#include "game/Core/GameEnums.h"

class AchievementItem;
class BaseBallData;

class TempBallData
{
public:
    // A record not built from the catalogue (the snowball's): every number 0, set by the playfield.
    TempBallData() = default;
    // Loads the kind's saved levels and computes every number and price from them.
    TempBallData(const BaseBallData& bbd, int bIndex);

    void UpdateNewBallCost();
    // One level up, saved; the caller has checked the maximum and taken the price.
    void SpeedUp();
    void PowerUp();
    void RangeUp();
    void ExtraCountUp();
    // Speed and power after the prestige multipliers and the basic-ball skill.
    void UpdateFinialSpeed();
    void UpdateFinialPower();
    // Every level back to 1 (saved) and prices back to the base prices: part of a prestige claim.
    void ResetTempBallData();

    int ballIndex = -1;                         // index of the kind in the catalogue
    const BaseBallData* baseBallData = nullptr; // the kind's catalogue row, owned by DataManager
    BallType ballType = BallType::None;
    int power = 0;      // power at the current power level
    int finalPower = 0; // damage one ball of this kind deals
    int nextPower = 0;
    int speed = 0;      // speed at the current speed level
    int finalSpeed = 0; // speed the balls move at
    int finalSpeedSqr = 0;
    int uiShowSpeed = 0; // speed shown to the player
    int nextSpeed = 0;
    int extraBall = 0; // scatter only
    int nextExtraBall = 0;
    int range = 0; // plasma only
    int nextRange = 0;
    int powerLevel = 0;
    int speedLevel = 0;
    int extraBallLevel = 0; // scatter only; 0 for the other kinds
    int rangeLevel = 0;     // plasma only; 0 for the other kinds
    BigNumber newBallCost;
    BigNumber powerUpgradeCost;
    BigNumber speedUpgradeCost;
    BigNumber extraBallUpgradeCost;
    BigNumber rangeUpgradeCost;
    // The achievement panel's row for this kind's damage while the panel is open (not owned).
    AchievementItem* achievementItem = nullptr;

private:
    void SaveLevel(const char* keyFormat, int level) const;
};
