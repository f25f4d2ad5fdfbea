#pragma once
// Position, rotation and scale of a scene object relative to its parent. The world values are computed
// through the parents on every read (hierarchies here are a few levels deep).
#include "engine/core/Math.h"

namespace engine
{

class GameObject;

// Told when code moves a transform, so a physics body can follow (set by the physics layer).
class TransformListener
{
public:
    virtual ~TransformListener() = default;
    virtual void OnTransformMoved() = 0;
};

class Transform
{
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}

    GameObject* gameObject() const { return m_owner; }
    Transform* parent() const;

    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    // Rotation about the z axis, degrees, counter-clockwise.
    float localRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);
    // Product of the scales up the hierarchy (rotation ignored: the game never rotates scaled parents).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Physics bodies register here; moving the transform from code notifies them.
    void SetListener(TransformListener* l) { m_listener = l; }
    // Set by the physics layer after a step: no notification back to the body.
    void SetFromPhysics(Vector3 worldPosition, float worldDegrees);

private:
    void Notify();

    GameObject* m_owner;
    Vector3 m_localPosition{};
    float m_localRotation = 0.f;
    Vector3 m_localScale{1.f, 1.f, 1.f};
    TransformListener* m_listener = nullptr;
};

} // namespace engine
