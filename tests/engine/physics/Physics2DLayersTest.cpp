/*
 * Covers layer names, masks, the matrix of ignored layer pairs, and how objects already in play
 * take on a change. The static calls act on the current physics, so a scene has to be alive before
 * names or pairs are set, and a new scene starts again from the defaults. Behaviour is checked by
 * firing balls at each other or at bricks and counting contacts. A moving body follows its
 * object's layer by itself, while a static collider is refreshed or re-enabled after the change.
 */
#include "PhysicsTestScene.h"

#include "engine/core/Log.h"

#include <functional>

using namespace physics_test;

namespace
{
// Keeps the expected warnings of these tests out of the output and counts them.
struct WarningCounter
{
    int warnings = 0;
    WarningCounter()
    {
        // The sink holds a pointer to this counter, so the destructor has to take it out again
        // before the counter goes. The comparison adds 1 for a warning and 0 for other levels.
        Log::SetSink([this](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    }
    ~WarningCounter() { Log::SetSink({}); }
};
} // namespace

TEST(Physics2DLayers, NamesHaveDefaultsAndCanBeSet)
{
    PhysicsScene s;
    EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics2D::NameToLayer("Ball"), 8);
    EXPECT_EQ(Physics2D::NameToLayer("CANNON"), 9);
    // An unknown name and the empty one both give -1, although most layers have an empty name:
    // looking up the empty string must not find the first unnamed layer.
    EXPECT_EQ(Physics2D::NameToLayer("Nope"), -1);
    EXPECT_EQ(Physics2D::NameToLayer(""), -1);
    EXPECT_EQ(Physics2D::LayerToName(8), "Ball");
    EXPECT_EQ(Physics2D::LayerToName(3), "");
    // Indices just outside the range, -1 and 32, give the same empty name as an unnamed layer such
    // as 3.
    EXPECT_EQ(Physics2D::LayerToName(-1), "");
    EXPECT_EQ(Physics2D::LayerToName(32), "");

    Physics2D::SetLayerName(12, "Laser");
    EXPECT_EQ(Physics2D::NameToLayer("Laser"), 12);
    EXPECT_EQ(Physics2D::LayerToName(12), "Laser");
    {
        WarningCounter w;
        // Layer 40 does not exist: the call warns once and stores nothing, so the name cannot be
        // found afterwards.
        Physics2D::SetLayerName(40, "Beyond");
        EXPECT_EQ(w.warnings, 1);
    }
    EXPECT_EQ(Physics2D::NameToLayer("Beyond"), -1);
    // A name without a layer adds no bit, so the mask is 256 + 512 = 768 from layers 8 and 9
    // alone.
    EXPECT_EQ(Physics2D::GetMask({"Ball", "CANNON", "Nope"}), (1u << 8) | (1u << 9));
    {
        // A new scene's physics starts from the defaults.
        PhysicsScene other;
        EXPECT_EQ(Physics2D::NameToLayer("Laser"), -1);
    }
    // The inner scene has gone, so the static calls reach the first one again, with its own names
    // untouched.
    EXPECT_EQ(Physics2D::NameToLayer("Laser"), 12);
}

TEST(Physics2DLayers, MatrixIsSymmetricAndEveryPairCollidesByDefault)
{
    PhysicsScene s;
    const int ball = Physics2D::NameToLayer("Ball"), cannon = Physics2D::NameToLayer("CANNON");
    for (int a = 0; a < Physics2D::kLayerCount; ++a)
        for (int b = 0; b < Physics2D::kLayerCount; ++b)
            ASSERT_FALSE(Physics2D::GetIgnoreLayerCollision(a, b)) << a << " " << b;
    Physics2D::IgnoreLayerCollision(ball, cannon);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(cannon, ball));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(ball, cannon));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(ball, ball));
    // Cleared with the layers in the opposite order to the call that set them, which works only if
    // both orders stand for the same pair.
    Physics2D::IgnoreLayerCollision(cannon, ball, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(ball, cannon));
}

