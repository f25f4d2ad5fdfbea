#pragma once
// The maker's games, as the cross-promotion catalogue names them. The integer values are the catalogue's.
#include <cstdint>

enum class EGameType : std::int32_t
{
    None = 0,
    Drift = 1,
    Hive = 2,
    Tessar = 3, // this game
    Quarry = 4,
};
