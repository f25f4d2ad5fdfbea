/*
 * Pins when and to whom contacts are reported. Most tests fire a ball at 5 units per second at a
 * wall, run a fixed number of frames of 0.02 s, and count entries in the log that the scene's
 * objects share; some hook a callback into one object's log component to act at the moment of
 * contact. Callbacks come after the solver has finished, so they may destroy, create or redirect
 * bodies, and what one callback changes decides who still hears the remaining contacts of that
 * step.
 */
#include "PhysicsTestScene.h"

#include <functional>

using namespace physics_test;

TEST(Physics2DContacts, ArriveAfterTheStepWhereBodiesMayChange)
{
    PhysicsScene s;
    GameObject* ball = s.AddBall("ball", {0.f, 0.f}, {5.f, 0.f});
    GameObject* wall = s.AddBox("wall", {2.f, 0.f}, {0.5f, 4.f});
    int calls = 0;
    Get<ContactLog>(ball).onCollision = [&](const Collision2D&) {
        // Only the first contact, the one with the wall, rearranges the scene. The later contact
        // with the far box is just counted, otherwise it would destroy the wall a second time.
        if (calls++ > 0)
            return;
        EXPECT_FALSE(s.physics.locked());
        // The solver has run: the bounce is in the velocity and the transform holds the body's position.
        EXPECT_LT(Body(ball)->velocity().x, 0.f);
        EXPECT_VEC_NEAR(Pos(ball), Body(ball)->position(), 1e-6f);
        // Bodies may change here: the wall goes, a new box appears behind it and the ball turns towards it.
        s.world.Destroy(wall);
        s.AddBox("far", {4.f, 0.f}, {0.5f, 4.f});
        Body(ball)->SetVelocity({5.f, 0.f});
    };
    s.Frames(60);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.Count("ball", "wall"), 1);
    EXPECT_EQ(s.Count("ball", "far"), 1);
    // The far box's near face is at 4 - 0.25 = 3.75, so the ball's centre must have stayed in
    // front of it.
    EXPECT_LT(Pos(ball).x, 3.75f);
}

TEST(Physics2DContacts, VelocitySetInTheCallbackWinsOverTheBounce)
{
    PhysicsScene s;
    GameObject* ball = s.AddBall("ball", {0.f, 0.f}, {5.f, 0.f});
    s.AddBox("wall", {2.f, 0.f}, {0.5f, 4.f});
    Vector2 atContact;
    uint64_t contactFrame = 0;
    Get<ContactLog>(ball).onCollision = [&](const Collision2D&) {
        Body(ball)->SetVelocity({0.f, 4.f});
        // Taken after the step that made the contact, so it is the start of the straight path that
        // the new velocity gives.
        atContact = Pos(ball);
        contactFrame = s.world.frameCount();
    };
    s.Frames(30);
    // Zero means that the callback never ran, and the distance worked out below would then have no
    // meaning.
    ASSERT_GT(contactFrame, 0u);
    EXPECT_VEC_NEAR(Body(ball)->velocity(), Vector2(0.f, 4.f), 1e-4f);
    float after = static_cast<float>(s.world.frameCount() - contactFrame) * 0.02f;
    // If 13 frames follow the contact, that is 0.26 s and 4 * 0.26 = 1.04 units straight up. Any
    // rest of the bounce would show as a drift in x.
    EXPECT_VEC_NEAR(Pos(ball), atContact + Vector2(0.f, 4.f * after), 1e-3f);
    EXPECT_EQ(s.Count("ball", "wall"), 1);
}

