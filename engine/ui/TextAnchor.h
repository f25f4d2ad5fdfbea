#pragma once
// Where a text sits in its box: upper/middle/lower × left/center/right.
#include "engine/core/Math.h"

namespace engine
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The anchor as fractions of the box: x 0 left .. 1 right, y 0 bottom .. 1 top.
constexpr Vector2 TextAnchorFraction(TextAnchor a)
{
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.f - (i / 3) * 0.5f};
}

} // namespace engine
