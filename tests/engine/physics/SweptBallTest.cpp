// The swept ball motion (Physics2D.h, "Ball motion") against Box2D's own step: the same bounces, the same contact
// callbacks, no tunnelling, the same state from the same start; and the parts of the API that read a ball.
#include "PhysicsTestScene.h"

#include <cmath>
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
    struct Case
    {
        const char* what;
        Vector2 start;
        Vector2 velocity;
        bool circleTarget;
    };
    const Case cases[] = {
        {"straight at a face", {-2.f, 0.f}, {6.f, 0.f}, false},
        {"a face at 30 degrees", {-2.f, -1.f}, Dir(30.f) * 6.f, false},
        {"a corner", {-2.f, -2.f}, {6.f, 6.f}, false},
        {"a fast one at a face", {-3.f, 0.5f}, Dir(-10.f) * 39.f, false},
        {"a circle off centre", {-2.f, 0.2f}, {6.f, 0.f}, true},
    };
    for (const Case& c : cases)
    {
        Vector2 end[2], velocity[2];
        int enters[2];
        for (int m = 0; m < 2; ++m)
        {
            BallScene s(m == 0 ? BallMotion::Box2D : BallMotion::Swept);
            if (c.circleTarget)
            {
                GameObject* bumper = s.world.CreateGameObject("target");
                bumper->AddComponent<CircleCollider2D>(0.3f);
                bumper->AddComponent<ContactLog>(&s.log);
            }
            else
                s.AddBox("target", {0.f, 0.f}, {0.6f, 0.6f});
            GameObject* ball = s.AddBall("ball", c.start, c.velocity, 0.15f);
            s.Frames(40);
            end[m] = Pos(ball);
            velocity[m] = Body(ball)->velocity();
            enters[m] = s.Count("ball", "target");
        }
        EXPECT_EQ(enters[0], 1) << c.what;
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
