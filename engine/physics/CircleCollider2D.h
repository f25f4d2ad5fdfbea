#pragma once
// A disc of `radius` local units around the collider's offset; scaled by the larger of the lossy x, y scales.
#include "engine/physics/Collider2D.h"

namespace engine
{

class CircleCollider2D : public Collider2D
{
public:
    TESSAR_CLONEABLE(CircleCollider2D)
    explicit CircleCollider2D(float radius = 0.5f) : m_radius(radius) {}
    CircleCollider2D(const CircleCollider2D& other) = default;

    // Local units.
    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& p) const override;
    void WriteShape(b2Shape& shape, const Placement& p) const override;

private:
    float m_radius;
};

} // namespace engine
