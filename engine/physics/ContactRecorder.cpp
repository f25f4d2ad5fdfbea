/*
 * Copies each new Box2D contact between two colliders into a plain record, for delivery after the
 * step.
 */
#include "engine/physics/ContactRecorder.h"

namespace engine
{

void ContactRecorder::BeginContact(b2Contact* contact)
{
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (a == nullptr || b == nullptr)
        return;
    ContactRecord& r = m_records.emplace_back();
    r.a = a;
    r.b = b;
    r.trigger = fa->IsSensor() || fb->IsSensor();
    // Box2D computes no manifold for sensors, so the remaining fields keep their defaults.
    if (r.trigger)
        return;
    // Read now: after the step the bodies have already bounced.
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    // Two contact points are averaged: (0, 0) and (2, 0) give (1, 0).
    b2Vec2 p = n >= 2 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
    r.point = {p.x, p.y};
    r.normal = {wm.normal.x, wm.normal.y};
    const b2Vec2& va = fa->GetBody()->GetLinearVelocity();
    const b2Vec2& vb = fb->GetBody()->GetLinearVelocity();
    r.velocityA = {va.x, va.y};
    r.velocityB = {vb.x, vb.y};
}

} // namespace engine
