/*
 * Checks which collider a point query returns when several overlap. Candidates are first limited
 * by the layer mask, then ordered by nearness to the camera, where a smaller z is nearer, with
 * ties going to the object made first. The single query gives the front of that order and the
 * other one the whole list. No frames are run, so a collider must be found as soon as it is placed
 * or switched on.
 */
#include "PhysicsTestScene.h"

using namespace physics_test;

TEST(Physics2DQueries, OverlapPointPicksTheColliderNearestTheCamera)
{
    PhysicsScene s;
    GameObject* a = s.AddBox("a", {0.f, 0.f}, {1.f, 1.f});
    GameObject* b = s.AddBox("b", {0.3f, 0.f}, {1.f, 1.f});
    b->transform().SetPosition({0.3f, 0.f, -1.f});
    GameObject* sameZ = s.AddBox("sameZ", {0.f, 0.f}, {1.f, 1.f}); // made after a: a wins the tie
    GameObject* trigger = s.AddBox("trigger", {5.f, 0.f}, {1.f, 1.f});
    Get<Collider2D>(trigger).SetIsTrigger(true);
    auto col = [](GameObject* o) { return o->GetComponent<Collider2D>(); };

    EXPECT_EQ(s.physics.OverlapPoint({0.1f, 0.f}), col(b));
    // Box b spans -0.2 to 0.8, so this point misses it and lies in a and sameZ only. At 0.1 all
    // three overlap.
    EXPECT_EQ(s.physics.OverlapPoint({-0.4f, 0.f}), col(a));
    // Triggers are found by queries like solid colliders.
    EXPECT_EQ(s.physics.OverlapPoint({5.f, 0.f}), col(trigger));
    EXPECT_EQ(s.physics.OverlapPoint({9.f, 9.f}), nullptr);
    EXPECT_EQ(s.physics.OverlapPointAll({0.1f, 0.f}), (std::vector<Collider2D*>{col(b), col(a), col(sameZ)}));
    EXPECT_TRUE(s.physics.OverlapPointAll({9.f, 9.f}).empty());

    b->SetActive(false);
    EXPECT_EQ(s.physics.OverlapPoint({0.1f, 0.f}), col(a));
    b->SetActive(true);
    // Coming back into play must not cost b its place in front of a.
    EXPECT_EQ(s.physics.OverlapPoint({0.1f, 0.f}), col(b));
}

TEST(Physics2DQueries, OverlapPointKeepsToTheLayerMask)
{
    PhysicsScene s;
    GameObject* brick = s.AddBox("brick", {0.f, 0.f}, {1.f, 1.f});
    GameObject* ball = s.AddBall("ball", {0.f, 0.f}, {0.f, 0.f}, 0.3f);
    ball->transform().SetPosition({0.f, 0.f, -5.f}); // in front of the brick
    auto* brickCol = &Get<Collider2D>(brick);
    auto* ballCol = &Get<Collider2D>(ball);
    EXPECT_EQ(s.physics.OverlapPoint({0.f, 0.f}), ballCol);
    // The mask is applied before the nearest is chosen, so the ball in front does not hide the
    // brick.
    EXPECT_EQ(s.physics.OverlapPoint({0.f, 0.f}, Physics2D::GetMask({"Default"})), brickCol);
    EXPECT_EQ(s.physics.OverlapPoint({0.f, 0.f}, Physics2D::GetMask({"Ball"})), ballCol);
    EXPECT_EQ(s.physics.OverlapPoint({0.f, 0.f}, Physics2D::GetMask({"CANNON"})), nullptr);
    EXPECT_EQ(s.physics.OverlapPointAll({0.f, 0.f}, Physics2D::GetMask({"Default", "Ball"})),
              (std::vector<Collider2D*>{ballCol, brickCol}));
}
