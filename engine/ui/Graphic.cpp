/*
 * Resolves a graphic's canvas, final colour and pointer hits from the components on its object and
 * the groups above it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

RectTransform* Graphic::rectTransform() const
{
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const
{
    const RectTransform* rt = rectTransform();
    return rt ? rt->rootCanvas() : nullptr;
}

Color Graphic::Tint() const
{
    if (gameObject() == nullptr)
        return Color::white();
    const Button* b = gameObject()->GetComponent<Button>();
    // A disabled Button gives white, which leaves the colour unchanged when multiplied.
    return (b && b->enabled()) ? b->tint() : Color::white();
}

Color Graphic::EffectiveColor() const
{
    Color t = Tint();
    float groupAlpha = gameObject() ? CanvasGroup::AlphaAt(gameObject()) : 1.f;
    // Groups affect alpha only: colour alpha 1, tint alpha 0.5 and group alpha 0.5 give 0.25.
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * groupAlpha};
}

bool Graphic::Raycast(Vector2 screen) const
{
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

} // namespace engine
