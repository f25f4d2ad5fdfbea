/*
 * Checks what a world drives over time: delayed calls, fixed steps, tweens, and also the random
 * generator and the camera's mapping. The timed tests set something up, let Advance run a span of
 * seconds at a given frame rate, and compare what happened with the frame or time it was due.
 * Times are therefore accurate to a frame, which is where several tolerances come from. Delayed
 * calls belong to a component and tweens to an object, and both are dropped when that object is
 * destroyed.
 */
#include "engine/core/World.h"

#include "engine/core/Camera.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
struct Owner : Component
{
};

// Members are initialised in the order written, so w has to stay before o, and o before c.
struct Fixture
{
    World w;
    GameObject* o = w.CreateGameObject("owner");
    Owner* c = o->AddComponent<Owner>();
    std::vector<std::string> log;
};
} // namespace

TEST(DelayedCalls, RunInDueOrderInTheFirstFrameThatReachesThem)
{
    Fixture f;
    f.c->Invoke(0.05f, [&] { f.log.push_back("b@" + std::to_string(f.w.frameCount())); });
    f.c->Invoke(0.02f, [&] { f.log.push_back("a@" + std::to_string(f.w.frameCount())); });
    f.c->Invoke(0.05f, [&] { f.log.push_back("c@" + std::to_string(f.w.frameCount())); });
    f.w.Advance(0.1, 100.f); // frames of 0.01 s
    // At 0.01 s a frame, 0.02 s is reached in frame 2 and 0.05 s in frame 5. The two calls due
    // together keep the order they were made in, not that of their names.
    EXPECT_EQ(f.log, (std::vector<std::string>{"a@2", "b@5", "c@5"}));
}

TEST(DelayedCalls, CancelByOwnerAndByName)
{
    Fixture f;
    f.c->Invoke("tick", 0.1f, [&] { f.log.push_back("tick"); });
    f.c->Invoke("other", 0.1f, [&] { f.log.push_back("other"); });
    EXPECT_TRUE(f.c->IsInvoking("tick"));
    f.c->CancelInvoke("tick");
    EXPECT_FALSE(f.c->IsInvoking("tick"));
    f.w.Advance(0.2, 100.f);
    EXPECT_EQ(f.log, (std::vector<std::string>{"other"}));
    f.c->Invoke(0.1f, [&] { f.log.push_back("late"); });
    // Without a name it cancels every call of the owner, which also reaches calls that were given
    // none.
    f.c->CancelInvoke();
    f.w.Advance(0.2, 100.f);
    EXPECT_EQ(f.log.size(), 1u);
}

TEST(DelayedCalls, SelfReschedulingCallKeepsItsPeriod)
{
    Fixture f;
    std::vector<double> times;
    // The function captures itself by reference in order to schedule itself again, so tick must
    // live until the last Advance.
    std::function<void()> tick = [&] {
        times.push_back(f.w.time());
        f.c->Invoke("tick", 1.f, tick);
    };
    f.c->Invoke("tick", 1.f, tick);
    f.w.Advance(5.0, 50.f);
    ASSERT_EQ(times.size(), 5u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], static_cast<double>(i + 1), 0.021);
    // A zero-delay call made inside a call waits for the next frame.
    uint64_t frameOfFirst = 0, frameOfSecond = 0;
    f.c->Invoke(0.f, [&] {
        frameOfFirst = f.w.frameCount();
        f.c->Invoke(0.f, [&] { frameOfSecond = f.w.frameCount(); });
    });
    f.w.Advance(0.1, 50.f);
    // If it ran in the same frame, a call that repeats itself with no delay would keep that frame
    // from ending.
    EXPECT_EQ(frameOfSecond, frameOfFirst + 1);
}

TEST(DelayedCalls, InactiveOrDestroyedOwnerLosesItsCalls)
{
    Fixture f;
    f.c->Invoke(0.05f, [&] { f.log.push_back("while inactive"); });
    f.o->SetActive(false);
    f.w.Advance(0.1, 100.f);
    f.o->SetActive(true);
    f.w.Advance(0.1, 100.f);
    // The call was dropped when its owner went inactive, so activating the object again does not
    // bring it back.
    EXPECT_TRUE(f.log.empty());
    f.c->Invoke(0.05f, [&] { f.log.push_back("after destroy"); });
    f.w.Destroy(f.o);
    f.w.Advance(0.1, 100.f);
    EXPECT_TRUE(f.log.empty());
    // The call of a destroyed owner leaves the queue instead of waiting there to be skipped.
    EXPECT_EQ(f.w.scheduler().PendingCount(), 0u);
}

TEST(DelayedCalls, CancelInsideABatchStopsALaterCallOfTheSameBatch)
{
    Fixture f;
    // Both calls are due in the same frame, so the second is cancelled when its turn has already
    // come.
    f.c->Invoke("first", 0.01f, [&] {
        f.log.push_back("first");
        f.c->CancelInvoke("second");
    });
    f.c->Invoke("second", 0.01f, [&] { f.log.push_back("second"); });
    f.w.Advance(0.05, 100.f);
    EXPECT_EQ(f.log, (std::vector<std::string>{"first"}));
}

