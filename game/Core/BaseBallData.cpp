/*
 * Copies the base numbers it is given, then looks up the ball's name and description under keys
 * built from ballType, so the lookup has to come after the member initialisers.
 */
#include "game/Core/BaseBallData.h"

#include "game/Core/GameText.h"

#include <fmt/format.h>

BaseBallData::BaseBallData(BallType bt, int bs, int bp, int beb, int br, int bpuc, int bsuc, int bruc, int beuc)
    : ballType(bt), basePower(bp), baseSpeed(bs), baseExtraBalls(beb), baseRange(br), basePowerUpgradeCost(bpuc),
      baseSpeedUpgradeCost(bsuc), baseRangeUpgradeCost(bruc), baseExtraBallUpgreadeCost(beuc)
{
    UpdateNameDesc();
}

void BaseBallData::UpdateNameDesc()
{
    ballName = GameText::GetString(fmt::format("{}_n", ToString(ballType)));
    ballDesc = GameText::GetString(fmt::format("{}_d", ToString(ballType)));
}
