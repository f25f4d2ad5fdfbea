/*
 * Tests the step itself: that it allocates nothing once its storage has grown, that each world
 * finds its own physics, and that components survive when the physics goes before the world. The
 * first test calls the fixed step directly, so that nothing but physics is measured, while the
 * last one runs whole world frames. Both the allocation counter and the log sink are global, and
 * are switched on only around the calls they watch.
 */
#include "PhysicsTestScene.h"

#include "engine/core/Log.h"
#include "support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

using namespace physics_test;

namespace
{
// Counts contacts through a pointer to the test's own variable. Unlike a log that grows, it
// allocates nothing during the measured steps. The variable has to outlive the steps.
class HitCounter : public Component
{
public:
    TESSAR_CLONEABLE(HitCounter)
    explicit HitCounter(long* hits) : m_hits(hits) {}
    void OnCollisionEnter2D(const Collision2D&) override { ++*m_hits; }

private:
    long* m_hits;
};
} // namespace

TEST(Physics2DStep, AllocatesNothingOnceWarm)
{
    World world;
    Physics2D physics(world);
    long hits = 0;
    const int ball = Physics2D::NameToLayer("Ball");
    // The balls pass through each other, so the hits counted below come from walls and blocks.
    Physics2D::IgnoreLayerCollision(ball, ball);
    auto wall = [&](Vector2 pos, Vector2 size) {
        world.CreateGameObject("wall")->AddComponent<BoxCollider2D>(size)->transform().SetPosition(pos);
    };
    wall({0.f, 6.25f}, {10.f, 0.5f});
    wall({0.f, -6.25f}, {10.f, 0.5f});
    wall({4.75f, 0.f}, {0.5f, 12.f});
    wall({-4.75f, 0.f}, {0.5f, 12.f});
    for (int i = 0; i < 20; ++i)
        wall({-3.f + 0.6f * static_cast<float>(i % 10), i < 10 ? 2.f : -2.f}, {0.5f, 0.5f});
    for (int i = 0; i < 100; ++i)
    {
        GameObject* o = world.CreateGameObject("ball");
        o->layer = ball;
        o->transform().SetPosition({-4.f + 0.08f * static_cast<float>(i), 0.1f * static_cast<float>(i % 7)});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBullet(true);
        float k = static_cast<float>(i) * 0.7f;
        // All balls have speed 8, and the angle grows by 0.7 radians per ball, which spreads them
        // in all directions.
        rb->SetVelocity({8.f * std::cos(k), 8.f * std::sin(k)});
        o->AddComponent<CircleCollider2D>(0.15f);
        o->AddComponent<HitCounter>(&hits);
    }
    // Warm-up: 4 s of play lets buffers grow to the size this scene needs before anything is
    // counted.
    for (int i = 0; i < 200; ++i)
        physics.FixedStep(0.02f);
    long warmHits = hits;

    counting_allocator::allocations = 0;
    counting_allocator::counting = true;
    for (int i = 0; i < 200; ++i)
        physics.FixedStep(0.02f);
    // Switched off before the checks, whose own allocations would otherwise be counted.
    counting_allocator::counting = false;
    EXPECT_EQ(counting_allocator::allocations.load(), 0);
    // Zero allocations say little if nothing was hit, so the measured steps must have delivered
    // plenty of callbacks too.
    EXPECT_GT(hits - warmHits, 100);
    EXPECT_EQ(physics.movingBodyCount(), 100u);
}

TEST(Physics2DStep, LookupFindsThePhysicsOfEachWorld)
{
    World first;
    Physics2D firstPhysics(first);
    EXPECT_EQ(Physics2D::Current(), &firstPhysics);
    {
        World second;
        Physics2D secondPhysics(second);
        EXPECT_EQ(Physics2D::Current(), &secondPhysics);
        EXPECT_EQ(Physics2D::For(first), &firstPhysics);
        EXPECT_EQ(Physics2D::For(second), &secondPhysics);
    }
    // With the second physics gone, the first is current again rather than none.
    EXPECT_EQ(Physics2D::Current(), &firstPhysics);
}

TEST(Physics2DStep, PhysicsGoingBeforeItsWorldLeavesTheComponentsSafe)
{
    World world;
    // Held by pointer so that it can be destroyed while the world and its components live on.
    auto physics = std::make_unique<Physics2D>(world);
    GameObject* ball = world.CreateGameObject("ball");
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->SetVelocity({1.f, 0.f});
    auto* col = ball->AddComponent<CircleCollider2D>(0.2f);
    world.CreateGameObject("brick")->AddComponent<BoxCollider2D>();
    for (int i = 0; i < 5; ++i)
        world.Frame(0.02);
    physics.reset();
    EXPECT_FALSE(rb->simulated());
    EXPECT_FALSE(col->simulated());
    // Frames without physics must run although the body and colliders are still there.
    for (int i = 0; i < 5; ++i)
        world.Frame(0.02);
    int warnings = 0;
    Log::SetSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    ball->SetActive(false);
    ball->SetActive(true); // nothing to join: one warning for the body, one for the collider
    // The sink refers to the local counter, so it is taken out as soon as the count is complete.
    Log::SetSink({});
    EXPECT_EQ(warnings, 2);
    EXPECT_FALSE(rb->simulated());
    world.Destroy(ball);
    world.Frame(0.02);
    // A new physics serves objects made after it.
    Physics2D again(world);
    GameObject* next = world.CreateGameObject("next");
    auto* nextBody = next->AddComponent<Rigidbody2D>();
    next->AddComponent<CircleCollider2D>(0.2f);
    EXPECT_TRUE(nextBody->simulated());
    // The brick from before is still in the world but does not join the new physics, which counts
    // the new object's body alone.
    EXPECT_EQ(again.bodyCount(), 1);
}
