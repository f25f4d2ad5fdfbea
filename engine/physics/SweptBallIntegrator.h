#pragma once
// The ball motion of a Physics2D (internal to the physics module): each swept ball (see Physics2D.h) moves along
// its velocity for the step and bounces off the solid colliders its layer meets, found by one query of Box2D's
// broad phase around the ball's reach. Balls never meet each other here, so the cost grows with the number of
// balls. The contact rules are Box2D's for a circle against static shapes with restitution 1 and friction 0, down
// to the details that decide where balls go in the long run: contacts touching where a step begins are solved
// first; the ball stops where Box2D's time of impact stops it (the shapes' radii less three linear slops, within
// its tolerance, which also decides which of two nearly equal impacts comes first), is pushed back out by Box2D's
// position correction and has its velocity solved over every contact touching there, the impact's own first, with
// Box2D's iterations (at the seam of two bricks this is what turns a ball aside, or straightens it). Contacts are
// judged where a step begins (as Box2D's collide pass does, so one that came within the radii as the last step
// ended is reported after this one) and again at every impact (as at each time of impact): a contact begins when
// the shapes come within their radii and ends when they part, so a ball rattling between two bricks meets each at
// every bounce; a trigger (the ball's own areas included) is judged where the step begins only, as Box2D judges
// sensors.
// The solver repeats Box2D's arithmetic operation for operation, and solves the contacts of one impact in the order
// of the ball's contact list as Box2D keeps it: newest first, and those made in one search of the broad phase in the
// order Box2D's proxy tree yields their shapes. For that the integrator keeps a tree of its own (Box2D's
// b2DynamicTree, moved by Box2D's rules) holding what Box2D's would: the still shapes (put in when made), the balls
// and the other moving bodies. The order decides whether a ball rattling straight against the seam of two bricks is
// kicked aside or stays caught, and it turns as other proxies reshape the tree. From the same state a step ends where
// Box2D's does.
// Contacts are appended to the recorder's list for the dispatch after the step.
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_math.h>

#include <array>
#include <cstdint>
#include <vector>

class b2Fixture;
class b2Shape;
class b2World;
struct b2AABB;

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

    // Takes a proxy (a ball's or a shape's) out of the tree.
    void DropProxy(int proxy)
    {
        m_tree.DestroyProxy(proxy);
        --m_proxies;
    }
    // A still collider's proxy, put in as Box2D puts its shape in its own tree.
    void AddShape(Collider2D& c);
    // Proxies in the tree (for tests: none may outlive what they stand for).
    int proxyCount() const { return m_proxies; }

private:
    struct Candidate
    {
        b2Fixture* fixture;
        Collider2D* collider;
        bool trigger;
    };

    void Move(Rigidbody2D& rb, float dt);
    // The collider's proxy in the tree, at box (moved by displacement d since the last step).
    void SyncProxy(Collider2D& c, const b2AABB& box, b2Vec2 d);
    // The colliders of the layers in mask whose boxes meet box.
    void Gather(uint32_t mask, const b2AABB& box);
    static bool Known(const Rigidbody2D& rb, const Collider2D* own, const Collider2D* other);
    void Touch(Rigidbody2D& rb, const Candidate& c, Vector2 centre, Vector2 normal, float radius, Vector2 velocity);

    b2World& m_world;
    const std::array<uint32_t, 32>& m_masks;
    ContactRecorder& m_recorder;
    std::vector<Candidate> m_candidates; // of the ball being moved, reused
    std::vector<uint8_t> m_touchingNow;  // per candidate: touching the ball where it is now
    std::vector<Rigidbody2D::Touch> m_nextTouching;
    struct SolverContact
    {
        b2Vec2 normal; // from the shape towards the ball
        float bias;
        float impulse;
        float separation; // where last measured (negative: overlapping)
        uint64_t rank;    // in the ball's contact list (higher first)
        const Collider2D* collider;
        bool round;                     // with a circle
        b2Vec2 localNormal, localPoint; // Box2D's manifold, in the shape's frame
        const b2Transform* xf;          // the shape's body
        float radiusA;                  // the shape's radius
    };
    // Box2D's contact list of a ball, for the order its contacts are solved in: the proxy moved along from..to
    // (Box2D's MoveProxy), the search for new contacts it makes, a collider's rank in the list (the search it was
    // made in), and whether a contact is listed before another.
    void MoveBox(Rigidbody2D& rb, Vector2 from, Vector2 to, float radius);
    void FindNewContacts(Rigidbody2D& rb);
    void RankCandidates(const Rigidbody2D& rb);
    uint64_t Rank(const Candidate& k) const { return m_ranks[static_cast<size_t>(&k - m_candidates.data())]; }
    // m_solve from index `from` on, in the order of the ball's contact list.
    void SortContacts(size_t from);
    bool ListedBefore(const Collider2D* a, uint64_t rankA, const Collider2D* b, uint64_t rankB) const;
    // Box2D's manifold of the ball (radius, at `ball`) with the candidate, measured there.
    static SolverContact Contact(const Candidate& k, b2Vec2 ball, float radius, uint64_t rank);
    static void Measure(SolverContact& sc, b2Vec2 ball, float radius);
    // Box2D's velocity solver over m_solve, in its order.
    void SolveVelocity(b2Vec2& v);
    // Box2D's time of impact of the ball (a circle of the radius moving from..to) with the shape, as a fraction
    // of the move; negative when it reports none.
    static float BoxTimeOfImpact(const b2Shape& shape, const b2Transform& xf, b2Vec2 from, b2Vec2 to, float radius);
    // Box2D's position correction at a time of impact: where it leaves the ball.
    b2Vec2 PushOut(b2Vec2 ball, float radius);
    std::vector<SolverContact> m_solve; // contacts of one impact
    float m_invMass = 1.f;              // of the ball being moved
    std::vector<uint64_t> m_ranks;      // per candidate: its contact's rank in the ball's list (0: none)
    b2DynamicTree m_tree;               // user data: the shape's Collider2D, nullptr for a ball's own proxy
    int m_proxies = 0;
    int NewProxy(const b2AABB& box, void* user)
    {
        ++m_proxies;
        return m_tree.CreateProxy(box, user);
    }
    uint64_t m_passes = 0; // searches for new contacts made
};

} // namespace engine
