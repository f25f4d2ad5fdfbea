/*
 * Turns a screen size into pixels per canvas unit, falling back to 1 for sizes or factors that are
 * not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine
{

float CanvasScaler::MatchScale(Vector2 screen, Vector2 reference, float match)
{
    if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f)
        return 1.f;
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    float m = Mathf::Clamp01(match);
    // For reference 1080 x 1920, screen 2160 x 1920 and match 0.5, the logs are 1 and 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const
{
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0.f ? scaleFactor : 1.f;
    return MatchScale(screen, referenceResolution, matchWidthOrHeight);
}

} // namespace engine
