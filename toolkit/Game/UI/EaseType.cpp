/*
 * Evaluates an easing curve at a given progress. Most families are written in their in form, and
 * Out and InOut derive the other two by mirroring it. Bounce goes the other way: its out form
 * comes from the engine and the in form is mirrored from that. EvaluateEase clamps the progress
 * and picks the curve.
 */
#include "toolkit/Game/UI/EaseType.h"

#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit
{

namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

// The engine's tweens bounce the same way.
float OutBounce(float t)
{
    return engine::Evaluate(engine::Ease::OutBounce, t);
}

// The in, out and in-out forms of a curve given by its in form.
template <typename In> float Out(In in, float t)
{
    // Turns the curve half a turn about the point (0.5, 0.5). For the square at t = 0.25: 1 - 0.75
    // * 0.75 = 0.4375.
    return 1.f - in(1.f - t);
}
template <typename In> float InOut(In in, float t)
{
    // Each half runs the in curve at double speed and half height, the second one mirrored, so
    // they meet at 0.5. For the square at t = 0.75: 1 - 0.25 * 0.5 = 0.875.
    return t < 0.5f ? in(2.f * t) * 0.5f : 1.f - in(2.f - 2.f * t) * 0.5f;
}

float InPower(float t, int n)
{
    float v = 1.f;
    for (int i = 0; i < n; ++i)
        v *= t;
    return v;
}

float InExpo(float t)
{
    // The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}

float InCirc(float t)
{
    // The max guards the root against a t beyond 1, which would give NaN.
    return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
}

float InBack(float t)
{
    const float s = 1.70158f;
    // Negative while t is below s / (s + 1), about 0.63: the curve backs away before it advances.
    // At t = 0.5 it gives about -0.088.
    return t * t * ((s + 1.f) * t - s);
}

float InElastic(float t)
{
    // Pins both ends: at t = 0 the formula below would leave about -0.0005.
    if (t <= 0.f || t >= 1.f)
        return t <= 0.f ? 0.f : 1.f;
    const float period = 0.3f;
    return -std::pow(2.f, 10.f * (t - 1.f)) * std::sin((t - 1.f - period / 4.f) * (2.f * kPi) / period);
}

} // namespace

float EvaluateEase(EaseType ease, float t)
{
    // Besides holding the ends, this keeps 1 - t from going negative, where Spring's fractional
    // power would give NaN.
    t = std::clamp(t, 0.f, 1.f);
    auto power = [](int n) { return [n](float x) { return InPower(x, n); }; };
    auto sine = [](float x) { return 1.f - std::cos(x * kPi * 0.5f); };
    auto bounce = [](float x) { return 1.f - OutBounce(1.f - x); };
    switch (ease)
    {
    case EaseType::None:
    case EaseType::Linear:
        return t;
    case EaseType::Spring:
        // Runs past the end and swings back onto it.
        return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + 1.2f * (1.f - t));
    // The end is pinned because the formula would still leave about 0.0008 at t = 1.
    case EaseType::Punch:
        // A decaying shake about the start that is back on it at the end.
        return t >= 1.f ? 0.f : std::pow(2.f, -10.f * t) * std::sin(t * (2.f * kPi) / 0.3f);
    case EaseType::InQuad:
        return power(2)(t);
    case EaseType::OutQuad:
        return Out(power(2), t);
    case EaseType::InOutQuad:
        return InOut(power(2), t);
    case EaseType::InCubic:
        return power(3)(t);
    case EaseType::OutCubic:
        return Out(power(3), t);
    case EaseType::InOutCubic:
        return InOut(power(3), t);
    case EaseType::InQuart:
        return power(4)(t);
    case EaseType::OutQuart:
        return Out(power(4), t);
    case EaseType::InOutQuart:
        return InOut(power(4), t);
    case EaseType::InQuint:
        return power(5)(t);
    case EaseType::OutQuint:
        return Out(power(5), t);
    case EaseType::InOutQuint:
        return InOut(power(5), t);
    case EaseType::InSine:
        return sine(t);
    case EaseType::OutSine:
        return Out(sine, t);
    case EaseType::InOutSine:
        return InOut(sine, t);
    case EaseType::InExpo:
        return InExpo(t);
    case EaseType::OutExpo:
        return Out(InExpo, t);
    case EaseType::InOutExpo:
        return InOut(InExpo, t);
    case EaseType::InCirc:
        return InCirc(t);
    case EaseType::OutCirc:
        return Out(InCirc, t);
    case EaseType::InOutCirc:
        return InOut(InCirc, t);
    case EaseType::InBounce:
        return bounce(t);
    case EaseType::OutBounce:
        return OutBounce(t);
    case EaseType::InOutBounce:
        return InOut(bounce, t);
    case EaseType::InBack:
        return InBack(t);
    case EaseType::OutBack:
        return Out(InBack, t);
    case EaseType::InOutBack:
        return InOut(InBack, t);
    case EaseType::InElastic:
        return InElastic(t);
    case EaseType::OutElastic:
        return Out(InElastic, t);
    case EaseType::InOutElastic:
        return InOut(InElastic, t);
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

} // namespace toolkit
