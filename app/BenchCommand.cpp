#include "app/Commands.h"
#include "app/StopSignal.h"
#include "bench/lib/FrameBench.h"
#include "bench/lib/PhysicsBench.h"
#include "bench/lib/RenderBench.h"

#include <iostream>

int RunBenchCommand(const BenchOptions& o)
{
    const std::string& what = o.what;
    const int steps = o.steps;
    // The benchmarks save nothing: a signal ends them at once with 128 + its number (the render benchmark's
    // offscreen window must not turn it into a quit event that nothing reads).
    StopSignal::LeaveDefault();
    if (what == "physics")
    {
        RunPhysicsBench(std::cout, steps > 0 ? steps : 300);
        return 0;
    }
    if (what == "frame")
    {
        FrameBenchOptions frame;
        frame.steps = steps > 0 ? steps : 200;
        frame.balls = o.balls;
        frame.speeds = o.speeds;
        if (frame.speeds.empty() && !frame.balls.empty())
            frame.speeds = {12};
        RunFrameBench(std::cout, frame);
        return 0;
    }
    if (what == "render")
    {
        RunRenderBench(std::cout, steps > 0 ? steps : 300, RenderBenchTarget::Auto, o.png);
        return 0;
    }
    std::cerr << "unknown benchmark '" << what << "'\n";
    return 2;
}
