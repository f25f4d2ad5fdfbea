/*
 * Starts colour and alpha tweens on sprites and world texts. The public overloads only choose the
 * component type; ColorOf and AlphaOf supply TweenComponentValue with a getter and a setter for
 * it.
 */
#include "engine/render/RenderTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/ComponentTween.h"

namespace engine
{

namespace
{
template <typename C> TweenManager::TweenId ColorOf(C* c, Color to, TweenDef def)
{
    // Clamp01 stops an easing that overshoots at the target: e = 1.1 blends as 1.
    return TweenComponentValue<Color>(
        c, to, std::move(def), [](C& x) { return x.color; },
        [](C& x, Color a, Color b, float e) { x.color = Color::Lerp(a, b, Mathf::Clamp01(e)); });
}

template <typename C> TweenManager::TweenId AlphaOf(C* c, float to, TweenDef def)
{
    // Writes alpha alone, so red, green and blue stay as they are; a colour tween on the same
    // component writes alpha as well.
    return TweenComponentValue<float>(
        c, to, std::move(def), [](C& x) { return x.color.a; },
        [](C& x, float a, float b, float e) { x.color.a = Mathf::Lerp(a, b, e); });
}
} // namespace

TweenManager::TweenId ColorTo(SpriteRenderer* r, Color to, TweenDef def)
{
    return ColorOf(r, to, std::move(def));
}
TweenManager::TweenId FadeTo(SpriteRenderer* r, float alpha, TweenDef def)
{
    return AlphaOf(r, alpha, std::move(def));
}
TweenManager::TweenId ColorTo(WorldText* t, Color to, TweenDef def)
{
    return ColorOf(t, to, std::move(def));
}
TweenManager::TweenId FadeTo(WorldText* t, float alpha, TweenDef def)
{
    return AlphaOf(t, alpha, std::move(def));
}

} // namespace engine
