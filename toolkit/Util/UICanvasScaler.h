#pragma once
// Chooses, once at start, whether the root canvas keeps its reference width or its reference height on this
// screen: phones taller than 16:9 keep the full width (the extra height goes to the playfield), tablets and
// exact 16:9 screens keep the full height. Put it on the root canvas object, next to its CanvasScaler.
//
// A canvas laid out for one weight on every screen (one whose layout is measured against world geometry computed
// for that weight) sets fixedMatch instead: the component then keeps that weight whatever the screen.
#include "engine/core/Component.h"

#include <optional>

namespace engine
{
class CanvasScaler;
class RectTransform;
} // namespace engine

class UICanvasScaler : public engine::Component
{
public:
    TESSAR_CLONEABLE(UICanvasScaler)

    // Found on the own object at start when not set.
    engine::CanvasScaler* canvasScaler = nullptr;
    engine::RectTransform* canvasRectTransform = nullptr;
    // Long side over short side of a 16:9 screen, rounded up: an exact 16:9 screen (1.7777778) stays below it.
    float ScreenMiddleRate = 1.778f;
    // When set, the weight on every screen (the screen's shape is not asked).
    std::optional<float> fixedMatch;

    // The canvas rectangle's size in canvas units (0 without a rectangle).
    float CanvasWidth() const;
    float CanvasHeight() const;
    // Sets the scaler's match weight from the screen's pixel size: 0 matches the width, 1 the height. A square
    // screen leaves it as it is. With fixedMatch, that weight.
    void SetCanvasScaler();
    // The weight for a screen of that pixel size; `unchanged` for a square one.
    static float MatchWeight(int screenWidth, int screenHeight, float screenMiddleRate, float unchanged);
    // What SetCanvasScaler sets: fixed when given, else MatchWeight.
    static float ChooseWeight(std::optional<float> fixed, int screenWidth, int screenHeight, float screenMiddleRate,
                              float unchanged);

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
