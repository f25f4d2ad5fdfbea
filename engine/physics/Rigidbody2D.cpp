/*
 * Keeps a Box2D body in line with its component, its transform and the swept ball motion.
 * EnsureBody makes the body on first need, joins the object's link and takes over colliders below;
 * Teardown undoes that, handing live colliders on, while Detach merely forgets pointers. Position
 * and velocity live in one of two places: the Box2D body, or the m_swept fields between EnterSwept
 * and LeaveSwept, when the Box2D body is switched off. Code that changes the body's type or
 * enabled state therefore calls LeaveSwept first.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsObjectLink.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine
{

namespace
{
b2BodyType ToBox2D(RigidbodyType2D t)
{
    switch (t)
    {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        break;
    }
    return b2_staticBody;
}
} // namespace

Rigidbody2D::Rigidbody2D(RigidbodyType2D type) : m_type(type) {}

// Takes velocity() and not m_velocity, so a copy of a moving body starts with its present speed
// instead of the last one set from code. Body, link and collider list keep their empty defaults.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other), m_type(other.m_type), m_bullet(other.m_bullet), m_velocity(other.velocity())
{}

Rigidbody2D::~Rigidbody2D()
{
    Teardown();
}

// Returns the existing body or makes one from the transform and the stored settings. The result is
// nullptr when the World has no physics or another Rigidbody2D already holds the object's link, so
// callers must check it.
b2Body* Rigidbody2D::EnsureBody()
{
    if (m_body)
        return m_body;
    if (m_physics == nullptr)
    {
        m_physics = Physics2D::For(world());
        if (m_physics == nullptr)
        {
            Log::Warning("physics: '{}' has a Rigidbody2D but its World has no Physics2D", gameObject()->name);
            return nullptr;
        }
    }
    if (m_link == nullptr)
    {
        PhysicsObjectLink* link = m_physics->Join(*gameObject());
        if (link->rigidbody && link->rigidbody != this)
        {
            Log::Warning("physics: '{}' has two Rigidbody2D; the second is ignored", gameObject()->name);
            // Join came before the conflict could be seen, so the link is given back here; m_link
            // stays null and a later call tries again.
            m_physics->Leave(link);
            return nullptr;
        }
        link->rigidbody = this;
        m_link = link;
    }
    Transform& t = gameObject()->transform();
    Vector3 wp = t.position();
    m_worldZ = wp.z;
    m_worldRotation = t.rotation();
    b2BodyDef def;
    def.type = ToBox2D(m_type);
    def.position.Set(wp.x, wp.y);
    def.angle = m_worldRotation * Mathf::Deg2Rad;
    def.linearVelocity.Set(m_velocity.x, m_velocity.y);
    def.fixedRotation = true;
    def.bullet = m_bullet;
    def.allowSleep = false;
    def.enabled = isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = m_physics->b2().CreateBody(&def);
    m_appliedLayer = gameObject()->layer;
    AdoptColliders(*gameObject());
    UpdateMovingMembership();
    return m_body;
}

void Rigidbody2D::AdoptColliders(GameObject& o)
{
    // Only colliders that already have a fixture are moved, and only if their own lookup now ends
    // at this body.
    for (size_t i = 0; i < o.components().size(); ++i)
        if (auto* c = dynamic_cast<Collider2D*>(o.components()[i].get()))
            if (!c->destroyed() && c->m_fixture && c->m_rigidbody != this && c->FindRigidbody() == this)
                c->Rebuild(this);
    // A child with its own Rigidbody2D ends the descent: what lies below it belongs to that body.
    for (GameObject* child : o.children())
        if (child->GetComponent<Rigidbody2D>() == nullptr)
            AdoptColliders(*child);
}

void Rigidbody2D::OnEnable()
{
    b2Body* body = EnsureBody();
    if (body == nullptr)
        return;
    if (!body->IsEnabled())
    {
        // A pooled object may have been moved while it was away.
        SyncFromTransform();
        body->SetEnabled(true);
    }
    RefreshLayer();
    UpdateMovingMembership();
}

void Rigidbody2D::OnDisable()
{
    if (m_body == nullptr)
        return;
    // Must come before SetEnabled(false): LeaveSwept switches the Box2D body on again, so in the
    // reverse order a disabled ball would stay in the simulation.
    LeaveSwept();
    m_body->SetEnabled(false);
    UpdateMovingMembership();
    if (m_hasMoveTarget)
    {
        m_hasMoveTarget = false;
        m_physics->RemovePendingMove(this);
    }
}

void Rigidbody2D::OnDestroy()
{
    Teardown();
}

// Reached from both OnDestroy and the destructor; the second call finds m_physics null and does
// nothing.
void Rigidbody2D::Teardown()
{
    if (m_physics == nullptr)
        return;
    if (m_body)
    {
        m_swept = false;
        m_sweptCircle = nullptr;
        ForgetSweptContacts();
        m_physics->RemoveMoving(this);
        if (m_hasMoveTarget)
            m_physics->RemovePendingMove(this);
        m_hasMoveTarget = false;
        // The fixtures go with the body; colliders that stay in play look for another body.
        std::vector<Collider2D*> orphans;
        // The list is emptied first and the fixture pointers cleared before DestroyBody frees the
        // fixtures. Attach runs only once m_body is null, so no collider can join the dying body.
        orphans.swap(m_colliders);
        for (Collider2D* c : orphans)
        {
            c->m_fixture = nullptr;
            c->m_rigidbody = nullptr;
        }
        m_physics->b2().DestroyBody(m_body);
        m_body = nullptr;
        for (Collider2D* c : orphans)
            if (!c->destroyed() && c->isActiveAndEnabled())
                c->Attach();
    }
    if (m_link)
    {
        if (m_link->rigidbody == this)
            m_link->rigidbody = nullptr;
        m_physics->Leave(m_link);
        m_link = nullptr;
    }
    m_physics = nullptr;
}

void Rigidbody2D::Detach()
{
    m_swept = false;
    m_sweptCircle = nullptr;
    // Needs m_physics to drop the tree proxy, so it runs before that pointer is cleared.
    ForgetSweptContacts();
    m_body = nullptr;
    m_colliders.clear();
    m_physics = nullptr;
    m_link = nullptr;
    m_movingIndex = -1;
    m_hasMoveTarget = false;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    if (type == m_type)
        return;
    m_type = type;
    if (m_body == nullptr)
        return;
    // Brings the ball's position and velocity back into the Box2D body while it still has its old
    // type; SetType then works on current values.
    LeaveSwept();
    m_body->SetType(ToBox2D(type));
    if (type == RigidbodyType2D::Static && m_hasMoveTarget)
    {
        m_hasMoveTarget = false;
        m_physics->RemovePendingMove(this);
    }
    UpdateMovingMembership();
}

void Rigidbody2D::SetBullet(bool bullet)
{
    m_bullet = bullet;
    if (m_body)
        m_body->SetBullet(bullet);
}

Vector2 Rigidbody2D::velocity() const
{
    if (m_body == nullptr)
        return m_velocity;
    if (m_swept)
        return m_sweptVelocity;
    const b2Vec2& v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v)
{
    m_velocity = v;
    // A pending move saved the earlier velocity; replacing it keeps that old value from outliving
    // this call.
    if (m_hasMoveTarget)
        m_velocityBeforeMove = v;
    if (m_swept)
        m_sweptVelocity = v;
    else if (m_body)
        m_body->SetLinearVelocity({v.x, v.y});
}

Vector2 Rigidbody2D::position() const
{
    if (m_body == nullptr)
        return gameObject() ? gameObject()->transform().position().xy() : Vector2{};
    if (m_swept)
        return m_sweptPosition;
    const b2Vec2& p = m_body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::MovePosition(Vector2 p)
{
    if (!simulated() || m_type == RigidbodyType2D::Static)
    {
        Transform& t = gameObject()->transform();
        t.SetPosition({p.x, p.y, t.position().z});
        return;
    }
    m_moveTarget = p;
    // A second call before the step only replaces the target: after (1, 0) and then (3, 0) the
    // body is queued once, with target (3, 0) and the velocity saved by the first call.
    if (!m_hasMoveTarget)
    {
        m_hasMoveTarget = true;
        m_velocityBeforeMove = velocity();
        m_physics->AddPendingMove(this);
    }
}

void Rigidbody2D::RefreshLayer()
{
    if (m_body == nullptr)
        return;
    m_appliedLayer = gameObject()->layer;
    for (Collider2D* c : m_colliders)
        c->RefreshLayer();
}

bool Rigidbody2D::simulated() const
{
    // A swept ball's body is disabled in Box2D, so IsEnabled alone would report it as out of the
    // simulation.
    return m_body && (m_swept || m_body->IsEnabled());
}

void Rigidbody2D::OnTransformMoved()
{
    // A switched-off body ignores the move; OnEnable reads the transform when it comes back.
    if (simulated())
        SyncFromTransform();
}

void Rigidbody2D::SyncFromTransform()
{
    Transform& t = gameObject()->transform();
    Vector3 wp = t.position();
    m_worldZ = wp.z;
    m_worldRotation = t.rotation();
    m_body->SetTransform({wp.x, wp.y}, m_worldRotation * Mathf::Deg2Rad);
    if (m_swept)
        m_sweptPosition = {wp.x, wp.y}; // its contacts are judged there as its next step begins
}

void Rigidbody2D::UpdateMovingMembership()
{
    if (m_physics == nullptr)
        return;
    if (simulated() && m_type != RigidbodyType2D::Static)
        m_physics->AddMoving(this);
    else
        m_physics->RemoveMoving(this);
}

} // namespace engine

namespace engine
{

// Safe to repeat: the proxy index returns to -1, which stands for none, and the next MoveBox makes
// a new proxy and box.
void Rigidbody2D::ForgetSweptContacts()
{
    m_touching.clear();
    m_sweptContacts.clear();
    m_sweptBoxSet = false;
    if (m_physics)
        m_physics->DropTreeProxy(m_sweptProxy);
    m_sweptProxy = -1;
}

void Rigidbody2D::EnterSwept(Collider2D* circle)
{
    const b2Vec2& p = m_body->GetPosition();
    const b2Vec2& v = m_body->GetLinearVelocity();
    m_sweptPosition = {p.x, p.y};
    m_sweptVelocity = {v.x, v.y};
    // What Box2D sees touching now stays touched: no second enter for it. Its contact list (newest first) is
    // carried over in its order, each contact ranked below the one before.
    ForgetSweptContacts();
    // Ranks count down from 1048576: the first contact gets 1048575, the next 1048574. Those the
    // integrator finds later get its pass number shifted by 24 bits, 16777216 for pass 1, and so
    // rank above all of these.
    uint64_t rank = 1u << 20;
    for (b2ContactEdge* ce = m_body->GetContactList(); ce; ce = ce->next)
    {
        bool mineIsA = ce->contact->GetFixtureA()->GetBody() == m_body;
        b2Fixture* mine = mineIsA ? ce->contact->GetFixtureA() : ce->contact->GetFixtureB();
        b2Fixture* other = mineIsA ? ce->contact->GetFixtureB() : ce->contact->GetFixtureA();
        auto* own = reinterpret_cast<Collider2D*>(mine->GetUserData().pointer);
        auto* c = reinterpret_cast<Collider2D*>(other->GetUserData().pointer);
        if (own == nullptr || c == nullptr)
            continue;
        if (ce->contact->IsTouching())
            m_touching.push_back({own, c, c->m_serial});
        // Solid contacts of the circle are kept even when not touching yet, since their order
        // decides ties between impacts. Triggers and the ball's own areas only go into m_touching.
        if (own == circle && !other->IsSensor())
        {
            const b2AABB& box = other->GetAABB(0);
            m_sweptContacts.push_back({c,
                                       c->m_serial,
                                       --rank,
                                       {box.lowerBound.x - b2_aabbExtension, box.lowerBound.y - b2_aabbExtension},
                                       {box.upperBound.x + b2_aabbExtension, box.upperBound.y + b2_aabbExtension}});
        }
    }
    m_swept = true;
    m_sweptCircle = circle;
    m_physics->DropTreeProxy(circle->m_treeProxy); // the ball's own proxy stands for its circle from now on
    // Last, because disabling the body destroys the Box2D contacts the loop above reads.
    m_body->SetEnabled(false);
}

void Rigidbody2D::LeaveSwept()
{
    if (!m_swept)
        return;
    m_swept = false;
    m_sweptCircle = nullptr;
    ForgetSweptContacts();
    // Placed before it is enabled, so that Box2D makes the fixtures' proxies where the ball is now
    // and not where it entered the swept motion. The angle was never swept and stays the body's
    // own.
    m_body->SetTransform({m_sweptPosition.x, m_sweptPosition.y}, m_body->GetAngle());
    m_body->SetLinearVelocity({m_sweptVelocity.x, m_sweptVelocity.y});
    m_body->SetEnabled(true);
}

} // namespace engine
