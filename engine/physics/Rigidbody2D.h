#pragma once
// A physics body for its object and the colliders below it (down to the next Rigidbody2D).
//
// The Box2D body is made when the component is first enabled in an active hierarchy, switched off (kept, pointers
// and velocity stay) while the object is inactive or the component disabled, and freed in OnDestroy. While it is
// switched off it is out of the simulation, with its colliders. When it is switched on again it takes its
// transform's position and its object's layer. Moving the transform from code teleports the body; the physics step
// writes the body's position back to the transform.
//
// A copy (template instantiation) carries the settings (type, bullet flag, velocity), never the body.
//
// A ball (see Physics2D.h, "Ball motion") keeps its Box2D body but moves by the engine's own swept-circle
// integrator: its position and velocity live here then, and its body is switched off in Box2D (its triggers are
// the integrator's too). The API reads the same either way.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

class b2Body;

namespace engine
{

class Collider2D;
class Physics2D;
class PhysicsObjectLink;
class SweptBallIntegrator;

enum class RigidbodyType2D
{
    Dynamic,   // moved by velocity and contacts
    Kinematic, // moved by velocity only; pushes dynamic bodies
    Static,    // never moves under physics (a frozen ball)
};

class Rigidbody2D : public Component
{
public:
    TESSAR_CLONEABLE(Rigidbody2D)
    explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic);
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_type; }
    // Switching to Static stops the body where it is (its velocity becomes zero); back to Dynamic it starts at rest.
    void SetBodyType(RigidbodyType2D type);
    // Continuous collision against other moving bodies too (static ones always get it): for fast balls.
    bool bullet() const { return m_bullet; }
    void SetBullet(bool bullet);

    // World units per second. A static body has none and ignores SetVelocity.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Body position (the transform's world x, y when there is no body yet).
    Vector2 position() const;
    // Moves the body to p during the next step, sweeping (it touches what lies on the way); its velocity is the same
    // after that step as before. A move longer than Box2D's travel limit per step (2 units) jumps instead.
    // A static body, or one not in the simulation, is placed at once.
    void MovePosition(Vector2 p);

    // Re-reads the layers of this body's colliders' objects now (see Physics2D.h for when that happens by itself).
    void RefreshLayer();
    // True while the body takes part in the simulation.
    bool simulated() const;
    const std::vector<Collider2D*>& attachedColliders() const { return m_colliders; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class Physics2D;
    friend class PhysicsObjectLink;
    friend class SweptBallIntegrator;

    // A collider one of this ball's colliders (`own`) touches (solid) or overlaps (trigger), as of its last step.
    // The serial tells a collider enabled again since (or a new one at a freed one's address) from the one
    // recorded; neither pointer is dereferenced.
    struct Touch
    {
        const Collider2D* own;
        const Collider2D* collider;
        uint64_t serial;
    };

    // Into the swept motion from Box2D's (position, velocity and current contacts carried over), and back.
    void EnterSwept(Collider2D* circle);
    void LeaveSwept();
    // Drops what the swept motion knows of the body's contacts.
    void ForgetSweptContacts();

    // Makes the body when there is none yet (a collider below may ask before this component's OnEnable).
    b2Body* EnsureBody();
    void OnTransformMoved();
    // Body position and angle from the transform, without touching the velocity.
    void SyncFromTransform();
    void UpdateMovingMembership();
    // Colliders at or below o that were attached elsewhere before this body existed move onto it.
    void AdoptColliders(GameObject& o);
    void Teardown();
    // Forgets the physics without touching Box2D (the Physics2D is going away with its b2World).
    void Detach();

    // Hot fields first: the fixed step reads them for every moving body.
    b2Body* m_body = nullptr;
    int m_appliedLayer = 0; // layer of the own object when the fixtures were last filtered
    float m_worldZ = 0.f;   // kept for the transform: the body only moves in x, y
    float m_worldRotation = 0.f;
    int m_movingIndex = -1; // index in Physics2D::m_moving
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    bool m_bullet = false;
    bool m_hasMoveTarget = false;
    Vector2 m_velocity; // used when the body is made
    Vector2 m_moveTarget;
    Vector2 m_velocityBeforeMove;
    bool m_swept = false;    // moved by the swept-circle integrator
    Vector2 m_sweptPosition; // body origin while swept
    Vector2 m_sweptVelocity;
    Collider2D* m_sweptCircle = nullptr; // its one solid collider while swept
    std::vector<Touch> m_touching;       // while swept
    // While swept, the contacts Box2D's broad phase would hold for the ball (see SweptBallIntegrator): shapes whose
    // enlarged boxes meet the ball's, with the rank their contact would have in its list (higher: listed first) and
    // each shape's enlarged box as it was when its contact was made. Neither pointer is dereferenced.
    struct SweptContact
    {
        const Collider2D* collider;
        uint64_t serial;
        uint64_t rank;
        Vector2 lower, upper;
    };
    std::vector<SweptContact> m_sweptContacts;
    Vector2 m_sweptBoxLower, m_sweptBoxUpper; // the ball's enlarged box, as its proxy in the tree has it
    bool m_sweptBoxSet = false;
    int m_sweptProxy = -1; // the ball's proxy in the swept motion's tree (see SweptBallIntegrator), -1: none
    Physics2D* m_physics = nullptr;
    PhysicsObjectLink* m_link = nullptr;
    std::vector<Collider2D*> m_colliders;
};

} // namespace engine
