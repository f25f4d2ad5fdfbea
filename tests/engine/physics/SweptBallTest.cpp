// The swept ball motion (Physics2D.h, "Ball motion") against Box2D's own step: the same bounces, the same contact
// callbacks, no tunnelling, the same state from the same start; and the parts of the API that read a ball.
#include "PhysicsTestScene.h"

#include "engine/core/Random.h"

#include <cmath>
#include <cstdint>
#include <numbers>

using namespace physics_test;

namespace
{

// A scene whose "Ball" layer moves by the given motion; balls pass through each other as in the game.
struct BallScene : PhysicsScene
{
    explicit BallScene(BallMotion motion)
    {
        Physics2D::SetBallMotion(motion);
        const int ball = Physics2D::NameToLayer("Ball");
        Physics2D::IgnoreLayerCollision(ball, ball);
        Physics2D::SetBallLayers(1u << ball);
    }
    ~BallScene() { Physics2D::SetBallMotion(BallMotion::Swept); }
    BallScene(const BallScene&) = delete;
    BallScene& operator=(const BallScene&) = delete;

    // A closed box of four walls around the origin, inner half sizes hx, hy.
    void AddWalls(float hx, float hy)
    {
        AddBox("top", {0.f, hy + 0.25f}, {2.f * hx + 1.f, 0.5f});
        AddBox("bottom", {0.f, -hy - 0.25f}, {2.f * hx + 1.f, 0.5f});
        AddBox("left", {-hx - 0.25f, 0.f}, {0.5f, 2.f * hy + 1.f});
        AddBox("right", {hx + 0.25f, 0.f}, {0.5f, 2.f * hy + 1.f});
    }
};

Vector2 Dir(float degrees)
{
    float r = degrees * std::numbers::pi_v<float> / 180.f;
    return {std::cos(r), std::sin(r)};
}

} // namespace

TEST(SweptBall, BouncesLikeBox2DOffFacesCornersAndCircles)
{
    enum class Target
    {
        Box,
        Circle,
        Seam, // two bricks side by side
    };
    struct Case
    {
        const char* what;
        Vector2 start;
        Vector2 velocity;
        Target target;
        int enters;
    };
    const Case cases[] = {
        {"straight at a face", {-2.f, 0.f}, {6.f, 0.f}, Target::Box, 1},
        {"a face at 30 degrees", {-2.f, -1.f}, Dir(30.f) * 6.f, Target::Box, 1},
        {"a corner", {-2.f, -2.f}, {6.f, 6.f}, Target::Box, 1},
        {"a fast one at a face", {-3.f, 0.5f}, Dir(-10.f) * 39.f, Target::Box, 1},
        {"a circle off centre", {-2.f, 0.2f}, {6.f, 0.f}, Target::Circle, 1},
        // Within Box2D's tolerance of the seam both bricks are met at once, and its eight solver iterations turn
        // the ball aside (vx 5.5 becomes 10.4) where a clean reflection would not.
        {"the seam of two bricks", {0.4183f, 1.2927f}, {5.490f, -38.612f}, Target::Seam, 2},
    };
    for (const Case& c : cases)
    {
        Vector2 end[2], velocity[2];
        int enters[2];
        for (int m = 0; m < 2; ++m)
        {
            BallScene s(m == 0 ? BallMotion::Box2D : BallMotion::Swept);
            if (c.target == Target::Circle)
            {
                GameObject* bumper = s.world.CreateGameObject("target");
                bumper->AddComponent<CircleCollider2D>(0.3f);
                bumper->AddComponent<ContactLog>(&s.log);
            }
            else if (c.target == Target::Seam)
            {
                s.AddBox("target", {0.f, 0.f}, {1.f, 1.f});
                s.AddBox("target", {1.f, 0.f}, {1.f, 1.f});
            }
            else
                s.AddBox("target", {0.f, 0.f}, {0.6f, 0.6f});
            GameObject* ball = s.AddBall("ball", c.start, c.velocity, 0.15f);
            s.Frames(40);
            end[m] = Pos(ball);
            velocity[m] = Body(ball)->velocity();
            enters[m] = s.Count("ball", "target");
        }
        EXPECT_EQ(enters[0], c.enters) << c.what;
        EXPECT_EQ(enters[1], enters[0]) << c.what;
        // Box2D stops a time of impact within a quarter of a linear slop of its target, which turns a corner's
        // normal by up to about a hundredth.
        EXPECT_VEC_NEAR(velocity[1], velocity[0], 1e-2f * c.velocity.magnitude());
        // Where a bounce happens differs by Box2D's slop at most.
        EXPECT_VEC_NEAR(end[1], end[0], 0.03f);
    }
}