TEST(Physics2DContacts, CollisionIsSeenFromEachSide)
{
    PhysicsScene s;
    GameObject* ball = s.AddBall("ball", {0.f, 0.3f}, {5.f, 0.f});
    GameObject* wall = s.AddBox("wall", {2.f, 0.f}, {0.5f, 4.f});
    s.Frames(30);
    ASSERT_EQ(s.log.size(), 2u);
    auto* ballCollider = &Get<CircleCollider2D>(ball);
    auto* wallCollider = &Get<BoxCollider2D>(wall);
    struct Expect
    {
        const char* self;
        Collider2D* collider;
        GameObject* gameObject;
        Collider2D* own;
        Rigidbody2D* rigidbody;
        Vector2 relativeVelocity;
        Vector2 normal;
    };
    // Each row is the contact as that object sees it. The collider, object and rigidbody are the
    // other side's, so the ball gets a null rigidbody for the wall, which has none. The relative
    // velocity is the other's minus one's own before the bounce, 0 - 5 = -5 for the ball, and the
    // normal points from the other side towards oneself.
    const Expect cases[] = {
        {"ball", wallCollider, wall, ballCollider, nullptr, {-5.f, 0.f}, {-1.f, 0.f}},
        {"wall", ballCollider, ball, wallCollider, Body(ball), {5.f, 0.f}, {1.f, 0.f}},
    };
    for (const Expect& e : cases)
    {
        SCOPED_TRACE(e.self);
        auto it = std::find_if(s.log.begin(), s.log.end(), [&](const ContactEvent& ev) { return ev.self == e.self; });
        ASSERT_NE(it, s.log.end());
        const Collision2D& c = it->collision;
        EXPECT_FALSE(it->trigger);
        EXPECT_EQ(c.collider, e.collider);
        EXPECT_EQ(c.gameObject, e.gameObject);
        EXPECT_EQ(c.otherCollider, e.own);
        EXPECT_EQ(c.rigidbody, e.rigidbody);
        EXPECT_VEC_NEAR(c.relativeVelocity, e.relativeVelocity, 1e-3f);
        EXPECT_VEC_NEAR(c.normal, e.normal, 1e-3f);
        // The wall's near face is at 2 - 0.25 = 1.75, and the ball meets it at its own height of
        // 0.3.
        EXPECT_VEC_NEAR(c.point, Vector2(1.75f, 0.3f), 0.03f);
    }
}

TEST(Physics2DContacts, TriggerReachesBothSidesOnceAndLetsTheBallThrough)
{
    PhysicsScene s;
    s.AddBall("ball", {0.f, 0.f}, {5.f, 0.f});
    GameObject* gate = s.AddBox("gate", {1.f, 0.f}, {0.2f, 4.f});
    Get<BoxCollider2D>(gate).SetIsTrigger(true);
    s.AddBox("wall", {3.f, 0.f}, {0.5f, 4.f});
    // 35 frames are 3.5 units of travel, enough to reach the wall's face at 2.75 and come part of
    // the way back.
    s.Frames(35); // the wall is reached, the gate not yet again

    EXPECT_EQ(s.Count("ball", "gate", true), 1);
    EXPECT_EQ(s.Count("gate", "ball", true), 1);
    // A trigger contact must not be reported as a collision as well.
    EXPECT_EQ(s.Count("ball", "gate", false), 0);
    EXPECT_EQ(s.Count("gate", "ball", false), 0);
    EXPECT_EQ(s.Count("ball", "wall"), 1);
}

