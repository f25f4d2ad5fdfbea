/*
 * Works out how large a sprite is drawn and which world rectangle it covers, and keeps the
 * component registered between Awake and OnDestroy. WorldBounds builds on DrawSize.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/ui/ComponentRegistry.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine
{

Vector2 SpriteRenderer::DrawSize() const
{
    // One non-zero component is enough to override the sprite's own size.
    if (size.x != 0.f || size.y != 0.f)
        return size;
    if (sprite.valid() && sprite.width > 0 && sprite.height > 0)
        return sprite.worldSize();
    return {1.f, 1.f};
}

Rect SpriteRenderer::WorldBounds() const
{
    Vector2 s = DrawSize();
    Vector3 scale = transform().lossyScale();
    // A negative scale mirrors the object, so the absolute value keeps the rectangle's width and
    // height from going negative.
    float w = std::abs(s.x * scale.x), h = std::abs(s.y * scale.y);
    Vector3 p = transform().position();
    return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

void SpriteRenderer::Awake()
{
    ComponentRegistry<SpriteRenderer>::Add(this);
}
void SpriteRenderer::OnDestroy()
{
    ComponentRegistry<SpriteRenderer>::Remove(this);
}

} // namespace engine
