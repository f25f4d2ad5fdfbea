#pragma once
// One row of the balance tool's power table: a ball kind's power at level 1 and its gain per level.
#include "game/Core/GameEnums.h"

struct BallPowerTest
{
    BallType ballType = BallType::None;
    int basePower = 0;
    int addPower = 0;
};
