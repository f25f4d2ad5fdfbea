/*
 * Tests how a rigid body and its transform, collider and contacts stay in step when bodies bounce,
 * change type, are moved by code, switched off or lose components. Each test builds a fresh
 * PhysicsScene, sets velocities or positions, runs frames of 0.02 s and then reads positions,
 * velocities and the contact log. Expected positions are speed times frames times 0.02, so a
 * changed frame length breaks the numbers. Several checks run with no frame in between, because
 * those changes must show at once.
 */
#include "PhysicsTestScene.h"

#include <cmath>
#include <functional>

using namespace physics_test;

TEST(Rigidbody2D, FastBallDoesNotPassThroughABrickFromAnyAngle)
{
    for (int degrees = 0; degrees < 360; degrees += 5)
    {
        SCOPED_TRACE(degrees);
        PhysicsScene s;
        s.AddBox("brick", {0.f, 0.f}, {1.f, 0.5f});
        float r = static_cast<float>(degrees) * Mathf::Deg2Rad;
        Vector2 dir{std::cos(r), std::sin(r)};
        // 80 units/s: 1.6 units per step, more than the brick is thick.
        GameObject* ball = s.AddBall("ball", dir * 3.f, dir * -80.f, 0.2f);
        // Four frames cover 6.4 units, so an unhindered ball from 3 units out would end 3.4 units
        // beyond the centre.
        s.Frames(4);
        EXPECT_EQ(s.Count("ball", "brick"), 1);
        Vector2 p = Pos(ball);
        // A positive dot product means the ball is still on the side it came from.
        EXPECT_GT(Vector2::Dot(p, dir), 0.f);
        // The centre must stay outside the brick grown by the radius: 0.5 + 0.2 and 0.25 + 0.2,
        // each less 0.01 of slack. Clearing one axis is enough.
        EXPECT_TRUE(std::fabs(p.x) > 0.69f || std::fabs(p.y) > 0.44f) << p.x << ", " << p.y;
    }
}

TEST(Rigidbody2D, BounceKeepsTheSpeedEvenWhenSlow)
{
    for (float speed : {0.5f, 2.f, 8.f, 30.f})
    {
        SCOPED_TRACE(speed);
        PhysicsScene s;
        // First wall after 10 frames, the other 20 frames later.
        float gap = speed * 0.2f;
        // Half the wall (0.25) plus the radius (0.2) make 0.45, so the ball touches when its
        // centre has travelled exactly the gap.
        s.AddBox("right", {0.45f + gap, 0.f}, {0.5f, 4.f});
        s.AddBox("left", {-0.45f - gap, 0.f}, {0.5f, 4.f});
        GameObject* ball = s.AddBall("ball", {0.f, 0.f}, {speed, 0.f});
        std::vector<Vector2> after;
        // The velocity is read inside the callback, so this also requires the bounce to be already
        // applied when the contact is reported.
        Get<ContactLog>(ball).onCollision = [&](const Collision2D&) { after.push_back(Body(ball)->velocity()); };
        // Hits fall near frames 10 and 30 and the next would come near 50, so 45 leaves room on
        // both sides for exactly two.
        s.Frames(45);
        ASSERT_EQ(after.size(), 2u);
        EXPECT_NEAR(after[0].x, -speed, speed * 0.01f);
        EXPECT_NEAR(after[1].x, speed, speed * 0.01f);
        EXPECT_NEAR(after[1].y, 0.f, speed * 0.01f);
        EXPECT_EQ(s.Count("ball", "right"), 1);
        EXPECT_EQ(s.Count("ball", "left"), 1);
    }
}

TEST(Rigidbody2D, FrozenBallHoldsItsPlaceAndRestartsAtRest)
{
    PhysicsScene s;
    GameObject* frozen = s.AddBall("frozen", {0.f, 0.f}, {3.f, 0.f});
    GameObject* hitter = s.AddBall("hitter", {-3.f, 0.f}, {5.f, 0.f});
    // Lets the ball move first, to about x = 0.12, so that it is frozen away from its starting
    // point.
    s.Frames(2);
    Rigidbody2D* rb = Body(frozen);
    rb->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Static);
    EXPECT_VEC_NEAR(rb->velocity(), Vector2(0.f, 0.f), 0.f);
    Vector2 held = Pos(frozen);
    // The surfaces are about 2.5 units apart and close at 5 units/s, so the hit comes after some
    // 25 frames.
    s.Frames(60);
    EXPECT_EQ(s.Count("frozen", "hitter"), 1);
    EXPECT_EQ(s.Count("hitter", "frozen"), 1);
    EXPECT_LT(Body(hitter)->velocity().x, 0.f);
    // Zero tolerance: a static body must not shift at all, even when hit.
    EXPECT_VEC_NEAR(Pos(frozen), held, 0.f);

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // The 3 units/s from before the freeze must not come back; the body waits for a new velocity.
    EXPECT_VEC_NEAR(rb->velocity(), Vector2(0.f, 0.f), 0.f);
    s.Frames(10);
    EXPECT_VEC_NEAR(Pos(frozen), held, 1e-6f);
    rb->SetVelocity({0.f, 2.f});
    s.Frames(10);
    EXPECT_VEC_NEAR(Pos(frozen), held + Vector2(0.f, 0.4f), 1e-4f);
}

