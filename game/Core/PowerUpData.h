#pragma once
// One power-up of the catalogue: its localized texts and the base duration shown on the power-up screen.
#include "game/Core/GameEnums.h"

#include <string>

class PowerUpData
{
public:
    PowerUpData(PowerUpType put, int dur);

    // Re-reads name ("puN_{type}") and description ("puD_{type}"; for DemonCore a format taking its damage).
    void UpdateLocalizedText();

    PowerUpType puType = PowerUpType::CashedUp;
    std::string name;
    std::string des;
    int duration = 0; // seconds
};
