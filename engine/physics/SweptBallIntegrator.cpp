#include "engine/physics/SweptBallIntegrator.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine
{

namespace
{
// Box2D stops a time of impact this much inside the shapes' radii (b2TimeOfImpact's target separation).
constexpr float kImpactInset = 3.f * b2_linearSlop;
// How far from that target b2TimeOfImpact may stop.
constexpr float kImpactTolerance = 0.25f * b2_linearSlop;
// Impacts of one ball in one step before it stays where the last one left it (Box2D's sub-step limit).
constexpr int kMaxImpacts = b2_maxSubSteps;
bool BoxesOverlap(Vector2 aLower, Vector2 aUpper, Vector2 bLower, Vector2 bUpper)
{
    return aLower.x <= bUpper.x && bLower.x <= aUpper.x && aLower.y <= bUpper.y && bLower.y <= aUpper.y;
}

// Whether a shape's box comes within reach of the segment from p to p + d: a cheap test before the exact ones
// (with a margin, so that it never turns down what they would accept).
bool Near(const b2AABB& box, Vector2 p, Vector2 d, float reach)
{
    reach += 1e-3f;
    const Vector2 q = p + d;
    return box.lowerBound.x - reach <= std::max(p.x, q.x) && std::min(p.x, q.x) <= box.upperBound.x + reach &&
           box.lowerBound.y - reach <= std::max(p.y, q.y) && std::min(p.y, q.y) <= box.upperBound.y + reach;
}

b2Vec2 B2(Vector2 v)
{
    return {v.x, v.y};
}

Vector2 V2(b2Vec2 v)
{
    return {v.x, v.y};
}

float Dot(Vector2 a, Vector2 b)
{
    return a.x * b.x + a.y * b.y;
}

// Closest feature of a convex polygon to a local point, as b2CollidePolygonAndCircle finds it: the face of largest
// separation, or one of its corners when the point lies beyond the face's end. Its normal, a point of it (the
// face's middle or the corner: the manifold's local point) and the distance from the polygon's core (no radius).
struct PolygonFeature
{
    b2Vec2 normal;
    b2Vec2 point;
    float distance;
};

PolygonFeature ClosestFeature(const b2PolygonShape& poly, b2Vec2 c)
{
    int32 normalIndex = 0;
    float separation = -std::numeric_limits<float>::max();
    for (int32 i = 0; i < poly.m_count; ++i)
    {
        float s = b2Dot(poly.m_normals[i], c - poly.m_vertices[i]);
        if (s > separation)
        {
            separation = s;
            normalIndex = i;
        }
    }
    const b2Vec2 v1 = poly.m_vertices[normalIndex];
    const b2Vec2 v2 = poly.m_vertices[normalIndex + 1 < poly.m_count ? normalIndex + 1 : 0];
    PolygonFeature f{poly.m_normals[normalIndex], 0.5f * (v1 + v2), separation};
    if (separation < b2_epsilon)
        return f; // inside: the face
    const float u1 = b2Dot(c - v1, v2 - v1);
    const float u2 = b2Dot(c - v2, v1 - v2);
    if (u1 > 0.f && u2 > 0.f)
        return f;
    f.point = u1 <= 0.f ? v1 : v2;
    f.normal = c - f.point;
    f.distance = f.normal.Normalize();
    return f;
}

// Earliest t in [0, 1] at which p + t d comes within `reach` of the point q, moving closer.
bool SweepCircle(b2Vec2 q, b2Vec2 p, b2Vec2 d, float reach, float& t, b2Vec2& normal)
{
    b2Vec2 m = p - q;
    float b = b2Dot(m, d);
    float c = b2Dot(m, m) - reach * reach;
    if (b >= 0.f)
        return false; // not moving closer
    if (c <= 0.f)
    {
        t = 0.f;
        normal = m;
        normal.Normalize();
        return true;
    }
    float dd = b2Dot(d, d);
    float disc = b * b - dd * c;
    if (disc < 0.f)
        return false;
    float hit = (-b - std::sqrt(disc)) / dd;
    if (hit > 1.f)
        return false;
    t = std::max(hit, 0.f);
    normal = m + t * d;
    normal.Normalize();
    return true;
}
} // namespace

SweptBallIntegrator::SweptBallIntegrator(b2World& world, const std::array<uint32_t, 32>& masks,
                                         ContactRecorder& recorder)
    : m_world(world), m_masks(masks), m_recorder(recorder)
{
    m_candidates.reserve(64);
    m_touchingNow.reserve(64);
}

float SweptBallIntegrator::Separation(const b2Shape& shape, const b2Transform& xf, Vector2 p, Vector2& normal)
{
    if (shape.GetType() == b2Shape::e_circle)
    {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        b2Vec2 m = B2(p) - b2Mul(xf, circle.m_p);
        float len = m.Normalize();
        normal = len > b2_epsilon ? V2(m) : Vector2{0.f, 1.f};
        return len - circle.m_radius;
    }
    const auto& poly = static_cast<const b2PolygonShape&>(shape);
    const PolygonFeature f = ClosestFeature(poly, b2MulT(xf, B2(p)));
    normal = V2(b2Mul(xf.q, f.normal));
    return f.distance - poly.m_radius;
}

bool SweptBallIntegrator::Sweep(const b2Shape& shape, const b2Transform& xf, Vector2 p, Vector2 d, float reach,
                                float& t, Vector2& normal)
{
    b2Vec2 n;
    if (shape.GetType() == b2Shape::e_circle)
    {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        if (!SweepCircle(b2Mul(xf, circle.m_p), B2(p), B2(d), reach, t, n))
            return false;
        normal = V2(n);
        return true;
    }
    const auto& poly = static_cast<const b2PolygonShape&>(shape);
    b2Vec2 lp = b2MulT(xf, B2(p));
    b2Vec2 ld = b2MulT(xf.q, B2(d));
    if (const PolygonFeature f = ClosestFeature(poly, lp); f.distance < reach)
    {
        n = f.normal;
        if (b2Dot(n, ld) >= 0.f)
            return false; // within reach but leaving
        t = 0.f;
        normal = V2(b2Mul(xf.q, n));
        return true;
    }
    float best = 2.f;
    b2Vec2 bestNormal(0.f, 0.f);
    for (int32 i = 0; i < poly.m_count; ++i)
    {
        // The face moved out by reach...
        const b2Vec2& ni = poly.m_normals[i];
        float nd = b2Dot(ni, ld);
        if (nd < 0.f)
        {
            b2Vec2 v1 = poly.m_vertices[i];
            b2Vec2 v2 = poly.m_vertices[i + 1 < poly.m_count ? i + 1 : 0];
            float hit = (reach - b2Dot(ni, lp - v1)) / nd;
            if (hit >= 0.f && hit < best)
            {
                b2Vec2 e = v2 - v1;
                float u = b2Dot(lp + hit * ld - v1, e);
                if (u >= 0.f && u <= b2Dot(e, e))
                {
                    best = hit;
                    bestNormal = ni;
                }
            }
        }
        // ... and the rounded corner.
        float ct;
        b2Vec2 cn;
        if (SweepCircle(poly.m_vertices[i], lp, ld, reach, ct, cn) && ct < best)
        {
            best = ct;
            bestNormal = cn;
        }
    }
    if (best > 1.f)
        return false;
    t = best;
    normal = V2(b2Mul(xf.q, bestNormal));
    return true;
}

void SweptBallIntegrator::Step(const std::vector<Rigidbody2D*>& moving, float dt)
{
    // The tree holds what Box2D's would: every other moving body where Box2D left it...
    for (Rigidbody2D* rb : moving)
    {
        if (rb->m_swept || !rb->m_body->IsEnabled())
            continue;
        const b2Vec2 d = dt * rb->m_body->GetLinearVelocity();
        for (Collider2D* c : rb->m_colliders)
            if (c->m_fixture != nullptr)
                SyncProxy(*c, c->m_fixture->GetAABB(0), d);
    }
    for (Rigidbody2D* rb : moving)
    {
        if (!rb->m_swept)
            continue;
        Move(*rb, dt);
        // ... and the ball's own areas where it ended (its circle has the ball's proxy, see MoveBox).
        b2Transform xf;
        xf.Set(B2(rb->m_sweptPosition), rb->m_body->GetAngle());
        const b2Vec2 d = dt * B2(rb->m_sweptVelocity);
        for (Collider2D* c : rb->m_colliders)
        {
            if (c->m_fixture == nullptr || c == rb->m_sweptCircle)
                continue;
            b2AABB box;
            c->m_fixture->GetShape()->ComputeAABB(&box, xf, 0);
            SyncProxy(*c, box, d);
        }
    }
}

void SweptBallIntegrator::AddShape(Collider2D& c)
{
    if (c.m_fixture != nullptr && c.m_fixture->GetBody()->IsEnabled())
        SyncProxy(c, c.m_fixture->GetAABB(0), b2Vec2_zero);
}

void SweptBallIntegrator::SyncProxy(Collider2D& c, const b2AABB& box, b2Vec2 d)
{
    if (c.m_treeProxy < 0)
        c.m_treeProxy = NewProxy(box, &c);
    else
        m_tree.MoveProxy(c.m_treeProxy, box, d);
}

void SweptBallIntegrator::Gather(uint32_t mask, const b2AABB& box)
{
    // Balls' bodies are switched off in Box2D, so the broad phase holds no ball: only what balls may meet.
    struct Query final : b2QueryCallback
    {
        uint32_t mask;
        std::vector<Candidate>* out;
        bool ReportFixture(b2Fixture* f) override
        {
            if (((mask >> (f->GetFilterData().categoryBits & 31u)) & 1u) == 0)
                return true;
            if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
                out->push_back({f, c, f->IsSensor()});
            return true;
        }
    };
    m_candidates.clear();
    Query q;
    q.mask = mask;
    q.out = &m_candidates;
    m_world.QueryAABB(&q, box);
    m_touchingNow.assign(m_candidates.size(), 0);
}

void SweptBallIntegrator::FindNewContacts(Rigidbody2D& rb)
{
    // Box2D's search for new pairs after a proxy moved: every solid shape whose enlarged box meets the ball's gets
    // a contact. Only the shapes within the ball's reach this step are looked at: the ones beyond cannot be met
    // before the next step, which looks again (their contacts then rank as if made a little later). Contacts of
    // one search share a rank; the tree orders them (ListedBefore).
    ++m_passes;
    for (size_t k = 0; k < m_candidates.size(); ++k)
    {
        const Candidate& cand = m_candidates[k];
        if (cand.trigger || m_ranks[k] != 0)
            continue;
        const b2AABB& shapeBox = cand.fixture->GetAABB(0);
        const Vector2 margin{b2_aabbExtension, b2_aabbExtension};
        const Vector2 lower = V2(shapeBox.lowerBound) - margin;
        const Vector2 upper = V2(shapeBox.upperBound) + margin;
        if (!BoxesOverlap(lower, upper, rb.m_sweptBoxLower, rb.m_sweptBoxUpper))
            continue;
        SyncProxy(*cand.collider, shapeBox, b2Vec2_zero); // the shape's proxy, where the shape is now
        m_ranks[k] = m_passes << 24; // above the contacts a ball brings from Box2D (Rigidbody2D::EnterSwept)
        rb.m_sweptContacts.push_back({cand.collider, cand.collider->m_serial, m_ranks[k], lower, upper});
    }
}

void SweptBallIntegrator::MoveBox(Rigidbody2D& rb, Vector2 from, Vector2 to, float radius)
{
    // Box2D's proxy of a moving circle: the box of its path, enlarged by the margin and by four times the
    // displacement ahead, kept while it still holds the path and is not too large for it (b2DynamicTree::MoveProxy).
    b2AABB path;
    path.lowerBound.Set(std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius);
    path.upperBound.Set(std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius);
    if (rb.m_sweptProxy < 0)
        rb.m_sweptProxy = NewProxy(path, nullptr);
    else if (!m_tree.MoveProxy(rb.m_sweptProxy, path, B2(to - from)))
        return;
    const b2AABB& fat = m_tree.GetFatAABB(rb.m_sweptProxy);
    rb.m_sweptBoxLower = V2(fat.lowerBound);
    rb.m_sweptBoxUpper = V2(fat.upperBound);
    rb.m_sweptBoxSet = true;
    FindNewContacts(rb);
}

void SweptBallIntegrator::RankCandidates(const Rigidbody2D& rb)
{
    // Each candidate's rank in the ball's contact list (0: no contact yet).
    m_ranks.assign(m_candidates.size(), 0);
    for (const Rigidbody2D::SweptContact& listed : rb.m_sweptContacts)
        for (size_t k = 0; k < m_candidates.size(); ++k)
            if (m_candidates[k].collider == listed.collider && listed.serial == listed.collider->m_serial)
                m_ranks[k] = listed.rank;
}

bool SweptBallIntegrator::ListedBefore(const Collider2D* a, uint64_t rankA, const Collider2D* b, uint64_t rankB) const
{
    if (rankA != rankB)
        return rankA > rankB;
    if (a->m_treeProxy < 0 || b->m_treeProxy < 0)
        return false;
    // Made in the same search: listed in the order the tree yields the two shapes, the last one first. The tree is
    // asked about the two alone, around the gap between them.
    struct Pair
    {
        const b2DynamicTree* tree;
        const void* a;
        const void* b;
        const void* first = nullptr;
        bool QueryCallback(int32 proxy)
        {
            const void* shape = tree->GetUserData(proxy);
            if (shape != a && shape != b)
                return true;
            if (first != nullptr)
                return false;
            first = shape;
            return true;
        }
    };
    const b2AABB& ba = m_tree.GetFatAABB(a->m_treeProxy);
    const b2AABB& bb = m_tree.GetFatAABB(b->m_treeProxy);
    const b2Vec2 p = b2Max(ba.lowerBound, bb.lowerBound), q = b2Min(ba.upperBound, bb.upperBound);
    b2AABB gap;
    gap.lowerBound = b2Min(p, q) - b2Vec2(1e-4f, 1e-4f);
    gap.upperBound = b2Max(p, q) + b2Vec2(1e-4f, 1e-4f);
    Pair pair{&m_tree, a, b};
    m_tree.Query(&pair, gap);
    return pair.first == b;
}

void SweptBallIntegrator::SortContacts(size_t from)
{
    if (m_solve.size() >= from + 2)
        std::stable_sort(m_solve.begin() + static_cast<std::ptrdiff_t>(from), m_solve.end(),
                         [this](const SolverContact& a, const SolverContact& b) {
                             return ListedBefore(a.collider, a.rank, b.collider, b.rank);
                         });
}

bool SweptBallIntegrator::Known(const Rigidbody2D& rb, const Collider2D* own, const Collider2D* other)
{
    for (const Rigidbody2D::Touch& t : rb.m_touching)
        if (t.own == own && t.collider == other && t.serial == other->m_serial)
            return true;
    return false;
}

void SweptBallIntegrator::Touch(Rigidbody2D& rb, const Candidate& c, Vector2 centre, Vector2 normal, float radius,
                                Vector2 velocity)
{
    size_t k = static_cast<size_t>(&c - m_candidates.data());
    if (m_touchingNow[k] != 0)
        return; // touching already (since an earlier impact, or the step before)
    m_touchingNow[k] = 1;
    ContactRecord& r = m_recorder.records().emplace_back();
    r.a = rb.m_sweptCircle;
    r.b = c.collider;
    r.trigger = c.trigger;
    if (c.trigger)
        return;
    r.point = centre - normal * radius;
    r.normal = -normal; // from the ball towards the shape
    r.velocityA = velocity;
    r.velocityB = V2(c.fixture->GetBody()->GetLinearVelocity());
}

float SweptBallIntegrator::BoxTimeOfImpact(const b2Shape& shape, const b2Transform& xf, b2Vec2 from, b2Vec2 to,
                                           float radius)
{
    b2CircleShape ball;
    ball.m_radius = radius;
    b2TOIInput input;
    input.proxyA.Set(&shape, 0);
    input.proxyB.Set(&ball, 0);
    input.sweepA.localCenter.SetZero();
    input.sweepA.c0 = input.sweepA.c = xf.p;
    input.sweepA.a0 = input.sweepA.a = xf.q.GetAngle();
    input.sweepA.alpha0 = 0.f;
    input.sweepB.localCenter.SetZero();
    input.sweepB.c0 = from;
    input.sweepB.c = to;
    input.sweepB.a0 = input.sweepB.a = 0.f;
    input.sweepB.alpha0 = 0.f;
    input.tMax = 1.f;
    b2TOIOutput output;
    b2TimeOfImpact(&output, &input);
    return output.state == b2TOIOutput::e_touching ? output.t : -1.f;
}

// The contact solver below repeats Box2D's arithmetic step for step (a static shape, a ball of fixed rotation):
// its decisions sit on exact values (a time of impact stops the ball exactly where a push-out iteration more or
// less depends on the last bit of a separation), so a different order of the same operations would move balls
// apart by a few ten-thousandths at every bounce.

void SweptBallIntegrator::SolveVelocity(b2Vec2& v)
{
    // Box2D's velocity solver on the contacts of m_solve, in their order: restitution 1 from the velocity before
    // (no threshold), sequential impulses that never pull, Box2D's iterations.
    const float normalMass = m_invMass > 0.f ? 1.f / m_invMass : 0.f;
    for (SolverContact& sc : m_solve)
    {
        const float vRel = b2Dot(sc.normal, v);
        sc.bias = vRel < 0.f ? -vRel : 0.f;
        sc.impulse = 0.f;
    }
    for (int iteration = 0; iteration < Physics2D::kVelocityIterations; ++iteration)
        for (SolverContact& sc : m_solve)
        {
            const float vn = b2Dot(v, sc.normal);
            float lambda = -normalMass * (vn - sc.bias);
            const float newImpulse = b2Max(sc.impulse + lambda, 0.f);
            lambda = newImpulse - sc.impulse;
            sc.impulse = newImpulse;
            const b2Vec2 P = lambda * sc.normal;
            v += m_invMass * P;
        }
}

SweptBallIntegrator::SolverContact SweptBallIntegrator::Contact(const Candidate& k, b2Vec2 ball, float radius,
                                                                uint64_t rank)
{
    // The manifold Box2D's collide functions make for the ball at `ball`, in the shape's frame: the feature's
    // normal and a point of it (a face's middle, a corner, a circle's centre).
    SolverContact sc{};
    sc.rank = rank;
    sc.collider = k.collider;
    sc.xf = &k.fixture->GetBody()->GetTransform();
    const b2Shape& shape = *k.fixture->GetShape();
    sc.radiusA = shape.m_radius;
    if (shape.GetType() == b2Shape::e_circle)
    {
        sc.round = true;
        sc.localPoint = static_cast<const b2CircleShape&>(shape).m_p;
    }
    else
    {
        const PolygonFeature f = ClosestFeature(static_cast<const b2PolygonShape&>(shape), b2MulT(*sc.xf, ball));
        sc.localNormal = f.normal;
        sc.localPoint = f.point;
    }
    Measure(sc, ball, radius);
    return sc;
}

void SweptBallIntegrator::Measure(SolverContact& sc, b2Vec2 ball, float radius)
{
    // As Box2D's solvers measure a contact: a polygon's keeps the normal it was made with, two circles' is taken
    // between their centres again.
    if (sc.round)
    {
        const b2Vec2 pointA = b2Mul(*sc.xf, sc.localPoint);
        if (b2DistanceSquared(pointA, ball) > b2_epsilon * b2_epsilon)
        {
            sc.normal = ball - pointA;
            sc.normal.Normalize();
        }
        sc.separation = b2Dot(ball - pointA, sc.normal) - sc.radiusA - radius;
        return;
    }
    sc.normal = b2Mul(sc.xf->q, sc.localNormal);
    const b2Vec2 planePoint = b2Mul(*sc.xf, sc.localPoint);
    sc.separation = b2Dot(ball - planePoint, sc.normal) - sc.radiusA - radius;
}

b2Vec2 SweptBallIntegrator::PushOut(b2Vec2 ball, float radius)
{
    // Box2D's position correction at a time of impact: the ball is pushed out along each touching contact's normal
    // towards a linear slop of overlap, until none overlaps by more than one and a half; the normals are then the
    // ones the velocity solve takes.
    constexpr int kToiPositionIterations = 20;
    for (int iteration = 0; iteration < kToiPositionIterations; ++iteration)
    {
        float minSeparation = 0.f;
        for (SolverContact& sc : m_solve)
        {
            Measure(sc, ball, radius);
            minSeparation = b2Min(minSeparation, sc.separation);
            const float C = b2Clamp(b2_toiBaumgarte * (sc.separation + b2_linearSlop), -b2_maxLinearCorrection, 0.f);
            const float K = m_invMass;
            const float impulse = K > 0.f ? -C / K : 0.f;
            const b2Vec2 P = impulse * sc.normal;
            ball += m_invMass * P;
        }
        if (minSeparation >= -1.5f * b2_linearSlop)
            break;
    }
    for (SolverContact& sc : m_solve)
        if (sc.round)
            Measure(sc, ball, radius);
    return ball;
}

void SweptBallIntegrator::Move(Rigidbody2D& rb, float dt)
{
    Vector2 v = rb.m_sweptVelocity;
    // Box2D's cap on the travel of one step, which slows the body for good.
    Vector2 travel = v * dt;
    if (Dot(travel, travel) > b2_maxTranslationSquared)
    {
        v = v * (b2_maxTranslation / std::sqrt(Dot(travel, travel)));
        rb.m_sweptVelocity = v;
    }
    Collider2D* ball = rb.m_sweptCircle;
    if (ball == nullptr || ball->m_fixture == nullptr)
    {
        rb.m_sweptPosition = rb.m_sweptPosition + v * dt;
        rb.m_touching.clear();
        return;
    }
    const auto& circle = static_cast<const b2CircleShape&>(*ball->m_fixture->GetShape());
    const float radius = circle.m_radius;
    const b2Rot rot = rb.m_body->GetTransform().q;
    const Vector2 offset = V2(b2Mul(rot, circle.m_p));
    Vector2 c = rb.m_sweptPosition + offset;
    const uint32_t mask = m_masks[ball->m_fixture->GetFilterData().categoryBits & 31u];

    // Where the step begins, every contact is judged again, as Box2D's collide pass does before it solves: one that
    // has come within the radii (at the end of the last step, or because the ball was placed there) begins now and
    // is reported after this step, one that has parted ends. The ball's own triggers (an area on its body) and the
    // triggers it passes are judged only here, as Box2D judges sensors.
    m_nextTouching.clear();
    const b2Transform startXf(B2(c - offset), rot);
    for (Collider2D* own : rb.m_colliders)
    {
        if (own == ball || own->m_fixture == nullptr || !own->m_fixture->IsSensor())
            continue;
        const b2Shape& area = *own->m_fixture->GetShape();
        b2AABB areaBox;
        area.ComputeAABB(&areaBox, startXf, 0);
        Gather(m_masks[own->m_fixture->GetFilterData().categoryBits & 31u], areaBox);
        for (const Candidate& k : m_candidates)
        {
            if (!b2TestOverlap(&area, 0, k.fixture->GetShape(), 0, startXf, k.fixture->GetBody()->GetTransform()))
                continue;
            if (!Known(rb, own, k.collider))
            {
                ContactRecord& r = m_recorder.records().emplace_back();
                r.a = own;
                r.b = k.collider;
                r.trigger = true;
            }
            m_nextTouching.push_back({own, k.collider, k.collider->m_serial});
        }
    }
    const float reach = std::sqrt(Dot(v, v)) * dt + radius + b2_linearSlop;
    b2AABB box;
    box.lowerBound.Set(c.x - reach, c.y - reach);
    box.upperBound.Set(c.x + reach, c.y + reach);
    Gather(mask, box);
    // Box2D's collide pass also drops the contacts whose boxes have parted; a ball new to this motion gets its
    // proxy and contacts first.
    if (rb.m_sweptBoxSet)
        std::erase_if(rb.m_sweptContacts, [&rb](const Rigidbody2D::SweptContact& k) {
            return !BoxesOverlap(k.lower, k.upper, rb.m_sweptBoxLower, rb.m_sweptBoxUpper);
        });
    RankCandidates(rb);
    if (!rb.m_sweptBoxSet)
        MoveBox(rb, c, c, radius);
    // The solid contacts touching here are also the first solve of the step (below).
    m_invMass = 1.f / rb.m_body->GetMass();
    m_solve.clear();
    for (size_t k = 0; k < m_candidates.size(); ++k)
    {
        const Candidate& cand = m_candidates[k];
        m_touchingNow[k] = Known(rb, ball, cand.collider) ? 1 : 0;
        if (!cand.trigger && !Near(cand.fixture->GetAABB(0), c, Vector2{0.f, 0.f}, radius))
        {
            m_touchingNow[k] = 0;
            continue;
        }
        const b2Shape& shape = *cand.fixture->GetShape();
        const b2Transform& xf = cand.fixture->GetBody()->GetTransform();
        Vector2 n;
        const float separation = cand.trigger ? 0.f : Separation(shape, xf, c, n) - radius;
        const bool touching = cand.trigger ? b2TestOverlap(&circle, 0, &shape, 0, startXf, xf) : separation <= 0.f;
        if (!touching)
        {
            m_touchingNow[k] = 0;
            continue;
        }
        Touch(rb, cand, c, n, radius, v);
        if (!cand.trigger)
            m_solve.push_back(Contact(cand, B2(c), radius, m_ranks[k]));
    }
    SortContacts(0);

    // As Box2D's step begins: every contact touching where the ball starts is solved first (restitution 1 from the
    // velocity before), so a ball that came within the radii at the end of the last step bounces where it is; then
    // the ball sweeps the whole step and stops at each impact on the way, as Box2D's time-of-impact pass does, which
    // counts the step in fractions (alpha) of which each impact takes its share.
    b2Vec2 vB = B2(v);
    SolveVelocity(vB);
    b2Vec2 from = B2(c);
    b2Vec2 to = from + dt * vB;
    MoveBox(rb, V2(from), V2(to), radius);
    float alpha0 = 0.f;
    int impact = 0;
    for (;; ++impact)
    {
        if (impact == kMaxImpacts)
        {
            c = V2(to); // as Box2D, which stops looking for impacts of a contact met this often
            break;
        }
        const Vector2 p = V2(from);
        const Vector2 d = V2(to - from);
        float best = 2.f;
        const Candidate* bestHit = nullptr;
        for (const Candidate& k : m_candidates)
        {
            if (k.trigger || !Near(k.fixture->GetAABB(0), p, d, radius + kImpactTolerance))
                continue;
            const b2Shape& shape = *k.fixture->GetShape();
            const b2Transform& xf = k.fixture->GetBody()->GetTransform();
            float reach = std::max(b2_linearSlop, shape.m_radius + radius - kImpactInset);
            float t;
            Vector2 n;
            // The exact sweep finds what the step can reach; Box2D's own time of impact, which stops anywhere
            // within its tolerance of the target, says when (and so which of two nearly equal impacts is first).
            if (!Sweep(shape, xf, p, d, reach + kImpactTolerance, t, n) || t > best)
                continue;
            float toi = BoxTimeOfImpact(shape, xf, from, to, radius);
            if (toi < 0.f && !Sweep(shape, xf, p, d, reach, toi, n))
                continue;
            // Of two equal times, Box2D takes the contact it listed first (the newer).
            if (toi < best || (toi == best && ListedBefore(k.collider, Rank(k), bestHit->collider, Rank(*bestHit))))
            {
                best = toi;
                bestHit = &k;
            }
        }
        const float alpha = bestHit != nullptr ? b2Min(alpha0 + (1.f - alpha0) * best, 1.f) : 1.f;
        if (1.f - 10.f * b2_epsilon < alpha)
        {
            c = V2(to); // nothing met before the step ends
            break;
        }
        const float beta = (alpha - alpha0) / (1.f - alpha0);
        from += beta * (to - from);
        c = V2(from);
        // At the impact every contact within the radii is touching (Box2D updates them all at a time of impact)
        // and they are solved together, the impact's own contact first.
        const Vector2 before = V2(vB);
        m_solve.clear();
        m_solve.push_back(Contact(*bestHit, from, radius, 0));
        for (const Candidate& k : m_candidates)
        {
            if (k.trigger)
                continue;
            Vector2 n;
            const bool near = Near(k.fixture->GetAABB(0), c, Vector2{0.f, 0.f}, radius);
            float separation =
                near ? Separation(*k.fixture->GetShape(), k.fixture->GetBody()->GetTransform(), c, n) - radius : 1.f;
            if (separation > 0.f)
            {
                // Left since: a ball rattling between two bricks meets each again at every bounce.
                m_touchingNow[static_cast<size_t>(&k - m_candidates.data())] = 0;
                continue;
            }
            Touch(rb, k, c, n, radius, before);
            if (&k != bestHit)
                m_solve.push_back(Contact(k, from, radius, Rank(k)));
        }
        SortContacts(1);
        from = PushOut(from, radius);
        SolveVelocity(vB);
        // The rest of the step along the new velocity, under Box2D's cap on the travel of one step.
        const float h = (1.f - alpha) * dt;
        const b2Vec2 translation = h * vB;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared)
            vB *= b2_maxTranslation / translation.Length();
        to = from + h * vB;
        alpha0 = alpha;
        MoveBox(rb, V2(from), V2(to), radius);
    }
    v = V2(vB);

    // What touches the ball as the step ends is what was judged last: at the step's start, or at its last impact.
    for (size_t k = 0; k < m_candidates.size(); ++k)
        if (m_touchingNow[k] != 0)
            m_nextTouching.push_back({ball, m_candidates[k].collider, m_candidates[k].collider->m_serial});
    rb.m_touching.swap(m_nextTouching);
    rb.m_sweptPosition = c - offset;
    rb.m_sweptVelocity = v;
}

} // namespace engine
