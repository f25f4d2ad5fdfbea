#pragma once
// The ball motion of a Physics2D (internal to the physics module): each swept ball (see Physics2D.h) moves along
// its velocity for the step and bounces off the solid colliders its layer meets, found by one query of Box2D's
// broad phase around the ball's reach. Balls never meet each other here, so the cost grows with the number of
// balls. The contact rules are Box2D's for a circle against static shapes with restitution 1 and friction 0: the
// ball stops where Box2D's time of impact would stop it (the shapes' radii less three linear slops), its normal
// velocity is reversed on every touching contact it approaches, and a contact begins when the shapes come within
// their radii, at an impact or at the end of a step; a trigger (the ball's own areas included) enters when the
// shapes overlap at the end of a step.
// Contacts are appended to the recorder's list for the dispatch after the step.
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

#include <array>
#include <cstdint>
#include <vector>

class b2Fixture;
class b2Shape;
class b2World;
struct b2AABB;
struct b2Transform;

namespace engine
{

class Collider2D;
class ContactRecorder;
class Rigidbody2D;

class SweptBallIntegrator
{
public:
    SweptBallIntegrator(b2World& world, const std::array<uint32_t, 32>& masks, ContactRecorder& recorder);

    // Moves every swept body of `moving` by dt seconds.
    void Step(const std::vector<Rigidbody2D*>& moving, float dt);

    // Earliest fraction t in [0, 1] of the move d at which a point starting at p comes within `reach` of the
    // shape (placed by xf), and the unit normal there (from the shape towards the point). A point already within
    // reach counts at t = 0 when it moves closer. False when it never does. Circles and convex polygons.
    static bool Sweep(const b2Shape& shape, const b2Transform& xf, Vector2 p, Vector2 d, float reach, float& t,
                      Vector2& normal);
    // Distance from the point to the shape's surface (its radius included; negative inside) and the unit normal
    // from the shape towards the point, as Box2D's circle manifolds take it.
    static float Separation(const b2Shape& shape, const b2Transform& xf, Vector2 p, Vector2& normal);

private:
    struct Candidate
    {
        b2Fixture* fixture;
        Collider2D* collider;
        bool trigger;
    };

    void Move(Rigidbody2D& rb, float dt);
    // The colliders of the layers in mask whose boxes meet box.
    void Gather(uint32_t mask, const b2AABB& box);
    void KeepTouchesStillThere(Rigidbody2D& rb, Vector2 centre, float radius);
    static bool Known(const Rigidbody2D& rb, const Collider2D* own, const Collider2D* other);
    void Touch(Rigidbody2D& rb, const Candidate& c, Vector2 centre, Vector2 normal, float radius, Vector2 velocity);

    b2World& m_world;
    const std::array<uint32_t, 32>& m_masks;
    ContactRecorder& m_recorder;
    std::vector<Candidate> m_candidates;   // of the ball being moved, reused
    std::vector<uint64_t> m_touchedSerial; // serial per candidate when touched this step, else 0
    std::vector<Rigidbody2D::Touch> m_nextTouching;
    struct SolverContact
    {
        Vector2 normal;
        float bias;
        float impulse;
    };
    std::vector<SolverContact> m_solve; // contacts of one impact
};

} // namespace engine
