#include "game/Core/PowerUpData.h"

#include "game/Core/DataLinks.h"

#include <fmt/format.h>

PowerUpData::PowerUpData(PowerUpType put, int dur) : puType(put)
{
    UpdateLocalizedText();
    duration = dur;
}

void PowerUpData::UpdateLocalizedText()
{
    name = DataLinks::GetString(fmt::format("puN_{}", ToString(puType)));
    des = DataLinks::GetString(fmt::format("puD_{}", ToString(puType)));
}
