#pragma once
// How many screen pixels one canvas unit takes: constant, or scaled from a reference resolution matching the
// screen's width, its height, or a blend of the two.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

enum class ScaleMode
{
    ConstantPixelSize,
    ScaleWithScreenSize
};

class CanvasScaler : public Component
{
public:
    TESSAR_CLONEABLE(CanvasScaler)

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.f, 1920.f}; // canvas units
    // 0: the canvas is exactly as wide as the reference; 1: exactly as tall; between: blended in log space.
    float matchWidthOrHeight = 0.f;
    // Pixels per canvas unit under ConstantPixelSize.
    float scaleFactor = 1.f;

    // Pixels per canvas unit for a screen of that size in pixels.
    float ComputeScaleFactor(Vector2 screen) const;
    // scale = 2^lerp(log2(w / refW), log2(h / refH), match): blending in log space keeps a screen twice as
    // wide and half as tall at scale 1 for match 0.5.
    static float MatchScale(Vector2 screen, Vector2 reference, float match);
};

} // namespace engine
