/*
 * Passes one transform's events on to the body and colliders of its object, being that transform's
 * listener from construction to destruction, and cuts them all loose when the physics goes away.
 */
#include "engine/physics/PhysicsObjectLink.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine
{

PhysicsObjectLink::PhysicsObjectLink(GameObject& o) : m_object(o)
{
    o.transform().SetListener(this);
}

PhysicsObjectLink::~PhysicsObjectLink()
{
    m_object.transform().SetListener(nullptr);
}

void PhysicsObjectLink::OnTransformMoved()
{
    // The body first: the colliders place themselves relative to it.
    if (rigidbody)
        rigidbody->OnTransformMoved();
    for (size_t i = 0; i < colliders.size(); ++i)
        colliders[i]->OnTransformMoved();
}

// Empties the member lists but stays the transform's listener; moves that arrive afterwards reach
// nobody.
void PhysicsObjectLink::DetachAll()
{
    if (rigidbody)
        rigidbody->Detach();
    rigidbody = nullptr;
    for (Collider2D* c : colliders)
        c->Detach();
    colliders.clear();
}

} // namespace engine
