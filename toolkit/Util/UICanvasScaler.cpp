/*
 * Start fills whichever pointers were left null from its own object, then calls SetCanvasScaler,
 * which writes one weight into the engine's scaler. The weight passes through ChooseWeight, where
 * a fixed value wins and otherwise MatchWeight judges the screen's pixel size. The rectangle
 * serves only the two size getters.
 */
#include "toolkit/Util/UICanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

float UICanvasScaler::CanvasWidth() const
{
    return canvasRectTransform ? canvasRectTransform->size().x : 0.f;
}

float UICanvasScaler::CanvasHeight() const
{
    return canvasRectTransform ? canvasRectTransform->size().y : 0.f;
}

float UICanvasScaler::MatchWeight(int screenWidth, int screenHeight, float screenMiddleRate, float unchanged)
{
    // Single precision on purpose: 1920 / 1080 must come out as 1.7777778f, below the 1.778 threshold.
    const float width = static_cast<float>(screenWidth);
    const float height = static_cast<float>(screenHeight);
    // With the 1.778 threshold, 1080x2400 gives 2.22 and weight 0, while 1080x1920 gives 1.7777778
    // and weight 1. On a wide screen the weights swap: 2400x1080 gives 1, 1920x1080 gives 0.
    if (height > width)
        return height / width >= screenMiddleRate ? 0.f : 1.f;
    if (width > height)
        return width / height >= screenMiddleRate ? 1.f : 0.f;
    return unchanged;
}

void UICanvasScaler::SetCanvasScaler()
{
    if (canvasScaler == nullptr)
        return;
    // The current weight goes in as the fallback, so a square screen writes back the value already
    // there.
    canvasScaler->matchWidthOrHeight = ChooseWeight(fixedMatch, world().screenWidth, world().screenHeight,
                                                    ScreenMiddleRate, canvasScaler->matchWidthOrHeight);
}

float UICanvasScaler::ChooseWeight(std::optional<float> fixed, int screenWidth, int screenHeight,
                                   float screenMiddleRate, float unchanged)
{
    return fixed ? *fixed : MatchWeight(screenWidth, screenHeight, screenMiddleRate, unchanged);
}

void UICanvasScaler::Start()
{
    if (canvasScaler == nullptr)
        canvasScaler = gameObject()->GetComponent<engine::CanvasScaler>();
    if (canvasRectTransform == nullptr)
        canvasRectTransform = gameObject()->GetComponent<engine::RectTransform>();
    SetCanvasScaler();
}

void UICanvasScaler::RemapReferences(const engine::CloneMap& map)
{
    canvasScaler = map.Remap(canvasScaler);
    canvasRectTransform = map.Remap(canvasRectTransform);
}