TEST(Rigidbody2D, MovePositionArrivesInOneStepAndKeepsTheVelocity)
{
    PhysicsScene s;
    GameObject* pusher = s.world.CreateGameObject("pusher");
    auto* kinematic = pusher->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    pusher->AddComponent<BoxCollider2D>(Vector2{0.2f, 0.2f});
    // The ball's near edge is at 0.25 and the pusher's half width is 0.1, so they meet when the
    // pusher reaches 0.15, well before its target of 0.5.
    GameObject* ball = s.AddBall("ball", {0.45f, 0.f}, {0.f, 0.f});
    GameObject* drifter = s.AddBall("drifter", {0.f, 5.f}, {0.f, 2.f});
    auto* post = s.world.CreateGameObject("post")->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);

    kinematic->MovePosition({0.5f, 0.f});
    Body(drifter)->MovePosition({3.f, 5.f}); // longer than one step can sweep: a jump
    post->MovePosition({7.f, 7.f});
    EXPECT_VEC_NEAR(post->position(), Vector2(7.f, 7.f), 1e-6f); // a static body is placed at once
    s.Frames(1);
    EXPECT_VEC_NEAR(kinematic->position(), Vector2(0.5f, 0.f), 1e-4f);
    EXPECT_VEC_NEAR(Pos(pusher), Vector2(0.5f, 0.f), 1e-4f);
    // The move needs 25 units/s for one step, but that speed must not remain on the body
    // afterwards.
    EXPECT_VEC_NEAR(kinematic->velocity(), Vector2(0.f, 0.f), 1e-6f);
    // For this step the move replaces the ball's own motion: its 2 units/s would otherwise have
    // added 0.04 to y.
    EXPECT_VEC_NEAR(Pos(drifter), Vector2(3.f, 5.f), 1e-4f);
    EXPECT_VEC_NEAR(Body(drifter)->velocity(), Vector2(0.f, 2.f), 1e-6f);
    // The sweep touched what lay on the way.
    EXPECT_EQ(s.Count("ball", "pusher"), 1);
    EXPECT_GT(Body(ball)->velocity().x, 0.f);
}

TEST(Rigidbody2D, TransformFollowsTheBodyUnderAParent)
{
    PhysicsScene s;
    GameObject* root = s.world.CreateGameObject("ballRoot");
    root->transform().SetPosition({10.f, 5.f, 2.f});
    GameObject* ball = s.AddBall("ball", {10.f, 5.f}, {1.f, 0.f}, 0.2f, root);
    // A depth different from the parent's shows whether the body, which knows only x and y, leaves
    // z alone when it writes the transform.
    ball->transform().SetPosition({10.f, 5.f, -1.f});
    s.Frames(10);
    EXPECT_VEC_NEAR(Pos(ball), Vector2(10.2f, 5.f), 1e-4f);
    EXPECT_VEC_NEAR(ball->transform().localPosition().xy(), Vector2(0.2f, 0.f), 1e-4f);
    EXPECT_FLOAT_EQ(ball->transform().position().z, -1.f);
    EXPECT_VEC_NEAR(Body(ball)->position(), Pos(ball), 1e-5f);
    // Moving the parent from code carries the body along.
    root->transform().SetPosition({0.f, 0.f, 2.f});
    // The local offset of 0.2 is kept, and the body reports the new place without a frame being
    // run.
    EXPECT_VEC_NEAR(Body(ball)->position(), Vector2(0.2f, 0.f), 1e-4f);
}

