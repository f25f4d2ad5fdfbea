#pragma once
// Base of the 2D colliders: a Box2D fixture on the nearest Rigidbody2D of this object or its ancestors (placed by
// this object's position relative to that body's object, e.g. a ball's child trigger area), or, with no body above,
// on a static body of its own that follows the transform.
//
// Sizes are in this object's local units and scale with its lossy scale; a scale, offset or size change reshapes
// the fixture in place (contacts it already has are kept, so a growing trigger enters each collider once).
// A disabled collider leaves the simulation; an inactive object's colliders wait on its switched-off body.
// A copy carries the settings (trigger flag, offset, size), never the fixture.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace engine
{

class Physics2D;
class PhysicsObjectLink;
class Rigidbody2D;
class SweptBallIntegrator;

class Collider2D : public Component
{
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    // A trigger reports OnTriggerEnter2D and lets everything pass through.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in this object's local units.
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset);

    // The body this collider is on; nullptr while on a static body of its own (or not in the simulation).
    Rigidbody2D* attachedRigidbody() const { return m_rigidbody; }
    // True while its fixture is in the simulation (enabled, active, on an enabled body).
    bool simulated() const;
    // Re-reads this object's layer now (see Physics2D.h for when that happens by itself).
    void RefreshLayer();
    // True when the world point lies inside the shape (as placed now; false outside the simulation).
    bool OverlapPoint(Vector2 point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Where the shape sits in its body's frame.
    struct Placement
    {
        Vector2 center;          // shape centre, body frame, world units
        float angle = 0.f;       // radians, body frame
        Vector2 scale{1.f, 1.f}; // absolute lossy scale of this object
    };
    // Smallest size a shape is given: Box2D rejects zero-sized shapes (a splash scaled from 0).
    static constexpr float kMinExtent = 0.001f;

    // A new fixture of this collider's shape on body, with the common settings in def.
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& p) const = 0;
    // Rewrites shape (the one CreateFixture made) for a new placement or size.
    virtual void WriteShape(b2Shape& shape, const Placement& p) const = 0;
    // After a size change in a derived class.
    void Reshape();

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    friend class PhysicsObjectLink;
    friend class SweptBallIntegrator;

    // Resolves the body, then makes, keeps or moves the fixture.
    void Attach();
    // Frees the fixture (with the own body, if any) and leaves the body it was on.
    void DropFixture();
    void Rebuild(Rigidbody2D* rb);
    void ReshapeWith(const Placement& p);
    void OnTransformMoved();
    Rigidbody2D* FindRigidbody() const;
    // Placement in the frame of rb's object (of this object when rb is nullptr).
    Placement ComputePlacement(const Rigidbody2D* rb) const;
    bool PlacementChanged(const Placement& p) const;
    void ApplyFilter();
    void Teardown();
    // Forgets the physics without touching Box2D (the Physics2D is going away with its b2World).
    void Detach();

    b2Fixture* m_fixture = nullptr;
    b2Body* m_ownBody = nullptr;
    int m_treeProxy = -1; // in the swept motion's proxy tree (see SweptBallIntegrator), -1: none
    Rigidbody2D* m_rigidbody = nullptr;
    Physics2D* m_physics = nullptr;
    PhysicsObjectLink* m_link = nullptr;
    Placement m_applied;
    int m_appliedLayer = -1;
    uint64_t m_serial = 0; // enabling order, ranks point queries
    bool m_isTrigger = false;
    Vector2 m_offset;
};

} // namespace engine
