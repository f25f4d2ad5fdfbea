#pragma once
// A tween that moves evenly over the given seconds, for tests that read values part of the way through.
#include "engine/core/Tween.h"

namespace testsupport
{
inline engine::TweenDef LinearTween(float seconds)
{
    engine::TweenDef d;
    d.duration = seconds;
    d.ease = engine::Ease::Linear;
    return d;
}
} // namespace testsupport
