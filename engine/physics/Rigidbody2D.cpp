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

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other), m_type(other.m_type), m_bullet(other.m_bullet), m_velocity(other.velocity())
{}

Rigidbody2D::~Rigidbody2D()
{
    Teardown();
}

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
    for (size_t i = 0; i < o.components().size(); ++i)
        if (auto* c = dynamic_cast<Collider2D*>(o.components()[i].get()))
            if (!c->destroyed() && c->m_fixture && c->m_rigidbody != this && c->FindRigidbody() == this)
                c->Rebuild(this);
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

void Rigidbody2D::Teardown()
{
    if (m_physics == nullptr)
        return;
    if (m_body)
    {
        m_physics->RemoveMoving(this);
        if (m_hasMoveTarget)
            m_physics->RemovePendingMove(this);
        m_hasMoveTarget = false;
        // The fixtures go with the body; colliders that stay in play look for another body.
        std::vector<Collider2D*> orphans;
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
    const b2Vec2& v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v)
{
    m_velocity = v;
    if (m_hasMoveTarget)
        m_velocityBeforeMove = v;
    if (m_body)
        m_body->SetLinearVelocity({v.x, v.y});
}

Vector2 Rigidbody2D::position() const
{
    if (m_body == nullptr)
        return gameObject() ? gameObject()->transform().position().xy() : Vector2{};
    const b2Vec2& p = m_body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::MovePosition(Vector2 p)
{
    if (m_body == nullptr || !m_body->IsEnabled() || m_type == RigidbodyType2D::Static)
    {
        Transform& t = gameObject()->transform();
        t.SetPosition({p.x, p.y, t.position().z});
        return;
    }
    m_moveTarget = p;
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
    return m_body && m_body->IsEnabled();
}

void Rigidbody2D::OnTransformMoved()
{
    if (m_body && m_body->IsEnabled())
        SyncFromTransform();
}

void Rigidbody2D::SyncFromTransform()
{
    Transform& t = gameObject()->transform();
    Vector3 wp = t.position();
    m_worldZ = wp.z;
    m_worldRotation = t.rotation();
    m_body->SetTransform({wp.x, wp.y}, m_worldRotation * Mathf::Deg2Rad);
}

void Rigidbody2D::UpdateMovingMembership()
{
    if (m_physics == nullptr)
        return;
    if (m_body && m_body->IsEnabled() && m_type != RigidbodyType2D::Static)
        m_physics->AddMoving(this);
    else
        m_physics->RemoveMoving(this);
}

} // namespace engine
