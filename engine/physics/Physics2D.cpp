/*
 * Owns the Box2D world belonging to one World and drives it in fixed steps. FixedStep refreshes
 * layers, decides which bodies move as swept balls, steers bodies that have a move target, steps
 * Box2D and then the swept motion, writes positions back to the transforms and finally delivers
 * the recorded contacts. Around that sit the layer names, the collision matrix, point queries
 * covering both kinds of motion, and the links between game objects and their physics components.
 * The layer functions act on the newest live system, taken from a shared registry, whereas For
 * looks up the system of a given World.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/PhysicsObjectLink.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SweptBallIntegrator.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine
{

namespace
{

// Live physics systems, oldest first.
std::vector<Physics2D*>& Registry()
{
    // Order matters: Current takes the last entry and For the first match.
    static std::vector<Physics2D*> all;
    return all;
}

const std::array<std::string, Physics2D::kLayerCount>& DefaultLayerNames()
{
    static const std::array<std::string, Physics2D::kLayerCount> names = [] {
        std::array<std::string, Physics2D::kLayerCount> n;
        n[0] = "Default";
        n[8] = "Ball";
        n[9] = "CANNON";
        return n;
    }();
    return names;
}

// Just under b2_maxTranslation (2 units per step).
constexpr float kMaxSweep = 1.9f;

// Shared by all systems, unlike m_ballLayers, which each system has for itself.
BallMotion g_ballMotion = BallMotion::Swept;

bool ValidLayer(int layer)
{
    return layer >= 0 && layer < Physics2D::kLayerCount;
}

// Collects the colliders whose shape holds the point, among the layers of the mask.
class PointQuery final : public b2QueryCallback
{
public:
    PointQuery(b2Vec2 point, uint32_t mask, std::vector<Collider2D*>& hits) : m_point(point), m_mask(mask), m_hits(hits)
    {}

    bool ReportFixture(b2Fixture* f) override
    {
        // The filter carries the layer number (LayerContactFilter).
        uint32_t layer = f->GetFilterData().categoryBits & 31u;
        if (((m_mask >> layer) & 1u) != 0 && f->TestPoint(m_point))
            if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
                m_hits.push_back(c);
        // True lets the query go on to the next fixture; false would end it at the first hit.
        return true;
    }

private:
    b2Vec2 m_point;
    uint32_t m_mask;
    std::vector<Collider2D*>& m_hits;
};

} // namespace

Physics2D::Physics2D(World& world) : m_scene(world)
{
    // Asked before this system enters the registry, or it would find itself.
    if (For(world))
        Log::Warning("physics: this World already has a Physics2D; bodies join the first one");
    m_layerNames = DefaultLayerNames();
    m_collisionMasks.fill(kAllLayers);
    m_recorder = std::make_unique<ContactRecorder>();
    // The filter refers to m_collisionMasks itself, so later changes to the matrix reach it
    // without being passed on.
    m_filter = std::make_unique<LayerContactFilter>(m_collisionMasks);
    m_world = std::make_unique<b2World>(b2Vec2(0.f, 0.f));
    m_world->SetAllowSleeping(false);
    // Box2D stores plain pointers to the listener and the filter, so both must outlive m_world.
    m_world->SetContactListener(m_recorder.get());
    m_world->SetContactFilter(m_filter.get());
    m_integrator = std::make_unique<SweptBallIntegrator>(*m_world, m_collisionMasks, *m_recorder);
    m_moving.reserve(512);
    m_pendingMoves.reserve(16);
    m_deliverScratch.reserve(16);
    Registry().push_back(this);
    m_scene.AddSystem(this);
}

Physics2D::~Physics2D()
{
    m_scene.RemoveSystem(this);
    // The components outlive this system (the World frees them later): cut them loose before the b2World goes.
    for (auto& entry : m_links)
        entry.second->DetachAll();
    m_links.clear();
    m_moving.clear();
    m_pendingMoves.clear();
    // Built on *m_world, so it goes before the world does.
    m_integrator.reset();
    m_world.reset();
    std::erase(Registry(), this);
}

Physics2D* Physics2D::Current()
{
    auto& all = Registry();
    return all.empty() ? nullptr : all.back();
}

Physics2D* Physics2D::For(const World& world)
{
    // Oldest first, so with two systems on one World the earlier one is used, as the constructor's
    // warning says.
    for (Physics2D* p : Registry())
        if (&p->m_scene == &world)
            return p;
    return nullptr;
}

int Physics2D::NameToLayer(std::string_view name)
{
    Physics2D* p = Current();
    // Works without any system too, on the default names.
    const auto& names = p ? p->m_layerNames : DefaultLayerNames();
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty())
        return -1;
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

std::string Physics2D::LayerToName(int layer)
{
    if (!ValidLayer(layer))
        return {};
    Physics2D* p = Current();
    return (p ? p->m_layerNames : DefaultLayerNames())[static_cast<size_t>(layer)];
}

void Physics2D::SetLayerName(int layer, std::string name)
{
    if (Physics2D* p = Current())
        p->SetLayerNameImpl(layer, std::move(name));
    else
        Log::Warning("physics: SetLayerName({}) with no Physics2D; ignored", layer);
}

void Physics2D::SetLayerNameImpl(int layer, std::string name)
{
    if (!ValidLayer(layer))
    {
        Log::Warning("physics: no layer {} (0 to {})", layer, kLayerCount - 1);
        return;
    }
    m_layerNames[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> layerNames)
{
    uint32_t mask = 0;
    // Unknown names add nothing. With the default names, Ball and CANNON are layers 8 and 9, so
    // the mask is 256 + 512 = 768.
    for (std::string_view n : layerNames)
        if (int layer = NameToLayer(n); layer >= 0)
            mask |= 1u << layer;
    return mask;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (Physics2D* p = Current())
        p->IgnoreLayerCollisionImpl(layerA, layerB, ignore);
    else
        Log::Warning("physics: IgnoreLayerCollision({}, {}) with no Physics2D; ignored", layerA, layerB);
}

void Physics2D::IgnoreLayerCollisionImpl(int layerA, int layerB, bool ignore)
{
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
    {
        Log::Warning("physics: no layer pair {}, {} (0 to {})", layerA, layerB, kLayerCount - 1);
        return;
    }
    auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
    // Watching one row is enough to notice a change, since both rows are written together below.
    uint32_t before = m_collisionMasks[a];
    if (ignore)
    {
        // The matrix is kept symmetric because LayerContactFilter reads only the first fixture's
        // row, and either fixture may come first. For layers 8 and 9 this clears bit 9 of row 8
        // and bit 8 of row 9.
        m_collisionMasks[a] &= ~(1u << layerB);
        m_collisionMasks[b] &= ~(1u << layerA);
    }
    else
    {
        m_collisionMasks[a] |= 1u << layerB;
        m_collisionMasks[b] |= 1u << layerA;
    }
    if (before == m_collisionMasks[a])
        return;
    // Existing contacts of those layers are re-judged, and pairs that now may touch are looked for, next step.
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        {
            int layer = f->GetFilterData().categoryBits;
            if (layer == layerA || layer == layerB)
                f->Refilter();
        }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB)
{
    // A layer that does not exist, or a missing system, is reported as not ignored.
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
        return false;
    Physics2D* p = Current();
    if (p == nullptr)
        return false;
    // A set bit means the layers touch, so ignored is the clear bit.
    return ((p->m_collisionMasks[static_cast<size_t>(layerA)] >> layerB) & 1u) == 0;
}

void Physics2D::QueryPoint(Vector2 point, uint32_t layerMask) const
{
    // One buffer serves every point query of this system, so its contents last only until the next
    // one.
    m_queryHits.clear();
    PointQuery q({point.x, point.y}, layerMask, m_queryHits);
    b2AABB box;
    // The small box merely picks candidates from the broad phase; PointQuery then tests the exact
    // point against each shape.
    box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
    m_world->QueryAABB(&q, box);
    // Balls are not in Box2D's broad phase.
    for (Rigidbody2D* rb : m_moving)
        if (rb->m_swept)
            for (Collider2D* c : rb->m_colliders)
                if (c->m_fixture && ((layerMask >> (c->m_fixture->GetFilterData().categoryBits & 31u)) & 1u) != 0 &&
                    c->OverlapPoint(point))
                    m_queryHits.push_back(c);
}

void Physics2D::SetBallLayers(uint32_t layerMask)
{
    if (Physics2D* p = Current())
        p->m_ballLayers = layerMask;
    else
        Log::Warning("physics: SetBallLayers with no Physics2D; ignored");
}

void Physics2D::SetBallMotion(BallMotion motion)
{
    // Felt from the next FixedStep on, when ClassifyBall judges the moving bodies again.
    g_ballMotion = motion;
}

BallMotion Physics2D::ballMotion()
{
    return g_ballMotion;
}

void Physics2D::ClassifyBall(Rigidbody2D* rb)
{
    Collider2D* circle = nullptr;
    // A body with a move target stays with Box2D, because FixedStep carries out the move by
    // setting that body's velocity. Both the object's layer and, below, the circle's own layer
    // must be in the ball mask.
    bool eligible = g_ballMotion == BallMotion::Swept && rb->m_type == RigidbodyType2D::Dynamic &&
                    !rb->m_hasMoveTarget && ((m_ballLayers >> (rb->gameObject()->layer & 31)) & 1u) != 0;
    if (eligible)
        for (Collider2D* c : rb->m_colliders)
        {
            // Triggers do not count, so a ball may carry trigger areas and still be swept.
            if (c->m_fixture == nullptr || c->m_fixture->IsSensor())
                continue;
            if (circle == nullptr && c->m_fixture->GetShape()->GetType() == b2Shape::e_circle &&
                ((m_ballLayers >> (c->m_fixture->GetFilterData().categoryBits & 31u)) & 1u) != 0)
                circle = c;
            else
                eligible = false; // a second solid collider, or a shape that is no circle
        }
    // Leaving comes before entering, so a ball whose circle was replaced can start again on the
    // new one within the same call.
    if (!eligible || circle == nullptr || (rb->m_swept && rb->m_sweptCircle != circle))
        rb->LeaveSwept();
    if (eligible && circle != nullptr && !rb->m_swept)
        rb->EnterSwept(circle);
}

bool Physics2D::RanksBefore(const Collider2D* a, const Collider2D* b)
{
    // Lower z ranks first, and the serial settles ties: z -1 comes before z 0, and of two
    // colliders at z 0 the one attached earlier comes first.
    float za = a->transform().position().z, zb = b->transform().position().z;
    return za != zb ? za < zb : a->m_serial < b->m_serial;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) const
{
    QueryPoint(point, layerMask);
    Collider2D* best = nullptr;
    // One pass finds the same collider that would head the sorted list of OverlapPointAll, without
    // sorting.
    for (Collider2D* c : m_queryHits)
        if (best == nullptr || RanksBefore(c, best))
            best = c;
    return best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) const
{
    QueryPoint(point, layerMask);
    // A copy, because the next query clears m_queryHits.
    std::vector<Collider2D*> out = m_queryHits;
    std::sort(out.begin(), out.end(), &Physics2D::RanksBefore);
    return out;
}

bool Physics2D::locked() const
{
    return m_world->IsLocked();
}

void Physics2D::ForEachBodyAsBox2D(
    const std::function<void(const b2BodyDef&, const std::vector<b2FixtureDef>&)>& visit) const
{
    std::vector<b2FixtureDef> fixtures;
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
    {
        // Null for a collider's own static body, whose definition leaves the user data unset.
        const auto* rb = reinterpret_cast<const Rigidbody2D*>(b->GetUserData().pointer);
        const bool swept = rb && rb->m_swept;
        if (!b->IsEnabled() && !swept)
            continue;
        b2BodyDef bd;
        bd.type = b->GetType();
        // While a ball is swept, its position and velocity live in the Rigidbody2D, not in the
        // Box2D body.
        bd.position = swept ? b2Vec2(rb->m_sweptPosition.x, rb->m_sweptPosition.y) : b->GetPosition();
        bd.angle = b->GetAngle();
        bd.linearVelocity = swept ? b2Vec2(rb->m_sweptVelocity.x, rb->m_sweptVelocity.y) : b->GetLinearVelocity();
        bd.fixedRotation = b->IsFixedRotation();
        bd.bullet = b->IsBullet();
        bd.allowSleep = false;
        fixtures.clear();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        {
            b2FixtureDef& fd = fixtures.emplace_back();
            // The shape still belongs to the fixture, and the vector is reused for the next body,
            // so a visitor must copy whatever it wants to keep.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
        }
        visit(bd, fixtures);
    }
}

int Physics2D::bodyCount() const
{
    return m_world->GetBodyCount();
}

PhysicsObjectLink* Physics2D::Join(GameObject& o)
{
    // A new object gets an empty slot, filled just below; a known one gets back the link it
    // already has.
    std::unique_ptr<PhysicsObjectLink>& slot = m_links[&o];
    if (!slot)
        slot = std::make_unique<PhysicsObjectLink>(o);
    return slot.get();
}

void Physics2D::Leave(PhysicsObjectLink* link)
{
    // This destroys the link, so the caller has to forget its pointer, as Collider2D::Teardown
    // does.
    if (link && link->empty())
        m_links.erase(&link->gameObject());
}

void Physics2D::AddMoving(Rigidbody2D* rb)
{
    if (rb->m_movingIndex >= 0)
        return;
    // Each body knows its own slot, which lets RemoveMoving work without a search.
    rb->m_movingIndex = static_cast<int>(m_moving.size());
    m_moving.push_back(rb);
}

void Physics2D::RemoveMoving(Rigidbody2D* rb)
{
    if (rb->m_movingIndex < 0)
        return;
    // Out of the swept motion's tree with it, as Box2D takes a switched-off body's proxies out of its own.
    for (Collider2D* c : rb->m_colliders)
        DropTreeProxy(c->m_treeProxy);
    DropTreeProxy(rb->m_sweptProxy);
    auto i = static_cast<size_t>(rb->m_movingIndex);
    // The last body fills the gap, so order is not kept: removing A from A, B, C leaves C, B, with
    // C's index now 0.
    Rigidbody2D* last = m_moving.back();
    m_moving[i] = last;
    last->m_movingIndex = static_cast<int>(i);
    m_moving.pop_back();
    // Set last: when rb is itself the last entry, the lines above have just written its old index
    // back.
    rb->m_movingIndex = -1;
}

void Physics2D::AddPendingMove(Rigidbody2D* rb)
{
    // One entry per body, however many moves are requested before the step.
    if (std::find(m_pendingMoves.begin(), m_pendingMoves.end(), rb) == m_pendingMoves.end())
        m_pendingMoves.push_back(rb);
}

void Physics2D::RemovePendingMove(Rigidbody2D* rb)
{
    std::erase(m_pendingMoves, rb);
}

void Physics2D::ForgetPendingContacts(const Collider2D* c)
{
    // Outside a dispatch there is nothing left to blank, as DispatchContacts empties the list when
    // it ends.
    if (!m_dispatching)
        return;
    auto& records = m_recorder->records();
    // Begins with the record now being delivered, because its other side or further receivers may
    // still read the pointer.
    for (size_t i = m_dispatchIndex; i < records.size(); ++i)
    {
        if (records[i].a == c)
            records[i].a = nullptr;
        if (records[i].b == c)
            records[i].b = nullptr;
    }
}

int Physics2D::sweptTreeProxyCount() const
{
    return m_integrator ? m_integrator->proxyCount() : 0;
}

void Physics2D::AddTreeProxy(Collider2D& c)
{
    if (m_integrator)
        m_integrator->AddShape(c);
}

void Physics2D::DropTreeProxy(int& proxy)
{
    if (proxy >= 0 && m_integrator)
        m_integrator->DropProxy(proxy);
    // Written through the reference, so the owner's number is reset as well and dropping it twice
    // does no harm.
    proxy = -1;
}

void Physics2D::FixedStep(float dt)
{
    // A moving body follows its object's layer; the compare costs next to nothing beside the step.
    for (size_t i = 0; i < m_moving.size(); ++i)
    {
        Rigidbody2D* rb = m_moving[i];
        if (rb->gameObject()->layer != rb->m_appliedLayer)
            rb->RefreshLayer();
        // Judged anew before each step, since colliders, layers, move targets and the motion
        // setting may have changed since the last one.
        ClassifyBall(rb);
    }

    for (Rigidbody2D* rb : m_pendingMoves)
    {
        b2Vec2 target{rb->m_moveTarget.x, rb->m_moveTarget.y};
        // Lengths are compared squared: a move of 3 units gives 9, above 3.61, and jumps. A move
        // of 0.5 units with dt 0.02 gets a velocity of 25 and reaches its target within this step.
        b2Vec2 delta = target - rb->m_body->GetPosition();
        // Box2D caps a body's travel per step; a longer move is a jump.
        if (delta.LengthSquared() > kMaxSweep * kMaxSweep)
        {
            rb->m_body->SetTransform(target, rb->m_body->GetAngle());
            rb->m_body->SetLinearVelocity({0.f, 0.f});
        }
        else
            rb->m_body->SetLinearVelocity({delta.x / dt, delta.y / dt});
    }

    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    m_integrator->Step(m_moving, dt);

    for (Rigidbody2D* rb : m_pendingMoves)
    {
        // The velocity set above served only to reach the target, so the body gets its earlier one
        // back.
        const Vector2& v = rb->m_velocityBeforeMove;
        rb->m_body->SetLinearVelocity({v.x, v.y});
        rb->m_hasMoveTarget = false;
    }
    m_pendingMoves.clear();

    // Transforms are written before any contact is delivered, so callbacks see objects where the
    // step left them.
    for (Rigidbody2D* rb : m_moving)
    {
        Vector2 p =
            rb->m_swept ? rb->m_sweptPosition : Vector2{rb->m_body->GetPosition().x, rb->m_body->GetPosition().y};
        // Depth and rotation come from the Rigidbody2D; only x and y are results of the step.
        rb->gameObject()->transform().SetFromPhysics({p.x, p.y, rb->m_worldZ}, rb->m_worldRotation);
    }

    // Comes last, once both motions are finished, because callbacks may destroy, disable or move
    // anything.
    DispatchContacts();
}

void Physics2D::DispatchContacts()
{
    auto& records = m_recorder->records();
    if (records.empty())
        return;
    // Lets ForgetPendingContacts blank records from here until the loop ends.
    m_dispatching = true;
    // By index and re-read after every callback: a callback may blank entries (ForgetPendingContacts).
    for (m_dispatchIndex = 0; m_dispatchIndex < records.size(); ++m_dispatchIndex)
    {
        // Each contact is told twice, first to side a and then to side b, each seeing the other as
        // the one it touched.
        DeliverToSide(m_dispatchIndex, true);
        DeliverToSide(m_dispatchIndex, false);
    }
    m_dispatching = false;
    m_dispatchIndex = 0;
    m_recorder->Clear();
}

void Physics2D::DeliverToSide(size_t index, bool sideA)
{
    auto& records = m_recorder->records();
    // Looked up in the record on each use rather than kept, since a callback can blank either
    // side.
    auto own = [&]() { return sideA ? records[index].a : records[index].b; };
    auto other = [&]() { return sideA ? records[index].b : records[index].a; };
    Collider2D* mine = own();
    // Only the receiving side has to be simulated: if a callback on side a disables its own
    // collider, side b still hears of the contact.
    if (mine == nullptr || other() == nullptr || !mine->simulated())
        return;

    // The receivers are fixed before the first call: callbacks may add or remove components.
    m_deliverScratch.clear();
    GameObject* first = mine->gameObject();
    for (const auto& c : first->components())
        m_deliverScratch.push_back(c.get());
    // A collider on a child object also reports to the object of its body. When both are the same
    // object this is skipped, or its components would be called twice.
    if (Rigidbody2D* rb = mine->attachedRigidbody(); rb && rb->gameObject() != first)
        for (const auto& c : rb->gameObject()->components())
            m_deliverScratch.push_back(c.get());

    for (size_t i = 0; i < m_deliverScratch.size(); ++i)
    {
        mine = own();
        Collider2D* theirs = other();
        // Checked again for each receiver, because the previous one may have destroyed or disabled
        // this collider.
        if (mine == nullptr || theirs == nullptr || !mine->simulated())
            return;
        Component* receiver = m_deliverScratch[i];
        // A component destroyed by an earlier callback stays in memory until the end of the frame,
        // so it can still be asked.
        if (receiver->destroyed() || !receiver->gameObject()->activeInHierarchy())
            continue;
        const ContactRecord& r = records[index];
        if (r.trigger)
        {
            receiver->OnTriggerEnter2D(theirs);
            continue;
        }
        Collision2D col;
        col.collider = theirs;
        col.gameObject = theirs->gameObject();
        col.otherCollider = mine;
        col.rigidbody = theirs->attachedRigidbody();
        col.point = r.point;
        if (sideA)
        {
            // With a moving at (3, 0) towards a resting b on its right, the recorded normal is (1,
            // 0). Side a receives velocity (-3, 0) and normal (-1, 0); side b receives (3, 0) and
            // (1, 0).
            col.relativeVelocity = r.velocityB - r.velocityA;
            col.normal = -r.normal;
        }
        else
        {
            col.relativeVelocity = r.velocityA - r.velocityB;
            col.normal = r.normal;
        }
        receiver->OnCollisionEnter2D(col);
    }
}

} // namespace engine