TEST(SweptBall, NeverTunnelsThroughAOneCellBrickAtAnyAngle)
{
    for (float speed : {12.f, 39.f, 84.f})
        for (int degrees = 0; degrees < 360; ++degrees)
        {
            BallScene s(BallMotion::Swept);
            s.AddBox("brick", {0.f, 0.f}, {0.6f, 0.6f});
            // Aimed at points across the brick, from 1.2 units out: one step at 84 units/s is 1.68.
            Vector2 from = Dir(static_cast<float>(degrees)) * 1.2f;
            Vector2 aim = Dir(static_cast<float>(degrees) + 90.f) * 0.25f * static_cast<float>(degrees % 3 - 1);
            Vector2 v = (aim - from).normalized() * speed;
            GameObject* ball = s.AddBall("ball", from, v, 0.15f);
            for (int frame = 0; frame < 5; ++frame)
            {
                s.Frames(1);
                // Never inside the brick's reach (less Box2D's slop), at no step.
                Vector2 p = Pos(ball);
                float dx = std::max(std::fabs(p.x) - 0.3f, 0.f), dy = std::max(std::fabs(p.y) - 0.3f, 0.f);
                ASSERT_GT(std::sqrt(dx * dx + dy * dy), 0.15f - 0.02f) << speed << " at " << degrees;
            }
            ASSERT_EQ(s.Count("ball", "brick"), 1) << speed << " at " << degrees;
            // Turned back or aside by the brick, at its speed.
            Vector2 after = Body(ball)->velocity();
            EXPECT_LT(after.x * v.x + after.y * v.y, 0.999f * speed * speed) << speed << " at " << degrees;
            EXPECT_NEAR(after.magnitude(), speed, 1e-3f * speed) << speed << " at " << degrees;
        }
}

namespace
{

// Counts the collisions its object receives.
class HitTally : public Component
{
public:
    TESSAR_CLONEABLE(HitTally)
    explicit HitTally(long* hits) : m_hits(hits) {}
    void OnCollisionEnter2D(const Collision2D&) override { ++*m_hits; }

private:
    long* m_hits;
};

// Brick hits of `balls` balls at `speed` in a closed 15 x 20 box with a one-cell brick in every other cell of
// every other row, from seeded random starts, over `seconds`.
long BrickHitsInAField(BallMotion motion, uint64_t seed, int balls, float speed, double seconds)
{
    BallScene s(motion);
    s.AddWalls(7.5f, 10.f);
    long hits = 0;
    for (int x = 1; x < 15; x += 2)
        for (int y = 1; y < 20; y += 2)
            s.AddBox("brick", {static_cast<float>(x) - 7.f, static_cast<float>(y) - 9.5f}, {1.f, 1.f})
                ->AddComponent<HitTally>(&hits);
    Random random(seed);
    for (int i = 0; i < balls; ++i)
    {
        // In the free rows, anywhere along them.
        GameObject* o = s.world.CreateGameObject("ball");
        o->layer = Physics2D::NameToLayer("Ball");
        o->transform().SetPosition(
            Vector2{random.Range(-7.f, 7.f), 2.f * static_cast<float>(random.Range(0, 10)) - 9.5f});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetVelocity(Dir(random.Range(0.f, 360.f)) * speed);
        o->AddComponent<CircleCollider2D>(0.15f);
    }
    s.Frames(static_cast<int>(std::lround(seconds / 0.02)));
    return hits;
}

} // namespace

