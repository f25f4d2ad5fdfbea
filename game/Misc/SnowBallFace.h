#pragma once
// The snowball's look: its face grows with the power the snowball has gathered, so a player sees it swell hit by
// hit (the collider keeps its size; only the picture grows). Sits on the snowball's object next to its BaseBall.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{
class SpriteRenderer;
} // namespace engine

class BaseBall;

class SnowBallFace : public engine::Component
{
public:
    TESSAR_CLONEABLE(SnowBallFace)

    BaseBall* ball = nullptr;
    engine::SpriteRenderer* face = nullptr;
    float baseDiameter = 0.3f; // world units at power 1
    float maxGrowth = 2.2f;    // the face's largest size, times baseDiameter

    // The face's diameter at a power: baseDiameter at power 1, nearing maxGrowth x baseDiameter as power climbs
    // (about half way after 15 hits).
    float DiameterFor(int power) const;

    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
