#pragma once
// Demo scene only: counts hit points down every frame, as balls hitting a brick would, and writes them on the
// brick's label in the game's short form ("1.25K"), so every label changes every frame.
#include "engine/core/Component.h"

namespace engine
{

class WorldText;

class DemoBrick : public Component
{
public:
    TESSAR_CLONEABLE(DemoBrick)
    WorldText* label = nullptr;
    double hp = 1500.0;

    void Update() override;
};

} // namespace engine
