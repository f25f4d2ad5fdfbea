#pragma once
// An axis-aligned box (rotated with its object) of `size` local units, centred on the collider's offset.
#include "engine/physics/Collider2D.h"

namespace engine
{

class BoxCollider2D : public Collider2D
{
public:
    TESSAR_CLONEABLE(BoxCollider2D)
    explicit BoxCollider2D(Vector2 size = {1.f, 1.f}) : m_size(size) {}
    BoxCollider2D(const BoxCollider2D& other) = default;

    // Width and height in local units.
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 size);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& p) const override;
    void WriteShape(b2Shape& shape, const Placement& p) const override;

private:
    Vector2 m_size;
};

} // namespace engine