TEST(Physics2DContacts, SideSwitchedOffByAnEarlierCallbackIsSkipped)
{
    // Two balls reach the wall in the same step; the wall's first callback takes the other ball out of play.
    struct Case
    {
        const char* name;
        std::function<void(PhysicsScene&, GameObject*)> takeOut;
    };
    const Case cases[] = {
        {"deactivated", [](PhysicsScene&, GameObject* o) { o->SetActive(false); }},
        {"collider disabled", [](PhysicsScene&, GameObject* o) { Get<Collider2D>(o).SetEnabled(false); }},
        {"collider destroyed",
         [](PhysicsScene&, GameObject* o) { o->DestroyComponent(o->GetComponent<Collider2D>()); }},
        {"object destroyed", [](PhysicsScene& s, GameObject* o) { s.world.Destroy(o); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject* a = s.AddBall("a", {0.f, 1.f}, {5.f, 0.f});
        GameObject* b = s.AddBall("b", {0.f, -1.f}, {5.f, 0.f});
        GameObject* wall = s.AddBox("wall", {2.f, 0.f}, {0.5f, 6.f});
        // Limits the switch-off to the wall's first callback. The second one would otherwise take
        // out the ball that is meant to stay in play.
        bool done = false;
        Get<ContactLog>(wall).onCollision = [&](const Collision2D& col) {
            if (done)
                return;
            done = true;
            // The contact names the ball that was hit first, so the one taken out is the other,
            // whose own contact from the same step is still waiting to be delivered.
            c.takeOut(s, col.gameObject == a ? b : a);
        };
        s.Frames(30);
        // Which ball comes first is left open, so the sum is tested: one ball hears its contact,
        // the one taken out does not.
        EXPECT_EQ(s.CountFor("a") + s.CountFor("b"), 1);
        // The wall is still in play and hears both contacts, even the one whose other side has
        // just been disabled or destroyed.
        EXPECT_EQ(s.Count("wall", "a"), 1);
        EXPECT_EQ(s.Count("wall", "b"), 1);
    }
}

TEST(Physics2DContacts, ChildColliderReportsToItsObjectAndToTheBodyObject)
{
    PhysicsScene s;
    GameObject* ball = s.AddBall("ball", {0.f, 0.f}, {5.f, 0.f});
    GameObject* area = s.world.CreateGameObject("area", ball);
    area->transform().SetLocalPosition({0.f, 1.f});
    auto* areaCollider = area->AddComponent<CircleCollider2D>(0.3f);
    areaCollider->SetIsTrigger(true);
    area->AddComponent<ContactLog>(&s.log);
    // Only the area, a unit above the ball, reaches this box.
    s.AddBox("target", {2.f, 1.f}, {0.5f, 0.5f});
    EXPECT_EQ(areaCollider->attachedRigidbody(), Body(ball));
    // One body for the ball and one for the target: the area's collider adds none of its own.
    EXPECT_EQ(s.physics.bodyCount(), 2);
    s.Frames(30);
    EXPECT_EQ(s.Count("area", "target", true), 1);
    // The ball's own circle passes below the box, so this entry can only come from its child's
    // collider, passed on to the object that holds the body.
    EXPECT_EQ(s.Count("ball", "target", true), 1);
    EXPECT_EQ(s.Count("target", "area", true), 1);
    // Area, ball and target hear one contact each. The target is told of the area alone, as a
    // fourth entry naming the ball would show up here.
    EXPECT_EQ(s.log.size(), 3u);
    // The area rides on the ball's body.
    EXPECT_EQ(s.physics.OverlapPoint(Pos(ball) + Vector2(0.f, 1.f)), areaCollider);
}

TEST(Physics2DContacts, ObjectOutOfPlayGetsNoContacts)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject* ball, GameObject* wall)> takeOut;
        bool ballPassesThrough; // otherwise it stands still while out of play
    };
    const Case cases[] = {
        {"ball deactivated", [](GameObject* ball, GameObject*) { ball->SetActive(false); }, false},
        {"wall deactivated", [](GameObject*, GameObject* wall) { wall->SetActive(false); }, true},
        {"wall collider disabled", [](GameObject*, GameObject* wall) { Get<Collider2D>(wall).SetEnabled(false); },
         true},
        {"ball collider disabled", [](GameObject* ball, GameObject*) { Get<Collider2D>(ball).SetEnabled(false); },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject* ball = s.AddBall("ball", {0.f, 0.f}, {5.f, 0.f});
        GameObject* wall = s.AddBox("wall", {2.f, 0.f}, {0.5f, 4.f});
        // 5 frames bring the ball to x = 0.5, well short of the wall's face at 1.75, so no contact
        // exists yet when something is taken out of play.
        s.Frames(5);
        Vector2 before = Pos(ball);
        c.takeOut(ball, wall);
        s.Frames(40);
        EXPECT_TRUE(s.log.empty());
        // In 40 more frames an unhindered ball covers 4 units, from 0.5 to 4.5, past the wall's
        // far face at 2.25. With its collider disabled the ball's body still moves, whereas
        // deactivating the object stops it.
        if (c.ballPassesThrough)
            EXPECT_GT(Pos(ball).x, 2.5f);
        else
            EXPECT_VEC_NEAR(Pos(ball), before, 1e-6f);
    }
}

TEST(Physics2DContacts, ReactivatedBallPlaysOnWithItsVelocity)
{
    PhysicsScene s;
    GameObject* ball = s.AddBall("ball", {0.f, 0.f}, {5.f, 0.f});
    s.AddBox("wall", {2.f, 0.f}, {0.5f, 4.f});
    s.Frames(5);
    ball->SetActive(false);
    s.Frames(10);
    ball->SetActive(true);
    // Checked before any frame runs: the velocity must survive the time out of play by itself, not
    // be regained from a later step.
    EXPECT_VEC_NEAR(Body(ball)->velocity(), Vector2(5.f, 0.f), 1e-5f);
    s.Frames(30);
    EXPECT_EQ(s.Count("ball", "wall"), 1);
}
