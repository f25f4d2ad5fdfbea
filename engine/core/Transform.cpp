/*
 * Converts between local and world space by walking up the parents, and tells listeners when code
 * moves an object. Only local values are stored, so a parent's move shows in its children's world
 * values at the next read. Each public setter ends in Notify, except SetFromPhysics, which writes
 * the fields directly.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine
{

Transform* Transform::parent() const
{
    GameObject* p = m_owner->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vector3 p)
{
    m_localPosition = p;
    Notify();
}

void Transform::SetLocalRotation(float degrees)
{
    m_localRotation = degrees;
    Notify();
}

void Transform::SetLocalScale(Vector3 s)
{
    m_localScale = s;
    Notify();
}

// Scales, rotates, then translates, and repeats in each parent. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const
{
    Vector3 scaled = Vector3::Scale(local, m_localScale);
    float r = m_localRotation * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    Vector3 rotated{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z};
    Vector3 inParent = rotated + m_localPosition;
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first: (5, 2) in the example there goes
// back to (0, 2), (2, 0) and (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 d = inParent - m_localPosition;
    float r = -m_localRotation * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    Vector3 unrotated{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
    // An axis scaled to 0 cannot be inverted; it gives 0 instead of a division by zero.
    auto inv = [](float v) { return v != 0.f ? 1.f / v : 0.f; };
    return {unrotated.x * inv(m_localScale.x), unrotated.y * inv(m_localScale.y), unrotated.z * inv(m_localScale.z)};
}

Vector3 Transform::position() const
{
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    const Transform* p = parent();
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 worldPosition)
{
    const Transform* p = parent();
    m_localPosition = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
    Notify();
}

float Transform::rotation() const
{
    const Transform* p = parent();
    return m_localRotation + (p ? p->rotation() : 0.f);
}

void Transform::SetRotation(float worldDegrees)
{
    const Transform* p = parent();
    // Under a parent turned 30 degrees, a world rotation of 90 is stored as 60. Angles are not
    // wrapped to a single turn.
    m_localRotation = worldDegrees - (p ? p->rotation() : 0.f);
    Notify();
}

Vector3 Transform::lossyScale() const
{
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), m_localScale) : m_localScale;
}

void Transform::SetFromPhysics(Vector3 worldPosition, float worldDegrees)
{
    const Transform* p = parent();
    if (p == nullptr)
    {
        m_localPosition = worldPosition;
        m_localRotation = worldDegrees;
        return;
    }
    m_localPosition = p->InverseTransformPoint(worldPosition);
    m_localRotation = worldDegrees - p->rotation();
}

// Reaches the whole subtree, because a parent's move changes its descendants' world values though
// their local ones stay the same.
void Transform::Notify()
{
    if (m_listener)
        m_listener->OnTransformMoved();
    // Children carrying bodies of their own follow their parent.
    for (GameObject* child : m_owner->children())
        child->transform().Notify();
}

} // namespace engine
