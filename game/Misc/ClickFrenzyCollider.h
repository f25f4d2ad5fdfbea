#pragma once
// The Click Frenzy tap area over the playfield: its object is active only while Click Frenzy runs, and every tap
// inside it launches an extra scatter ball from the tap point. The ball is listed nowhere: its first brick contact
// deals the scatter's extra-ball damage and sends it back to the pool (Brick). The field's taps reach the area
// through GamePlayManager::OnFieldPointer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{
class SpriteRenderer;
} // namespace engine

class BaseBall;
class TempBallData;

class ClickFrenzyCollider : public engine::Component
{
public:
    TESSAR_CLONEABLE(ClickFrenzyCollider)

    TempBallData* tempBallData = nullptr; // the SCATTER record, owned by DataManager
    // The area's hint over the field (a tinted frame); sized to the field when the area shows.
    engine::SpriteRenderer* hint = nullptr;

    // Takes the scatter record.
    void Init();
    // A tap inside the active area, at its world point.
    void OnTap(engine::Vector2 worldPoint);
    // A click-frenzy ball at the world point, launched in a random direction at the scatter's speed; nullptr when
    // the scene has no ball to give.
    BaseBall* CreateExtraBall(engine::Vector2 worldPoint);

    // Whether a world point lies inside the field's rectangle (the area's extent).
    bool Contains(engine::Vector2 worldPoint) const;

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
