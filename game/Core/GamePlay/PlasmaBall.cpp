/*
 * Grows a pooled plasma splash from nothing to full size and hands it back to the pool when the
 * growth ends, so each launch needs a fresh Init.
 */
#include "game/Core/GamePlay/PlasmaBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Misc/TessarPool.h"

void PlasmaBall::Awake()
{
    if (circle == nullptr)
        circle = gameObject()->GetComponent<engine::CircleCollider2D>();
}

void PlasmaBall::Init(float radius, engine::Vector2 size)
{
    if (circle != nullptr)
        circle->SetRadius(radius);
    if (sr != nullptr)
        sr->size = size;
    engine::GameObject* go = gameObject();
    // A reused splash was left at full scale by its last run, so it must restart from zero.
    go->transform().SetLocalScale(engine::Vector3::zero());
    engine::TweenDef def;
    def.duration = kGrowSeconds;
    // Fast first, then slowing: halfway through the time the scale is already 1 - 0.5 * 0.5 =
    // 0.75.
    def.ease = engine::Ease::OutQuad;
    // The splash is pooled, so the completion must find it through the pool, not keep it alive.
    def.onComplete = [this] {
        if (TessarPool* pool = Find<TessarPool>())
            pool->RecyclePlasmaBall(this);
    };
    world().tweens().ScaleTo(go, engine::Vector3::one(), def);
}

void PlasmaBall::RemapReferences(const engine::CloneMap& map)
{
    circle = map.Remap(circle);
    sr = map.Remap(sr);
}
