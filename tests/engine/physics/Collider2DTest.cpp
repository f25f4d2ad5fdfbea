/*
 * Exercises colliders through a whole scene: how their shapes follow transform and size changes,
 * how a moved static collider takes its body along, and how a template's copies get bodies of
 * their own. Each test builds objects in a fresh scene, changes them from code, and then either
 * runs frames and reads the shared contact log or queries a point directly. The direct queries
 * come with no frame between change and check, so they also pin that a change is visible at once.
 * Distances in the frame tests follow from 0.02 s per frame.
 */
#include "PhysicsTestScene.h"

using namespace physics_test;

TEST(Collider2D, GrowingTriggerEntersEachBoxItReachesOnce)
{
    PhysicsScene s;
    // A splash: a dynamic trigger body whose object is scaled from 0 to 1 frame by frame, as a tween does.
    GameObject* splash = s.world.CreateGameObject("splash");
    splash->transform().SetLocalScale({0.f, 0.f, 1.f});
    splash->AddComponent<Rigidbody2D>();
    splash->AddComponent<CircleCollider2D>(1.f)->SetIsTrigger(true);
    splash->AddComponent<ContactLog>(&s.log);
    s.AddBox("near", {0.6f, 0.f}, {0.2f, 0.2f}); // nearest edge 0.5 away
    s.AddBox("mid", {0.f, -0.9f}, {0.2f, 0.2f}); // 0.8
    s.AddBox("far", {1.6f, 0.f}, {0.2f, 0.2f});  // 1.5: out of reach
    // The circle's radius is 1 times k. It passes 0.5 at f = 13 (k = 0.52) and 0.8 around f = 20,
    // so near is reached well before mid, while the final radius of 1 stays short of far at 1.5.
    for (int f = 1; f <= 25; ++f)
    {
        float k = static_cast<float>(f) / 25.f;
        splash->transform().SetLocalScale({k, k, 1.f});
        s.Frames(1);
    }
    // More frames at full size, with both boxes still overlapped, would show an enter that was
    // wrongly reported again.
    s.Frames(10);
    for (const char* box : {"near", "mid"})
    {
        SCOPED_TRACE(box);
        EXPECT_EQ(s.Count("splash", box, true), 1);
        EXPECT_EQ(s.Count(box, "splash", true), 1);
    }
    EXPECT_EQ(s.Count("splash", "far", true), 0);
    EXPECT_EQ(s.CountFor("far"), 0);
    // Two boxes reached, each logged from both sides, gives four entries, so nothing else may have
    // been logged.
    ASSERT_EQ(s.log.size(), 4u);
    auto frameOf = [&](const char* box) {
        for (const ContactEvent& e : s.log)
            if (e.self == "splash" && e.other == box)
                return e.frame;
        // Frame 0 stands for no entry. The counts checked above rule it out for both boxes,
        // otherwise a missing near would pass the comparison below as the earlier one.
        return uint64_t{0};
    };
    EXPECT_LT(frameOf("near"), frameOf("mid"));
    // The splash stayed where it was made.
    EXPECT_VEC_NEAR(Pos(splash), Vector2(0.f, 0.f), 1e-6f);
}

TEST(Collider2D, ShapeFollowsScaleSizeAndOffsetChanges)
{
    PhysicsScene s;
    GameObject* parent = s.world.CreateGameObject("parent");
    parent->transform().SetLocalScale({2.f, 2.f, 1.f});
    GameObject* brick = s.world.CreateGameObject("brick", parent);
    brick->transform().SetLocalPosition({1.f, 0.f});
    auto* box = brick->AddComponent<BoxCollider2D>(Vector2{1.f, 1.f});
    GameObject* ball = s.AddBall("ball", {0.f, 5.f}, {0.f, 0.f}, 0.5f);
    auto* circle = &Get<CircleCollider2D>(ball);

    struct Probe
    {
        Collider2D* collider;
        Vector2 point;
        bool inside;
    };
    // No frame runs anywhere in this test, so each probe sees the shape as the setters and
    // transforms just left it. The stage name tells which change a failing probe belongs to.
    auto check = [](const char* stage, std::initializer_list<Probe> probes) {
        SCOPED_TRACE(stage);
        for (const Probe& p : probes)
            EXPECT_EQ(p.collider->OverlapPoint(p.point), p.inside) << p.point.x << ", " << p.point.y;
    };
    // Centre at (2, 0), two units wide through the parent's scale.
    check("scaled by the parent", {{box, {2.9f, 0.f}, true}, {box, {3.1f, 0.f}, false}, {box, {1.1f, 0.9f}, true}});
    box->SetSize({0.5f, 0.5f});
    // The size is local: 0.5 times the parent's scale of 2 is one unit wide, so around x = 2 the
    // box spans 1.5 to 2.5.
    check("smaller size", {{box, {2.4f, 0.f}, true}, {box, {2.6f, 0.f}, false}});
    parent->transform().SetLocalScale({1.f, 1.f, 1.f});
    // The parent's scale moves the centre as well as the size: the local x of 1 is now world x =
    // 1, and the box spans 0.75 to 1.25. The old centre at 2 is therefore outside.
    check("parent back to scale 1", {{box, {1.2f, 0.f}, true}, {box, {2.f, 0.f}, false}});
    parent->transform().SetLocalScale({0.f, 0.f, 1.f});
    // Scale 0 also pulls the brick's centre onto the parent's origin. The shape must still be
    // found there, yet reach less than 0.01 to the side.
    check("scale 0 leaves a tiny shape", {{box, {0.f, 0.f}, true}, {box, {0.01f, 0.f}, false}});

    check("ball radius 0.5", {{circle, {0.f, 5.45f}, true}, {circle, {0.f, 5.55f}, false}});
    circle->SetRadius(1.f);
    check("ball radius 1", {{circle, {0.f, 5.95f}, true}, {circle, {0.f, 6.05f}, false}});
    circle->SetOffset({2.f, 0.f});
    // The centre moves to (2, 5), so the circle spans x from 1 to 3. The point at -0.5 lay inside
    // before the offset and would still be found if the old shape were left behind.
    check("ball offset", {{circle, {2.95f, 5.f}, true}, {circle, {-0.5f, 5.f}, false}});
    ball->transform().SetLocalScale({0.5f, 2.f, 1.f});
    // The offset scales per axis, 2 * 0.5 = 1, putting the centre at (1, 5), while the radius
    // takes the larger factor, 1 * 2 = 2. The circle thus ends at x = 3 and y = 7, which the
    // probes at 3.05, 2.95 and 6.95 bracket.
    check("ball scaled by the larger axis",
          {{circle, {3.05f, 5.f}, false}, {circle, {2.95f, 5.f}, true}, {circle, {1.f, 6.95f}, true}});
}