TEST(Rigidbody2D, PooledBallComesBackWhereItWasPut)
{
    struct Case
    {
        const char* name;
        std::function<void(PhysicsScene&, GameObject* ball)> bringBack;
    };
    const Case cases[] = {
        {"moved, then activated",
         [](PhysicsScene&, GameObject* ball) {
             ball->transform().SetPosition({-3.f, 1.f});
             ball->SetActive(true);
         }},
        {"activated, then moved",
         [](PhysicsScene&, GameObject* ball) {
             ball->SetActive(true);
             ball->transform().SetPosition({-3.f, 1.f});
         }},
        {"re-parented under the field, then activated",
         [](PhysicsScene& s, GameObject* ball) {
             GameObject* field = s.world.CreateGameObject("field");
             field->transform().SetPosition({-3.f, 1.f});
             // The local position is set while the ball is still under the pool. It ends at the
             // field's own position only because SetParent keeps local rather than world
             // coordinates.
             ball->transform().SetLocalPosition({0.f, 0.f});
             ball->SetParent(field);
             ball->SetActive(true);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject* pool = s.world.CreateGameObject("pool");
        GameObject* ball = s.AddBall("ball", {0.f, 0.f}, {2.f, 0.f}, 0.2f, pool);
        s.Frames(5);
        Vector2 old = Pos(ball);
        ball->SetActive(false);
        // Frames pass while the ball is off, so the world has stepped without it before it
        // returns.
        s.Frames(5);
        c.bringBack(s, ball);
        EXPECT_VEC_NEAR(Body(ball)->position(), Vector2(-3.f, 1.f), 1e-5f);
        // The collider must have left its old place, about x = 0.2, and be found at the new one
        // before any frame runs.
        EXPECT_EQ(s.physics.OverlapPoint(old), nullptr);
        EXPECT_EQ(s.physics.OverlapPoint({-3.f, 1.f}), ball->GetComponent<Collider2D>());
        Body(ball)->SetVelocity({0.f, 2.f});
        s.Frames(5);
        EXPECT_VEC_NEAR(Pos(ball), Vector2(-3.f, 1.2f), 1e-4f);
    }
}

TEST(Rigidbody2D, ColliderEndsOnTheBodyWhateverTheOrderOfAdding)
{
    struct Case
    {
        const char* name;
        bool colliderFirst;
        bool duringLoad;
    };
    const Case cases[] = {
        {"body first", false, false},
        {"collider first", true, false},
        {"body first, in a scene load", false, true},
        {"collider first, in a scene load", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        // Within BeginLoad and EndLoad the components are added as part of a load, so the checks
        // start only after EndLoad.
        if (c.duringLoad)
            s.world.BeginLoad();
        GameObject* o = s.world.CreateGameObject("o");
        o->transform().SetPosition({1.f, 1.f});
        Collider2D* col = nullptr;
        Rigidbody2D* rb = nullptr;
        if (c.colliderFirst)
            col = o->AddComponent<CircleCollider2D>(0.3f);
        rb = o->AddComponent<Rigidbody2D>();
        if (!c.colliderFirst)
            col = o->AddComponent<CircleCollider2D>(0.3f);
        if (c.duringLoad)
            s.world.EndLoad();
        EXPECT_EQ(col->attachedRigidbody(), rb);
        EXPECT_EQ(rb->attachedColliders(), std::vector<Collider2D*>{col});
        // A collider without a Rigidbody2D has a body of its own, so a count of one shows that
        // none is left over when the collider came first.
        EXPECT_EQ(s.physics.bodyCount(), 1);
        rb->SetVelocity({1.f, 0.f});
        s.Frames(10);
        EXPECT_VEC_NEAR(Pos(o), Vector2(1.2f, 1.f), 1e-4f);
        // The point lies within 0.3 of the new centre at 1.2 but outside the circle's old reach of
        // 1.3, so the shape must have moved with the body.
        EXPECT_TRUE(col->OverlapPoint({1.45f, 1.f}));
    }
}

TEST(Rigidbody2D, RemovedBodyLeavesItsColliderStanding)
{
    PhysicsScene s;
    GameObject* post = s.AddBall("post", {2.f, 0.f}, {0.f, 0.f});
    post->DestroyComponent(Body(post));
    auto* col = &Get<Collider2D>(post);
    // Checked straight after the removal: the collider has let go of the body and still takes part
    // in the simulation.
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    EXPECT_TRUE(col->simulated());
    s.AddBall("ball", {0.f, 0.f}, {5.f, 0.f});
    s.Frames(30);
    EXPECT_EQ(s.Count("ball", "post"), 1);
    EXPECT_VEC_NEAR(Pos(post), Vector2(2.f, 0.f), 0.f);
    // One body is the ball's, the other carries the post's collider now that its Rigidbody2D is
    // gone.
    EXPECT_EQ(s.physics.bodyCount(), 2);
}
