#pragma once
// Draws a sprite (or, without one, a plain rectangle in its colour) centred on its object in the world, scaled by
// the object's scale and turned by its rotation. Lower sortingOrder is drawn first; disable the component to
// hide it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine
{

class SpriteRenderer : public Component
{
public:
    TESSAR_CLONEABLE(SpriteRenderer)

    Sprite sprite;
    Color color = Color::white();
    // Draw size in world units before the object's scale; zero: the sprite's own size (1 × 1 without a sprite).
    Vector2 size{};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    // Set on what changes on every frame (hit flashes, flying pieces): a back end that keeps the still world in a
    // cached picture ends that picture before it, so it and everything drawn after it are drawn directly.
    bool changesEveryFrame = false;

    // Size in world units before the object's scale.
    Vector2 DrawSize() const;
    // Bounds in world units (scale applied, rotation ignored).
    Rect WorldBounds() const;

    // Listed for drawing from Awake to OnDestroy (an override must call these).
    void Awake() override;
    void OnDestroy() override;
};

} // namespace engine