// A ball crossing a one-cell gap several times a step (64 units/s across 0.29) meets each brick again at every
// bounce: Box2D ends and begins the contact at each time of impact, and so must the integrator (it once counted
// one contact per brick per step, 98 hits where Box2D counts 217).
TEST(SweptBall, CountsEveryBounceOfABallRattlingBetweenTwoBricks)
{
    long hits[2] = {0, 0};
    for (int m = 0; m < 2; ++m)
    {
        BallScene s(m == 0 ? BallMotion::Box2D : BallMotion::Swept);
        for (float y : {0.f, 2.f * 0.594f})
            s.AddBox("brick", {0.f, y}, {0.648f, 0.594f})->AddComponent<HitTally>(&hits[m]);
        GameObject* o = s.world.CreateGameObject("ball");
        o->layer = Physics2D::NameToLayer("Ball");
        o->transform().SetPosition(Vector2{-0.2f, 0.594f});
        o->AddComponent<Rigidbody2D>()->SetVelocity(Vector2{0.3f, 64.f});
        o->AddComponent<CircleCollider2D>(0.15f);
        s.Frames(50);
    }
    EXPECT_GT(hits[0], 200); // four or five bounces a step
    EXPECT_NEAR(static_cast<double>(hits[1]), static_cast<double>(hits[0]), 0.02 * static_cast<double>(hits[0]));
}

// Over thousands of bounces small differences in where and how a ball leaves a brick decide which way balls tend
// to go (Box2D's push out of a brick slowly gathers them onto the axes, where they run along the free rows), and
// so how often bricks are hit: before the integrator pushed balls out as Box2D does, it hit these bricks 5 % more
// often here (1.051); now within 2 % here (four starts: one start differs from the next by a few per cent). How long
// balls stay caught running straight along a row, and so the count, also depends on the order of contacts made
// together (SweptBallIntegrator.h).
TEST(SweptBall, HitsBricksAsOftenAsBox2DOverManyBounces)
{
    long box2d = 0, swept = 0;
    for (uint64_t seed = 1; seed <= 4; ++seed)
    {
        box2d += BrickHitsInAField(BallMotion::Box2D, seed, 100, 39.f, 20.0);
        swept += BrickHitsInAField(BallMotion::Swept, seed, 100, 39.f, 20.0);
    }
    ASSERT_GT(box2d, 0);
    EXPECT_NEAR(static_cast<double>(swept) / static_cast<double>(box2d), 1.0, 0.02)
        << "Box2D " << box2d << ", swept " << swept;
}

// From the same state, one step of the integrator ends where Box2D's does, to its last digits, for balls anywhere
// in a field of the game's cells (faces, seams, corners, one-cell gaps, bumpers on the walls): its contact solver
// repeats Box2D's arithmetic, takes Box2D's contact first of two equal times of impact, and measures a circle's
// contact again after the push-out. Each of those once sent about one ball in a hundred elsewhere per step (a few
// ten-thousandths at a push-out, a few units per second at a seam). Box2D's step couples balls a little (their
// proxies share its tree, their impacts its static bodies' clocks), so a few in a thousand may still differ.
TEST(SweptBall, EndsAStepWhereBox2DDoesFromTheSameState)
{
    constexpr int kBalls = 1000;
    constexpr float kCellW = 0.648f, kCellH = 0.594f;
    std::vector<Vector2> starts, velocities;
    std::vector<Vector2> ends[2], finalVelocity[2];
    long hits[2] = {0, 0};
    for (int m = 0; m < 2; ++m)
    {
        BallScene s(m == 0 ? BallMotion::Box2D : BallMotion::Swept);
        s.AddWalls(7.5f * kCellW, 10.f * kCellH);
        for (int i = 0; i < 15; ++i)
            for (int j = 0; j < 20; ++j)
                if ((i * 7 + j * 3) % 5 != 0 && i > 1 && i < 13)
                    s.AddBox("brick", {(static_cast<float>(i) - 7.f) * kCellW, (static_cast<float>(j) - 9.5f) * kCellH},
                             {kCellW, kCellH})
                        ->AddComponent<HitTally>(&hits[m]);
        for (int k = 0; k < 12; ++k)
            for (float x : {-7.5f * kCellW, 7.5f * kCellW})
            {
                GameObject* bumper = s.world.CreateGameObject("bumper");
                bumper->transform().SetPosition(Vector2{x, (static_cast<float>(k) - 5.5f) * 1.782f * 0.55f});
                bumper->AddComponent<CircleCollider2D>(0.1782f);
            }
        if (m == 0)
        {
            Random random(11);
            while (static_cast<int>(starts.size()) < kBalls)
            {
                Vector2 p{random.Range(-4.7f, 4.7f), random.Range(-5.7f, 5.7f)};
                bool free = true;
                for (float dx : {-0.16f, 0.f, 0.16f})
                    for (float dy : {-0.16f, 0.f, 0.16f})
                        free = free && s.physics.OverlapPoint(p + Vector2{dx, dy}) == nullptr;
                if (!free)
                    continue;
                starts.push_back(p);
                velocities.push_back(Dir(random.Range(0.f, 360.f)) * 64.f);
            }
        }
        std::vector<Rigidbody2D*> bodies;
        for (int i = 0; i < kBalls; ++i)
        {
            GameObject* o = s.world.CreateGameObject("ball");
            o->layer = Physics2D::NameToLayer("Ball");
            o->transform().SetPosition(starts[static_cast<size_t>(i)]);
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->SetVelocity(velocities[static_cast<size_t>(i)]);
            o->AddComponent<CircleCollider2D>(0.15f);
            bodies.push_back(rb);
        }
        s.Frames(1);
        for (Rigidbody2D* rb : bodies)
        {
            ends[m].push_back(rb->position());
            finalVelocity[m].push_back(rb->velocity());
        }
    }
    int differ = 0;
    for (size_t i = 0; i < kBalls; ++i)
        differ += (ends[0][i] - ends[1][i]).magnitude() > 1e-4f ||
                  (finalVelocity[0][i] - finalVelocity[1][i]).magnitude() > 1e-3f;
    ASSERT_GT(hits[0], kBalls / 4);
    EXPECT_LE(differ, 2) << differ << " of " << kBalls << " balls end the step elsewhere";
    EXPECT_NEAR(static_cast<double>(hits[1]), static_cast<double>(hits[0]), 2.0);
}

