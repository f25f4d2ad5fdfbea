/*
 * Builds a power-up's text keys from its type and looks up its localized name and description
 * through GameText.
 */
#include "game/Core/PowerUpData.h"

#include "game/Core/GameText.h"

#include <fmt/format.h>

PowerUpData::PowerUpData(PowerUpType put, int dur) : puType(put)
{
    UpdateLocalizedText();
    duration = dur;
}

void PowerUpData::UpdateLocalizedText()
{
    name = GameText::GetString(fmt::format("puN_{}", ToString(puType)));
    des = GameText::GetString(fmt::format("puD_{}", ToString(puType)));
}
