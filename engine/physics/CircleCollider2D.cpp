/*
 * Turns a radius and a placement into a Box2D circle, with one writer serving both new fixtures
 * and in-place reshapes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine
{

void CircleCollider2D::SetRadius(float radius)
{
    m_radius = radius;
    Reshape();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& p) const
{
    b2CircleShape shape;
    WriteShape(shape, p);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void CircleCollider2D::WriteShape(b2Shape& shape, const Placement& p) const
{
    auto& circle = static_cast<b2CircleShape&>(shape);
    // Radius -0.5 at scale (2, 3) gives 1.5; radius 0 gives kMinExtent.
    circle.m_radius = std::max(std::fabs(m_radius) * std::max(p.scale.x, p.scale.y), kMinExtent);
    circle.m_p.Set(p.center.x, p.center.y);
}

} // namespace engine
