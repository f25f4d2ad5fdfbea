#pragma once
// Demo scene only: moves its object in a straight line and bounces it off the edges of a box.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

class DemoBouncer : public Component
{
public:
    TESSAR_CLONEABLE(DemoBouncer)
    Vector2 velocity{3.f, 4.f}; // world units per second
    float radius = 0.25f;       // world units
    Rect bounds{-5.f, -7.f, 10.f, 14.f};

    void Update() override;
};

} // namespace engine
