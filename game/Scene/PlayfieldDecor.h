#pragma once
// Keeps the playfield's decoration on the field: the floor picture (a SpriteRenderer on this object) covers the
// rectangle between the field's corner points, and each wall's face covers its collider. The playfield places its
// corners and walls only once the main panel has measured the screen, so this follows them after every update
// (it costs a few comparisons a frame).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{
class SpriteRenderer;
}

class PlayfieldDecor : public engine::Component
{
public:
    engine::SpriteRenderer* floor = nullptr;

    // Fits the floor and the wall faces to the playfield as it is now.
    void Fit();
    void LateUpdate() override { Fit(); }

private:
    engine::Rect m_fitted{};
};
