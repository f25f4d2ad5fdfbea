/*
 * Keeps one Box2D fixture in step with a component's enabled state, transform, layer and settings.
 * Enabling goes through Attach, which finds the body and then either rebuilds the fixture or
 * catches an existing one up; later moves and size changes rewrite the shape in place. m_rigidbody
 * and m_ownBody tell which body holds the fixture, while m_applied and m_appliedLayer remember
 * what was last written, for comparison. Teardown undoes all of it, and Detach merely clears the
 * pointers.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsObjectLink.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Placements closer than this are the same: recomputing through the parents does not give exact equality.
constexpr float kPlacementTolerance = 1e-5f;

bool Near(float a, float b)
{
    return std::fabs(a - b) <= kPlacementTolerance;
}
} // namespace

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), m_isTrigger(other.m_isTrigger), m_offset(other.m_offset)
{}

Collider2D::~Collider2D()
{
    Teardown();
}

void Collider2D::SetIsTrigger(bool trigger)
{
    m_isTrigger = trigger;
    if (m_fixture)
        m_fixture->SetSensor(trigger);
}

void Collider2D::SetOffset(Vector2 offset)
{
    m_offset = offset;
    Reshape();
}

bool Collider2D::simulated() const
{
    // A swept ball counts as simulated even when its Box2D body is switched off.
    return m_fixture && isActiveAndEnabled() &&
           (m_fixture->GetBody()->IsEnabled() || (m_rigidbody && m_rigidbody->m_swept));
}

bool Collider2D::OverlapPoint(Vector2 point) const
{
    if (!simulated())
        return false;
    if (m_rigidbody && m_rigidbody->m_swept)
    {
        // The Box2D body of a swept ball is not kept where the ball is.
        b2Transform xf({m_rigidbody->m_sweptPosition.x, m_rigidbody->m_sweptPosition.y},
                       b2Rot(m_fixture->GetBody()->GetAngle()));
        return m_fixture->GetShape()->TestPoint(xf, {point.x, point.y});
    }
    return m_fixture->TestPoint({point.x, point.y});
}

Rigidbody2D* Collider2D::FindRigidbody() const
{
    return gameObject()->GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnEnable()
{
    Attach();
}

void Collider2D::Attach()
{
    if (m_physics == nullptr)
    {
        m_physics = Physics2D::For(world());
        if (m_physics == nullptr)
        {
            Log::Warning("physics: '{}' has a collider but its World has no Physics2D", gameObject()->name);
            return;
        }
    }
    if (m_link == nullptr)
    {
        m_link = m_physics->Join(*gameObject());
        m_link->colliders.push_back(this);
    }
    // Taken on every Attach, re-parenting included, so a collider enabled again ranks by its
    // latest attach among those of equal z.
    m_serial = m_physics->NextColliderSerial();
    Rigidbody2D* rb = FindRigidbody();
    // A Rigidbody2D that yields no body counts as absent, and the collider falls back to a static
    // body of its own.
    if (rb && rb->EnsureBody() == nullptr)
        rb = nullptr;
    // A Box2D fixture cannot change bodies, so a different Rigidbody2D means a new fixture.
    if (m_fixture == nullptr || m_rigidbody != rb)
    {
        Rebuild(rb);
        return;
    }
    // Back from a pause on the same body: catch up with what changed meanwhile.
    if (m_ownBody && !m_ownBody->IsEnabled())
    {
        // OnTransformMoved skips disabled colliders, so the static body may be out of place; move
        // it before it is switched on.
        Transform& t = gameObject()->transform();
        Vector3 wp = t.position();
        m_ownBody->SetTransform({wp.x, wp.y}, t.rotation() * Mathf::Deg2Rad);
        m_ownBody->SetEnabled(true);
        m_physics->AddTreeProxy(*this);
    }
    Placement p = ComputePlacement(rb);
    if (PlacementChanged(p))
        ReshapeWith(p);
    if (m_fixture->IsSensor() != m_isTrigger)
        m_fixture->SetSensor(m_isTrigger);
    RefreshLayer();
}

void Collider2D::Rebuild(Rigidbody2D* rb)
{
    // Has to come first: it reads the old m_ownBody and m_rigidbody to know what to destroy and
    // which list to leave.
    DropFixture();
    b2Body* target = nullptr;
    if (rb)
        target = rb->m_body;
    else
    {
        Transform& t = gameObject()->transform();
        Vector3 wp = t.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(wp.x, wp.y);
        def.angle = t.rotation() * Mathf::Deg2Rad;
        def.enabled = isActiveAndEnabled();
        m_ownBody = m_physics->b2().CreateBody(&def);
        target = m_ownBody;
    }
    Placement p = ComputePlacement(rb);
    int layer = gameObject()->layer;
    if (layer < 0 || layer >= Physics2D::kLayerCount)
    {
        Log::Warning("physics: '{}' is on layer {}, which does not exist; layer 0 is used", gameObject()->name, layer);
        layer = 0;
    }
    b2FixtureDef def;
    // No friction, full restitution and a zero threshold let even a slow touch bounce without
    // losing speed.
    def.friction = 0.f;
    def.restitution = 1.f;
    def.restitutionThreshold = 0.f;
    def.density = 1.f;
    def.isSensor = m_isTrigger;
    // The layer number itself, not a bit: layer 9 is stored as 9, and LayerContactFilter and the
    // point queries read it back that way.
    def.filter.categoryBits = static_cast<uint16_t>(layer);
    // The contact listener and the point query cast this back to a Collider2D.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_fixture = CreateFixture(*target, def, p);
    m_applied = p;
    // The object's own value, not the corrected one, so RefreshLayer does not repeat the warning
    // while a bad layer stays the same.
    m_appliedLayer = gameObject()->layer;
    m_rigidbody = rb;
    if (rb)
        rb->m_colliders.push_back(this);
    else
        m_physics->AddTreeProxy(*this);
}

void Collider2D::DropFixture()
{
    m_physics->DropTreeProxy(m_treeProxy);
    if (m_ownBody)
        m_physics->b2().DestroyBody(m_ownBody); // its fixture goes with it
    else if (m_fixture && m_rigidbody && m_rigidbody->m_body)
        m_rigidbody->m_body->DestroyFixture(m_fixture);
    m_ownBody = nullptr;
    m_fixture = nullptr;
    if (m_rigidbody)
    {
        if (m_rigidbody->m_sweptCircle == this)
            m_rigidbody->m_sweptCircle = nullptr; // the ball leaves the swept motion at the next step
        std::erase(m_rigidbody->m_colliders, this);
        m_rigidbody = nullptr;
    }
}

void Collider2D::OnDisable()
{
    if (m_fixture == nullptr)
        return;
    if (m_ownBody)
    {
        // The static body and its fixture are kept, so Attach can switch them on again without a
        // rebuild.
        m_physics->DropTreeProxy(m_treeProxy);
        m_ownBody->SetEnabled(false);
        return;
    }
    // The whole body is switched off with its object: the fixture waits on it.
    if (m_rigidbody && !m_rigidbody->gameObject()->activeInHierarchy())
        return;
    // Reached when the collider goes while its body's object stays active: the body must carry on
    // without this shape.
    DropFixture();
}

void Collider2D::OnDestroy()
{
    Teardown();
}

void Collider2D::Teardown()
{
    // Both OnDestroy and the destructor come here; m_physics is null after the first run or a
    // Detach, which makes a later one do nothing.
    if (m_physics == nullptr)
        return;
    // Only an object being freed now (a scene unloaded from a callback) must leave the pending contacts; a component
    // destroyed alone stays in memory until the end of the frame and is simply no longer simulated.
    if (gameObject() && gameObject()->destroyed())
        m_physics->ForgetPendingContacts(this);
    DropFixture();
    if (m_link)
    {
        // Leave frees the link only once it is empty, so this collider has to be off its list
        // beforehand.
        std::erase(m_link->colliders, this);
        m_physics->Leave(m_link);
        m_link = nullptr;
    }
    m_physics = nullptr;
}

void Collider2D::Detach()
{
    m_treeProxy = -1;
    m_fixture = nullptr;
    m_ownBody = nullptr;
    m_rigidbody = nullptr;
    m_physics = nullptr;
    m_link = nullptr;
}

void Collider2D::OnTransformMoved()
{
    if (m_fixture == nullptr || !isActiveAndEnabled())
        return; // placed again when enabled
    Rigidbody2D* rb = FindRigidbody();
    if (rb != m_rigidbody)
    {
        Attach(); // re-parented under another body
        return;
    }
    // Only a static body of its own is moved here; on a Rigidbody2D just the placement within that
    // body's frame is updated.
    if (m_ownBody)
    {
        Transform& t = gameObject()->transform();
        Vector3 wp = t.position();
        m_ownBody->SetTransform({wp.x, wp.y}, t.rotation() * Mathf::Deg2Rad);
    }
    Placement p = ComputePlacement(rb);
    if (PlacementChanged(p))
        ReshapeWith(p);
}

Collider2D::Placement Collider2D::ComputePlacement(const Rigidbody2D* rb) const
{
    const Transform& t = gameObject()->transform();
    const Transform& frame = rb ? rb->gameObject()->transform() : t;
    Placement p;
    Vector3 ls = t.lossyScale();
    p.scale = {std::fabs(ls.x), std::fabs(ls.y)};
    Vector3 center = t.TransformPoint(Vector3(m_offset));
    Vector3 origin = frame.position();
    float frameDegrees = frame.rotation();
    // Turns the world offset back into the frame. With the frame at 90 degrees and the centre 1
    // unit above its origin, dx is 0, dy is 1, c is 0 and s is -1, which gives the centre (1, 0).
    float r = -frameDegrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    float dx = center.x - origin.x, dy = center.y - origin.y;
    p.center = {dx * c - dy * s, dx * s + dy * c};
    p.angle = (t.rotation() - frameDegrees) * Mathf::Deg2Rad;
    return p;
}

bool Collider2D::PlacementChanged(const Placement& p) const
{
    // Compared with what was last written, not with the last call, so a slow drift adds up until
    // it causes a reshape.
    const Placement& a = m_applied;
    return !(Near(a.center.x, p.center.x) && Near(a.center.y, p.center.y) && Near(a.angle, p.angle) &&
             Near(a.scale.x, p.scale.x) && Near(a.scale.y, p.scale.y));
}

void Collider2D::Reshape()
{
    // Without a fixture the new setting just waits: Rebuild computes the placement afresh.
    if (m_fixture)
        ReshapeWith(ComputePlacement(m_rigidbody));
}

void Collider2D::ReshapeWith(const Placement& p)
{
    // In place rather than a new fixture: the contacts it has stay, so a growing trigger does not enter twice.
    WriteShape(*m_fixture->GetShape(), p);
    m_applied = p;
    b2Body* b = m_fixture->GetBody();
    // Mass follows from density and area, so a resized dynamic body needs it computed again.
    if (b->GetType() == b2_dynamicBody)
        b->ResetMassData();
    // Setting the body where it is refits the broad-phase boxes of its fixtures to the new shape.
    b->SetTransform(b->GetPosition(), b->GetAngle());
}

void Collider2D::RefreshLayer()
{
    if (m_fixture && gameObject()->layer != m_appliedLayer)
        ApplyFilter();
}

void Collider2D::ApplyFilter()
{
    int layer = gameObject()->layer;
    m_appliedLayer = layer;
    if (layer < 0 || layer >= Physics2D::kLayerCount)
    {
        Log::Warning("physics: '{}' is on layer {}, which does not exist; layer 0 is used", gameObject()->name, layer);
        layer = 0;
    }
    b2Filter f = m_fixture->GetFilterData();
    f.categoryBits = static_cast<uint16_t>(layer);
    // Box2D refilters the fixture here, so its existing contacts are judged again under the new
    // layer.
    m_fixture->SetFilterData(f);
}

} // namespace engine
