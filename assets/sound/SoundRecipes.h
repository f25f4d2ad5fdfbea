#pragma once
// The game's sound effects, one recipe per clip name. Every recipe builds its clip from scratch (fixed noise
// seeds), so a rebuild writes byte-identical files.
#include "ClipBuilder.h"

#include <string>
#include <vector>

namespace soundgen
{

struct ClipRecipe
{
    std::string name; // file name without ".wav", as the game asks for it under "Sound/"
    ClipBuilder (*build)();
};

class SoundRecipes
{
public:
    static const std::vector<ClipRecipe>& All();
    // Loudest sample of every clip, in dB below full scale.
    static constexpr float kPeakDb = -3.f;
};

} // namespace soundgen
