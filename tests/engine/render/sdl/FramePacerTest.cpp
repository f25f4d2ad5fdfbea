#include "engine/render/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A clock that only moves when the pacer sleeps or the test says so.
struct FakeClock
{
    double now = 100.0;
    std::vector<double> sleeps;
    engine::FramePacer Pacer()
    {
        return engine::FramePacer([this] { return now; },
                                  [this](double s) {
                                      sleeps.push_back(s);
                                      now += s;
                                  });
    }
};

TEST(FramePacer, SleepsToTheNextSlotAndReportsTheFrameTime)
{
    FakeClock clock;
    engine::FramePacer pacer = clock.Pacer();
    pacer.Wait(300);
    clock.sleeps.clear();
    // Work of 1 ms per frame: the pacer sleeps the rest of each 1/300 s slot.
    for (int i = 0; i < 5; ++i)
    {
        clock.now += 0.001;
        double dt = pacer.Wait(300);
        EXPECT_NEAR(dt, 1.0 / 300.0, 1e-9) << i;
    }
    ASSERT_EQ(clock.sleeps.size(), 5u);
    for (double s : clock.sleeps)
        EXPECT_NEAR(s, 1.0 / 300.0 - 0.001, 1e-9);
}

TEST(FramePacer, SlotsDoNotDriftWhenOneFrameRunsLongWithinItsSlot)
{
    FakeClock clock;
    engine::FramePacer pacer = clock.Pacer();
    pacer.Wait(100);
    const double start = clock.now;
    const double work[] = {0.002, 0.009, 0.001, 0.005};
    for (double w : work)
    {
        clock.now += w;
        pacer.Wait(100);
    }
    EXPECT_NEAR(clock.now - start, 0.04, 1e-9) << "four frames end on the fourth slot boundary";
}

TEST(FramePacer, StallRestartsTheSlotsAndCapsTheFrameTime)
{
    FakeClock clock;
    engine::FramePacer pacer = clock.Pacer();
    pacer.Wait(60);
    clock.now += 2.0; // the window was dragged
    clock.sleeps.clear();
    double dt = pacer.Wait(60);
    EXPECT_DOUBLE_EQ(dt, pacer.maxDelta);
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(clock.sleeps[0], 1.0 / 60.0, 1e-9) << "no burst of catch-up frames";
}

TEST(FramePacer, NoTargetMeansNoWaiting)
{
    FakeClock clock;
    engine::FramePacer pacer = clock.Pacer();
    pacer.Wait(0);
    clock.now += 0.0005;
    EXPECT_NEAR(pacer.Wait(0), 0.0005, 1e-12);
    EXPECT_TRUE(clock.sleeps.empty());
}

} // namespace

namespace
{

TEST(FramePacer, CapAddsNoWaitToALateFrameButHoldsEarlyOnesToTheirSlot)
{
    FakeClock clock;
    engine::FramePacer pacer = clock.Pacer();
    pacer.Cap(300);
    // Each frame's work, then how long the pacer waits after it: a frame held up by the display's refresh
    // (16.7 ms, far beyond a slot of 3.3 ms) goes on at once; one well within its slot waits for the slot's end.
    struct Step
    {
        double work;
        double wait;
    };
    const Step steps[] = {{1.0 / 60.0, 0.0}, {1.0 / 60.0, 0.0}, {0.001, 1.0 / 300.0 - 0.001}, {1.0 / 60.0, 0.0}};
    for (const Step& s : steps)
    {
        clock.sleeps.clear();
        clock.now += s.work;
        const double dt = pacer.Cap(300);
        double slept = 0.0;
        for (double x : clock.sleeps)
            slept += x;
        EXPECT_NEAR(slept, s.wait, 1e-9) << "after work of " << s.work;
        EXPECT_NEAR(dt, s.work + s.wait, 1e-9);
    }
}

} // namespace
