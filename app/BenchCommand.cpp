/*
 * Runs one of four benchmarks, chosen by name, and turns the outcome into an exit status. Physics,
 * frame, render and a single motion run are played in this process and print straight to stdout.
 * The motion comparison instead starts this program again for each seed and motion, collects the
 * line each child prints, and summarises them together. Its outputs live in a scratch folder, so
 * they are read before the function returns.
 */
#include "app/ChildRuns.h"
#include "app/Commands.h"
#include "app/StopSignal.h"
#include "bench/lib/FrameBench.h"
#include "bench/lib/MotionBench.h"
#include "bench/lib/PhysicsBench.h"
#include "bench/lib/RenderBench.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{
// Every seed played with both ball motions, each run its own `tessar bench motion --one` process, side by side.
int RunMotionComparison(const BenchOptions& o)
{
    const ScratchFolder tmp("tessar-motion");
    if (!tmp.made())
    {
        std::cerr << "bench motion: no temporary folder\n";
        return 1;
    }
    std::vector<ChildRun> children;
    // Both motions get the same seeds, so the summary compares like with like; 32 seeds make 64
    // processes.
    for (int seed = 1; seed <= o.seeds; ++seed)
        for (const char* motion : {"box2d", "swept"})
        {
            ChildRun c;
            // The --one is essential: without it each child would start a whole comparison of its
            // own.
            c.args = {"--seed",    std::to_string(seed),        "--ball-motion", motion, "bench", "motion", "--one",
                      "--seconds", fmt::format("{}", o.seconds)};
            c.output = fmt::format("{}/{}-{}.txt", tmp.path(), motion, seed);
            c.label = fmt::format("the {} run of seed {}", motion, seed);
            children.push_back(std::move(c));
        }
    std::string error;
    const bool ran = RunChildren(children, ChildJobs(o.jobs), "bench motion", error);
    std::vector<MotionRun> runs;
    for (const ChildRun& c : children)
    {
        std::ifstream in(c.output);
        std::string line;
        // Only lines that parse as a motion run are kept.
        while (std::getline(in, line))
            if (auto r = ParseMotionRun(line))
                runs.push_back(*r);
    }
    if (!ran)
        return ChildRunsFailed("bench motion", error);
    std::cout << fmt::format("late game, {} game seconds, {} seeds, each with Box2D's step and the swept motion:\n",
                             o.seconds, o.seeds);
    SummariseMotionRuns(std::cout, runs);
    return 0;
}
} // namespace

int RunBenchCommand(const GlobalOptions& g, const BenchOptions& o)
{
    const std::string& what = o.what;
    const int steps = o.steps;
    // The benchmarks save nothing: a signal ends them at once with 128 + its number (the render benchmark's
    // offscreen window must not turn it into a quit event that nothing reads).
    StopSignal::LeaveDefault();
    if (what == "physics")
    {
        // A step count of 0 or less means the benchmark's own default, here 300.
        RunPhysicsBench(std::cout, steps > 0 ? steps : 300);
        return 0;
    }
    if (what == "frame")
    {
        FrameBenchOptions frame;
        frame.steps = steps > 0 ? steps : 200;
        frame.balls = o.balls;
        frame.speeds = o.speeds;
        // Ball counts without speeds still need one speed to be played at, so 12 is filled in;
        // with neither given, both lists stay empty.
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
    if (what == "motion")
    {
        // This is the branch the children of the comparison take: one run, one line, in the format
        // ParseMotionRun reads back.
        if (o.one)
        {
            std::cout << FormatMotionRun(PlayLateGameForMotion(g.seed, o.seconds)) << "\n";
            return 0;
        }
        return RunMotionComparison(o);
    }
    std::cerr << "unknown benchmark '" << what << "'\n";
    return 2;
}
