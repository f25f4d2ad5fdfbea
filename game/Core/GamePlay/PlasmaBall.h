#pragma once
// A plasma splash: a trigger circle tagged "PLASMARANGE" on a dynamic body (a contact needs a dynamic side), grown
// from scale 0 to 1 over 0.5 s; every brick it reaches on the way takes splash damage once. Back to the pool when
// the growth ends.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{
class CircleCollider2D;
class SpriteRenderer;
} // namespace engine

class PlasmaBall : public engine::Component
{
public:
    TESSAR_CLONEABLE(PlasmaBall)

    static constexpr float kGrowSeconds = 0.5f;

    engine::CircleCollider2D* circle = nullptr;
    engine::SpriteRenderer* sr = nullptr;

    // radius and size in world units at full scale.
    void Init(float radius, engine::Vector2 size);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
