#pragma once
// Clips the graphics of its object and everything below it to its rectangle: drawing is cut at the rectangle's
// screen bounds and a pointer outside them hits nothing there.
#include "engine/core/Component.h"

namespace engine
{

class RectMask2D : public Component
{
public:
    TESSAR_CLONEABLE(RectMask2D)
};

} // namespace engine