TEST(Collider2D, StaticColliderMovedFromCodeTeleports)
{
    PhysicsScene s;
    GameObject* row = s.world.CreateGameObject("row");
    GameObject* brick = s.AddBox("brick", {0.f, 0.f}, {1.f, 0.5f}, row);
    s.Frames(1);
    brick->transform().SetPosition({3.f, 3.f});
    auto* col = &Get<Collider2D>(brick);
    // Queried before another frame runs: the body must already be at the new place and gone from
    // the old one.
    EXPECT_EQ(s.physics.OverlapPoint({3.f, 3.f}), col);
    EXPECT_EQ(s.physics.OverlapPoint({0.f, 0.f}), nullptr);
    s.AddBall("passer", {0.f, -2.f}, {0.f, 5.f});
    s.AddBall("hitter", {3.f, 1.f}, {0.f, 5.f});
    // 40 frames are 0.8 s, or 4 units at speed 5. The passer goes from y = -2 to 2, straight
    // through the brick's old place, while the hitter starts below its new one.
    s.Frames(40);
    EXPECT_EQ(s.Count("passer", "brick"), 0);
    EXPECT_EQ(s.Count("hitter", "brick"), 1);
    // Moving the parent carries the brick's body along.
    row->transform().SetPosition({-10.f, 0.f});
    // The row was at the origin, so the brick's local position is (3, 3) and its world position is
    // now (-10 + 3, 3).
    EXPECT_EQ(s.physics.OverlapPoint({-7.f, 3.f}), col);
}

TEST(Collider2D, InstantiatedTemplateGetsItsOwnBody)
{
    PhysicsScene s;
    GameObject* tmpl = s.world.CreateGameObject("ballTemplate");
    // Deactivated before any component is added, so the template's body and colliders never join
    // the simulation, as the body count of 0 below confirms.
    tmpl->SetActive(false);
    auto* tmplBody = tmpl->AddComponent<Rigidbody2D>();
    tmplBody->SetBullet(true);
    tmplBody->SetVelocity({3.f, 0.f});
    tmpl->AddComponent<CircleCollider2D>(0.25f);
    GameObject* tmplArea = s.world.CreateGameObject("area", tmpl);
    tmplArea->AddComponent<CircleCollider2D>(0.6f)->SetIsTrigger(true);
    EXPECT_EQ(s.physics.bodyCount(), 0);

    GameObject* copies[2];
    for (int i = 0; i < 2; ++i)
    {
        copies[i] = s.world.Instantiate(tmpl, nullptr);
        copies[i]->transform().SetPosition({0.f, 3.f * static_cast<float>(i)});
        // The copy is placed while still inactive and only then switched on, so its body starts at
        // its own position.
        copies[i]->SetActive(true);
    }
    // One body per copy although each has two colliders: the child's collider joins the body of
    // its parent.
    EXPECT_EQ(s.physics.bodyCount(), 2);
    EXPECT_FALSE(tmplBody->simulated());
    Rigidbody2D* seen[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        Rigidbody2D* rb = Body(copies[i]);
        seen[i] = rb;
        ASSERT_NE(rb, nullptr);
        EXPECT_NE(rb, tmplBody);
        EXPECT_TRUE(rb->simulated());
        EXPECT_TRUE(rb->bullet());
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_VEC_NEAR(rb->velocity(), Vector2(3.f, 0.f), 0.f);
        EXPECT_FLOAT_EQ(Get<CircleCollider2D>(copies[i]).radius(), 0.25f);
        auto* area = &Get<CircleCollider2D>(copies[i]->Find("area"));
        EXPECT_TRUE(area->isTrigger());
        EXPECT_EQ(area->attachedRigidbody(), rb);
    }
    EXPECT_NE(seen[0], seen[1]);
    // Only the second copy is changed, so state shared between the copies would show in the first
    // one's path. After 10 frames, 0.2 s, the first has moved 3 * 0.2 = 0.6 to the right and the
    // second is at 3 - 0.2 = 2.8.
    seen[1]->SetVelocity({0.f, -1.f});
    s.Frames(10);
    EXPECT_VEC_NEAR(Pos(copies[0]), Vector2(0.6f, 0.f), 1e-4f);
    EXPECT_VEC_NEAR(Pos(copies[1]), Vector2(0.f, 2.8f), 1e-4f);
    EXPECT_VEC_NEAR(Pos(tmpl), Vector2(0.f, 0.f), 0.f);
}