TEST(Physics2DLayers, IgnoredBallPairPassesWhileBricksStillStopBalls)
{
    for (bool ignored : {true, false})
    {
        SCOPED_TRACE(ignored ? "Ball x Ball ignored" : "Ball x Ball colliding");
        PhysicsScene s;
        GameObject* left = s.AddBall("left", {-1.f, 0.f}, {4.f, 0.f});
        GameObject* right = s.AddBall("right", {1.f, 0.f}, {-4.f, 0.f});
        s.AddBox("brick", {3.5f, 0.f}, {0.5f, 2.f});
        // Set after the balls exist: their fixtures are refiltered.
        const int ball = Physics2D::NameToLayer("Ball");
        Physics2D::IgnoreLayerCollision(ball, ball, ignored);
        // 60 frames are 4.8 units at speed 4. Passing freely, left would get from -1 to 3.8, so
        // the brick's face at 3.25 stops it, and right ends far beyond -1. When they collide they
        // meet at x = 0, and left turns back without ever reaching the brick.
        s.Frames(60);
        if (ignored)
        {
            EXPECT_EQ(s.Count("left", "right") + s.Count("right", "left"), 0);
            EXPECT_EQ(s.Count("left", "brick"), 1);
            EXPECT_LT(Pos(left).x, 3.5f);
            EXPECT_LT(Pos(right).x, -1.f);
        }
        else
        {
            EXPECT_EQ(s.Count("left", "right"), 1);
            EXPECT_EQ(s.Count("right", "left"), 1);
            EXPECT_EQ(s.Count("left", "brick"), 0);
            EXPECT_LT(Pos(left).x, -1.f);
        }
    }
}

TEST(Physics2DLayers, MovingBodyFollowsItsLayerBeforeTheNextStep)
{
    PhysicsScene s;
    const int ball = Physics2D::NameToLayer("Ball"), cannon = Physics2D::NameToLayer("CANNON");
    Physics2D::IgnoreLayerCollision(ball, cannon);
    s.AddBall("target", {2.f, 0.f}, {0.f, 0.f});
    GameObject* mover = s.AddBall("mover", {0.f, 0.f}, {4.f, 0.f});
    s.Frames(3);
    // Changed in flight at x = 0.24 and without a refresh call: the body has to pick up the layer
    // before it gets to the target at 2.
    mover->layer = cannon;
    s.Frames(40);
    EXPECT_EQ(s.Count("mover", "target"), 0);
    EXPECT_GT(Pos(mover).x, 2.5f);
    // Back on "Ball" while overlapping nothing: the next meeting counts again.
    mover->layer = ball;
    // The mover is near 3.4 by now, and 40 frames at -4 take it back 3.2 units, across the target
    // again.
    Body(mover)->SetVelocity({-4.f, 0.f});
    s.Frames(40);
    EXPECT_EQ(s.Count("mover", "target"), 1);
}

TEST(Physics2DLayers, StaticColliderTakesItsNewLayerWhenRefreshedOrReenabled)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject* brick)> apply;
    };
    const Case cases[] = {
        {"Collider2D::RefreshLayer", [](GameObject* b) { Get<Collider2D>(b).RefreshLayer(); }},
        {"object re-enabled",
         [](GameObject* b) {
             b->SetActive(false);
             b->SetActive(true);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        const int cannon = Physics2D::NameToLayer("CANNON");
        Physics2D::IgnoreLayerCollision(cannon, cannon);
        GameObject* brick = s.AddBox("brick", {2.f, 0.f}, {0.5f, 2.f});
        GameObject* probe = s.AddBall("probe", {0.f, 0.f}, {5.f, 0.f});
        // The probe moves and takes its new layer by itself. The brick is static, so it depends on
        // the action of the case, without which it would still stop the probe.
        probe->layer = cannon;
        brick->layer = cannon;
        c.apply(brick);
        s.Frames(40);
        EXPECT_EQ(s.Count("probe", "brick"), 0);
        EXPECT_GT(Pos(probe).x, 2.5f);
    }
}

TEST(Physics2DLayers, RigidbodyRefreshLayerCoversItsChildColliders)
{
    PhysicsScene s;
    const int cannon = Physics2D::NameToLayer("CANNON");
    Physics2D::IgnoreLayerCollision(cannon, 0);
    GameObject* ball = s.AddBall("ball", {0.f, 0.f}, {5.f, 0.f});
    GameObject* area = s.world.CreateGameObject("area", ball);
    area->AddComponent<CircleCollider2D>(0.5f)->SetIsTrigger(true);
    area->AddComponent<ContactLog>(&s.log);
    s.AddBox("brick", {2.f, 0.f}, {0.2f, 0.2f})->layer = 0;
    ball->layer = cannon;
    area->layer = cannon;
    // One call on the body has to cover the ball's collider and the area's. If the area kept its
    // old layer, its circle would enter the brick on the way past and be logged.
    Body(ball)->RefreshLayer();
    s.Frames(40);
    EXPECT_EQ(s.CountFor("area") + s.CountFor("ball") + s.CountFor("brick"), 0);
}
