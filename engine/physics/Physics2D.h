#pragma once
// The 2D physics of a World: owns the Box2D world, steps it at the fixed rate, copies moving bodies to their
// transforms and delivers the contacts of each step to the components afterwards.
//
// Sections: lifetime and lookup · named layers and the collision matrix · point queries · the frame hooks ·
// internals shared with the physics components.
//
// Settings of every body and fixture: no gravity, no sleeping, fixed rotation, friction 0, restitution 1 with a
// restitution threshold of 0 (a slow ball still bounces instead of sticking), 8 velocity and 3 position iterations.
//
// Contacts: Box2D reports a new contact inside its step, where bodies must not change. The listener only writes it
// into a preallocated list; after the step (and after the transforms were updated) each recorded contact goes to
// the two sides in the order it was recorded: OnCollisionEnter2D for two solid colliders, OnTriggerEnter2D when
// either is a trigger. Each side is its collider's object and, when the collider sits on a body of an ancestor,
// that body's object as well; every component there gets the call (disabled ones too, so a component can switch
// itself on in reaction). A side whose collider was disabled or destroyed by an earlier callback of the same
// dispatch is skipped. A velocity set in a callback therefore replaces the bounce of that step.
//
// Layers: a fixture's category is its collider object's layer; two fixtures touch when the matrix lets their layers.
// A moving body (dynamic or kinematic) picks up a change of its own object's `layer` before the next step; any
// other layer change (a static collider, a child collider on another object) takes effect when the collider is
// enabled again or at Rigidbody2D::RefreshLayer / Collider2D::RefreshLayer.
//
// Ball motion: a dynamic body on one of the ball layers (SetBallLayers) whose only solid collider is a circle is a
// ball. With BallMotion::Swept (the default) balls leave Box2D's step and move by the engine's swept-circle
// integrator (SweptBallIntegrator.h) against every collider their layer meets, in the same step, with the same
// callbacks; they never meet each other or other balls' solid circles, whatever the matrix says, and meet every
// other collider as an immovable one. A ball's triggers (a child area on its body) stay in Box2D. BallMotion::Box2D
// keeps balls in Box2D's step (every moving body one of its bodies). A body becomes a ball or stops being one at
// the start of a step; one with a MovePosition pending is not one for that step.
#include "engine/core/Math.h"
#include "engine/core/System.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class b2World;
struct b2BodyDef;
struct b2FixtureDef;

namespace engine
{

class Collider2D;
class Component;
class ContactRecorder;
class LayerContactFilter;
class GameObject;
class PhysicsObjectLink;
class Rigidbody2D;
class SweptBallIntegrator;
class World;

enum class BallMotion
{
    Swept, // the engine's integrator: cost grows with the number of balls
    Box2D, // Box2D's own step, ball-ball pairs and time-of-impact pass included
};

class Physics2D : public System
{
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // Joins `world` as its physics system (one per World) until destroyed. Destroy it before the World.
    explicit Physics2D(World& world);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The latest Physics2D made and not yet destroyed; nullptr when there is none.
    static Physics2D* Current();
    // The physics of `world`, or nullptr.
    static Physics2D* For(const World& world);
    World& world() const { return m_scene; }

    // Named layers of the current physics (defaults when there is none): 0 "Default", 8 "Ball", 9 "CANNON".
    // NameToLayer gives -1 for an unknown name; LayerToName gives "" for an unnamed or invalid index.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // Mask of the named layers (unknown names are left out), for the queries.
    static uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
    // Collision matrix, symmetric; every pair collides by default. Existing fixtures are refiltered at once.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Layers whose bodies may be balls (see "Ball motion"), of the current physics; none by default.
    static void SetBallLayers(uint32_t layerMask);
    // How balls move, for every Physics2D from the next step on (an engine setting, Swept by default).
    static void SetBallMotion(BallMotion motion);
    static BallMotion ballMotion();