TEST(FixedSteps, FiftyFramesOfTwentyMillisecondsMakeFiftySteps)
{
    struct Counter : System
    {
        int steps = 0;
        void FixedStep(float) override { ++steps; }
    };
    struct Case
    {
        float fps;
        double seconds;
        int steps;
    };
    // The step count follows the time and not the frame rate, at 0.02 s a step: 300 frames in one
    // second make 50 steps, and so do 30, where some frames must run more than one.
    for (Case k : {Case{50.f, 1.0, 50}, Case{300.f, 1.0, 50}, Case{60.f, 2.0, 100}, Case{30.f, 1.0, 50}})
    {
        World w;
        Counter counter;
        w.AddSystem(&counter);
        w.Advance(k.seconds, k.fps);
        EXPECT_NEAR(counter.steps, k.steps, 1) << k.fps;
    }
}

TEST(RandomGenerator, SameSeedSameSequenceAndRangesHold)
{
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i)
    {
        // For ints the upper bound is left out, so the values run from 1 to 360; the float range
        // below may reach its upper bound.
        int x = a.Range(1, 361);
        EXPECT_EQ(x, b.Range(1, 361));
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 360);
        differs |= x != c.Range(1, 361);
        float f = a.Range(-2.f, 3.f);
        // Thrown away, but needed: b has to draw as often as a or their sequences would drift
        // apart.
        b.Range(-2.f, 3.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 3.f);
    }
    EXPECT_TRUE(differs);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Tweens, MoveScaleAndCompletionInOrder)
{
    World w;
    GameObject* o = w.CreateGameObject("o");
    bool done = false;
    w.tweens().MoveTo(o, {10.f, 0.f, 0.f}, TweenDef{1.f, Ease::Linear, 0.f, [&] { done = true; }});
    w.tweens().ScaleTo(o, {2.f, 2.f, 1.f}, TweenDef{0.5f, Ease::Linear, 0.f, nullptr});
    w.Advance(0.25, 100.f);
    // A quarter of the way to 10 is 2.5. The scale is halfway through its 0.5 s, from 1 to 2, so
    // it stands at 1.5.
    EXPECT_NEAR(o->transform().position().x, 2.5f, 0.15f);
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 0.05f);
    w.Advance(0.8, 100.f);
    EXPECT_TRUE(done);
    // The last frame overshoots the duration, so the end value has to be set exactly and not
    // interpolated past it.
    EXPECT_FLOAT_EQ(o->transform().position().x, 10.f);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2.f);
    EXPECT_EQ(w.tweens().Count(), 0u);
}

TEST(Tweens, KillStopsWithoutCompletingUnlessAsked)
{
    World w;
    GameObject* o = w.CreateGameObject("o");
    int completions = 0;
    auto id = w.tweens().MoveXTo(o, 4.f, TweenDef{1.f, Ease::Linear, 0.f, [&] { ++completions; }});
    w.Advance(0.5, 100.f);
    w.tweens().Kill(id);
    float x = o->transform().position().x;
    w.Advance(1.0, 100.f);
    EXPECT_FLOAT_EQ(o->transform().position().x, x);
    EXPECT_EQ(completions, 0);
    w.tweens().MoveXTo(o, 8.f, TweenDef{1.f, Ease::Linear, 0.f, [&] { ++completions; }});
    // With true the target jumps to the end value and the completion runs inside this call, with
    // no frame in between.
    w.tweens().KillAll(o, true);
    EXPECT_FLOAT_EQ(o->transform().position().x, 8.f);
    EXPECT_EQ(completions, 1);
    // A destroyed target takes its tweens with it and they never complete.
    w.tweens().MoveXTo(o, 0.f, TweenDef{1.f, Ease::Linear, 0.f, [&] { ++completions; }});
    w.Destroy(o);
    w.Advance(2.0, 100.f);
    // Still 1, from the KillAll above.
    EXPECT_EQ(completions, 1);
}

TEST(Tweens, EasesStartAtZeroAndEndAtOne)
{
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::OutBack, Ease::InBack, Ease::InOutSine, Ease::OutBounce})
    {
        EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-5f) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-5f) << static_cast<int>(e);
    }
    // Only the two ends are fixed at 0 and 1; code using an ease must not assume that values in
    // between stay in that range.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f) << "back eases overshoot";
}

TEST(CameraMapping, ScreenAndWorldRoundTrip)
{
    World w;
    w.screenWidth = 1080;
    w.screenHeight = 1920;
    GameObject* co = w.CreateGameObject("Main Camera");
    auto* cam = co->AddComponent<Camera>();
    cam->orthographicSize = 10.f;
    EXPECT_EQ(Camera::main(), cam);
    Vector3 centre = cam->ScreenToWorldPoint({540.f, 960.f, 0.f});
    EXPECT_NEAR(centre.x, 0.f, 1e-5f);
    Vector3 top = cam->ScreenToWorldPoint({540.f, 1920.f, 0.f});
    // orthographicSize is half the visible height and screen y grows upwards, so the top edge is
    // 10 units above the centre. That makes 1920 / 20 = 96 pixels a unit.
    EXPECT_NEAR(top.y, 10.f, 1e-4f);
    Vector3 p{3.f, -4.f, 0.f};
    // At 96 pixels a unit, (3, -4) maps to pixel (540 + 288, 960 - 384) = (828, 576) and back.
    Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
}
