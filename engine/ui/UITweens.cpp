/*
 * Starts tweens on the colour, position, size, scale and fill of UI components. Each function
 * passes TweenComponentValue the component, the end value, the TweenDef and two small functions,
 * one reading the current value and one writing the blend of two values for a factor e.
 */
#include "engine/ui/UITweens.h"

#include "engine/ui/ComponentTween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

namespace
{

// Unclamped: positions and sizes may overshoot with the Back eases; colours are clamped (Mathf::Lerp).
Vector2 Lerp2(Vector2 a, Vector2 b, float t)
{
    // From 0 to 100, t = 1.1 gives 110, past the end value.
    return a + (b - a) * t;
}

} // namespace

TweenManager::TweenId ColorTo(Graphic* g, Color to, TweenDef def)
{
    return TweenComponentValue<Color>(
        g, to, std::move(def), [](Graphic& x) { return x.color; },
        [](Graphic& x, Color a, Color b, float e) { x.color = Color::Lerp(a, b, Mathf::Clamp01(e)); });
}

TweenManager::TweenId FadeTo(Graphic* g, float alpha, TweenDef def)
{
    // Only the alpha is written, so red, green and blue can be changed elsewhere during a fade.
    // ColorTo writes the alpha too, so running both on one graphic makes them overwrite each
    // other.
    return TweenComponentValue<float>(
        g, alpha, std::move(def), [](Graphic& x) { return x.color.a; },
        [](Graphic& x, float a, float b, float e) { x.color.a = Mathf::Lerp(a, b, e); });
}

TweenManager::TweenId AnchoredMoveTo(RectTransform* rt, Vector2 to, TweenDef def)
{
    return TweenComponentValue<Vector2>(
        rt, to, std::move(def), [](RectTransform& x) { return x.anchoredPosition(); },
        [](RectTransform& x, Vector2 a, Vector2 b, float e) { x.SetAnchoredPosition(Lerp2(a, b, e)); });
}

TweenManager::TweenId SizeDeltaTo(RectTransform* rt, Vector2 to, TweenDef def)
{
    return TweenComponentValue<Vector2>(
        rt, to, std::move(def), [](RectTransform& x) { return x.sizeDelta(); },
        [](RectTransform& x, Vector2 a, Vector2 b, float e) { x.SetSizeDelta(Lerp2(a, b, e)); });
}

TweenManager::TweenId ScaleTo(RectTransform* rt, Vector3 to, TweenDef def)
{
    return TweenComponentValue<Vector3>(
        rt, to, std::move(def), [](RectTransform& x) { return x.transform().localScale(); },
        [](RectTransform& x, Vector3 a, Vector3 b, float e) { x.transform().SetLocalScale(Vector3::Lerp(a, b, e)); });
}

TweenManager::TweenId FillTo(Image* image, float amount, TweenDef def)
{
    // Mathf::Lerp clamps, so an overshooting ease stops at amount.
    return TweenComponentValue<float>(
        image, amount, std::move(def), [](Image& x) { return x.fillAmount(); },
        [](Image& x, float a, float b, float e) { x.SetFillAmount(Mathf::Lerp(a, b, e)); });
}

} // namespace engine
