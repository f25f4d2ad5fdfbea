#pragma once
// One row of the ball catalogue: the fixed base numbers of a buyable ball kind.
#include "game/Core/GameEnums.h"

#include <string>

class BaseBallData
{
public:
    // Base speed comes before base power, as the catalogue table lists them.
    BaseBallData(BallType bt, int bs, int bp, int beb, int br, int bpuc, int bsuc, int bruc, int beuc);

    // Re-reads the localized name ("{kind}_n") and description ("{kind}_d"), e.g. after a language change.
    void UpdateNameDesc();

    BallType ballType = BallType::None;
    int basePower = 0;                 // power at power level 1
    int baseSpeed = 0;                 // speed at speed level 1
    int baseExtraBalls = 0;            // scatter extra balls at extra-ball level 1
    int baseRange = 0;                 // plasma splash range at range level 1
    int basePowerUpgradeCost = 0;      // price of the first power upgrade
    int baseSpeedUpgradeCost = 0;      // price of the first speed upgrade
    int baseRangeUpgradeCost = 0;      // price of the first range upgrade
    int baseExtraBallUpgreadeCost = 0; // price of the first extra-ball upgrade
    std::string ballName;
    std::string ballDesc;
};
