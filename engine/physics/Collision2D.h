#pragma once
// What a component learns about a contact between two solid (non-trigger) colliders, in OnCollisionEnter2D.
// Every field is seen from the receiving side: "other" is the collider it touched, "own" its own collider.
#include "engine/core/Math.h"

namespace engine
{

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D
{
    // The other collider.
    Collider2D* collider = nullptr;
    // The other collider's object (where its tag is read).
    GameObject* gameObject = nullptr;
    // The receiving side's own collider.
    Collider2D* otherCollider = nullptr;
    // The other collider's body; nullptr for a collider without a Rigidbody2D.
    Rigidbody2D* rigidbody = nullptr;
    // Other's velocity minus own velocity at the moment of touching, before the bounce (world units/s).
    Vector2 relativeVelocity;
    // Contact point in world units.
    Vector2 point;
    // Unit normal of the contact, pointing from the other collider towards the receiving one.
    Vector2 normal;
};

} // namespace engine
