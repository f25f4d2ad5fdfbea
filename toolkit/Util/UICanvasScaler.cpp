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

void UICanvasScaler::SetCanvasScaler()
{
    if (canvasScaler == nullptr)
        return;
    // Single precision on purpose: 1920 / 1080 must come out as 1.7777778f, below the 1.778 threshold.
    const float width = static_cast<float>(world().screenWidth);
    const float height = static_cast<float>(world().screenHeight);
    if (height > width)
        canvasScaler->matchWidthOrHeight = height / width >= ScreenMiddleRate ? 0.f : 1.f;
    else if (width > height)
        canvasScaler->matchWidthOrHeight = width / height >= ScreenMiddleRate ? 1.f : 0.f;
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
