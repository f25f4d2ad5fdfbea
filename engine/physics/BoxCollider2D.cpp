/*
 * Supplies the box shape for the collider base class, with WriteShape as the one place that turns
 * size and placement into geometry.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine
{

void BoxCollider2D::SetSize(Vector2 size)
{
    m_size = size;
    Reshape();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& p) const
{
    b2PolygonShape shape;
    WriteShape(shape, p);
    // A local shape is enough because Box2D clones it in CreateFixture.
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void BoxCollider2D::WriteShape(b2Shape& shape, const Placement& p) const
{
    // Box2D takes half extents: width 2 at scale 3 gives 3, with kMinExtent as the floor for a
    // zero size.
    float hx = std::max(std::fabs(m_size.x) * p.scale.x * 0.5f, kMinExtent);
    float hy = std::max(std::fabs(m_size.y) * p.scale.y * 0.5f, kMinExtent);
    static_cast<b2PolygonShape&>(shape).SetAsBox(hx, hy, {p.center.x, p.center.y}, p.angle);
}

} // namespace engine
