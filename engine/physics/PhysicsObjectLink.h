#pragma once
// The physics components of one object, as its transform's listener (internal to the physics module): a transform
// has one listener, while an object may carry a body and several colliders that all have to follow it.
#include "engine/core/Transform.h"

#include <vector>

namespace engine
{

class Collider2D;
class GameObject;
class Rigidbody2D;

class PhysicsObjectLink final : public TransformListener
{
public:
    explicit PhysicsObjectLink(GameObject& o);
    ~PhysicsObjectLink() override;
    PhysicsObjectLink(const PhysicsObjectLink&) = delete;
    PhysicsObjectLink& operator=(const PhysicsObjectLink&) = delete;

    GameObject& gameObject() const { return m_object; }
    bool empty() const { return rigidbody == nullptr && colliders.empty(); }
    // The transform was moved, turned or scaled from code: the body teleports, the colliders reshape.
    void OnTransformMoved() override;
    // Cuts every member loose from the physics (its Physics2D is going away).
    void DetachAll();

    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;

private:
    GameObject& m_object;
};

} // namespace engine