// The swept motion keeps a proxy tree like Box2D's (the balls, the other moving bodies and the still shapes, for the
// order contacts made together are solved in). Every proxy goes with what it stands for: a brick broken or switched
// off, a ball switched off, turned static or destroyed; a long game must not gather stale ones.
TEST(SweptBall, ProxyTreeKeepsNothingOfWhatIsGone)
{
    BallScene s(BallMotion::Swept);
    s.AddWalls(2.f, 2.f);
    std::vector<GameObject*> bricks;
    for (int i = 0; i < 4; ++i)
        bricks.push_back(s.AddBox("brick", {-1.2f + 0.8f * static_cast<float>(i), 0.f}, {0.648f, 0.594f}));
    std::vector<GameObject*> balls;
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 6; ++i)
    {
        GameObject* o = s.world.CreateGameObject("ball");
        o->layer = Physics2D::NameToLayer("Ball");
        o->transform().SetPosition(Vector2{-1.5f + 0.6f * static_cast<float>(i), -1.4f});
        bodies.push_back(o->AddComponent<Rigidbody2D>());
        bodies.back()->SetVelocity(Dir(50.f + 13.f * static_cast<float>(i)) * 39.f);
        o->AddComponent<CircleCollider2D>(0.15f);
        balls.push_back(o);
    }
    s.Frames(200);
    EXPECT_EQ(s.physics.sweptTreeProxyCount(), 4 + 4 + 6); // walls, bricks, balls

    s.world.Destroy(bricks[0]);
    bricks[1]->SetActive(false);
    balls[0]->SetActive(false);
    bodies[1]->SetBodyType(RigidbodyType2D::Static);
    s.world.Destroy(balls[2]);
    s.Frames(1);
    EXPECT_EQ(s.physics.sweptTreeProxyCount(), 4 + 2 + 3);

    // Back in play.
    balls[0]->SetActive(true);
    bricks[1]->SetActive(true);
    bodies[1]->SetBodyType(RigidbodyType2D::Dynamic);
    bodies[1]->SetVelocity(Dir(80.f) * 39.f);
    s.Frames(50);
    EXPECT_EQ(s.physics.sweptTreeProxyCount(), 4 + 3 + 5);

    for (GameObject* o : balls)
        if (o != balls[2])
            s.world.Destroy(o);
    for (GameObject* o : bricks)
        if (o != bricks[0])
            s.world.Destroy(o);
    s.Frames(1);
    EXPECT_EQ(s.physics.sweptTreeProxyCount(), 4);
}