    // The collider under a world point among the layers in layerMask, triggers included. With several, the one
    // with the lowest transform z (nearest the camera), then the one enabled first. nullptr when none.
    Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers) const;
    // Every collider under the point, in the order OverlapPoint ranks them.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = kAllLayers) const;

    // One step of dt seconds: pending MovePosition targets, the Box2D step, moving bodies copied to their
    // transforms, then the contacts of the step delivered.
    void FixedStep(float dt) override;

    // True while Box2D is inside its step (bodies must not change then). Never true in a component callback.
    bool locked() const;
    // Bodies in the simulation that move (dynamic or kinematic, enabled).
    size_t movingBodyCount() const { return m_moving.size(); }
    // Proxies in the swept motion's tree (see SweptBallIntegrator): none outlives the collider or ball it stands for.
    int sweptTreeProxyCount() const;
    // Box2D bodies, enabled or not (own static bodies of colliders included).
    int bodyCount() const;
    // Every body in the simulation as a plain Box2D world would hold it (the fixtures' shapes are valid during the
    // call only), for tools that build such a world to measure the engine against (bench/). Each filter's
    // categoryBits holds its layer number.
    void ForEachBodyAsBox2D(const std::function<void(const b2BodyDef&, const std::vector<b2FixtureDef>&)>& visit) const;
    // The Box2D world underneath, for tools that measure the engine against bare Box2D (bench/); game code
    // never touches it. Each fixture's filter categoryBits holds its layer number, not a bit.
    b2World& nativeWorld() const { return *m_world; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class PhysicsObjectLink;

    // Each physics component joins the link of its object, which listens to that object's transform.
    PhysicsObjectLink* Join(GameObject& o);
    void Leave(PhysicsObjectLink* link);
    void AddMoving(Rigidbody2D* rb);
    void RemoveMoving(Rigidbody2D* rb);
    void AddPendingMove(Rigidbody2D* rb);
    void RemovePendingMove(Rigidbody2D* rb);
    // A collider going away in the middle of a dispatch drops out of the contacts still to be delivered.
    void ForgetPendingContacts(const Collider2D* c);
    // Takes a proxy out of the swept motion's tree; puts a still collider's in, as Box2D does when it is made.
    void DropTreeProxy(int& proxy);
    void AddTreeProxy(Collider2D& c);
    uint64_t NextColliderSerial() { return ++m_colliderSerial; }
    b2World& b2() const { return *m_world; }

    void SetLayerNameImpl(int layer, std::string name);
    void IgnoreLayerCollisionImpl(int layerA, int layerB, bool ignore);
    void QueryPoint(Vector2 point, uint32_t layerMask) const;
    static bool RanksBefore(const Collider2D* a, const Collider2D* b);
    // Moves bodies into or out of the swept ball motion as their type, layer and colliders now say.
    void ClassifyBall(Rigidbody2D* rb);
    void DispatchContacts();
    void DeliverToSide(size_t record, bool sideA);

    World& m_scene;
    std::array<std::string, kLayerCount> m_layerNames;
    std::array<uint32_t, kLayerCount> m_collisionMasks; // bit b of [a]: layer a touches layer b
    // Box2D keeps pointers to the listener and the filter: they are declared first so they outlive it.
    std::unique_ptr<ContactRecorder> m_recorder;
    std::unique_ptr<LayerContactFilter> m_filter;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<SweptBallIntegrator> m_integrator;
    uint32_t m_ballLayers = 0;
    std::vector<Rigidbody2D*> m_moving;
    std::vector<Rigidbody2D*> m_pendingMoves;
    std::unordered_map<const GameObject*, std::unique_ptr<PhysicsObjectLink>> m_links;
    std::vector<Component*> m_deliverScratch;     // receivers of one side, reused by every dispatch
    mutable std::vector<Collider2D*> m_queryHits; // reused by the point queries
    size_t m_dispatchIndex = 0;
    bool m_dispatching = false;
    uint64_t m_colliderSerial = 0;
};

} // namespace engine
