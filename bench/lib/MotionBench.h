#pragma once
// The two ball motions (the engine's swept integrator and Box2D's own step) compared the way the game would feel
// them: money earned and bricks hit in a late game over many seeds. One seeded minute is chaotic (a few balls
// caught rattling in one-cell corridors make a large share of the hits), so only the means over many seeds can be
// compared closely; the runs go side by side as separate processes (see app/BenchCommand.cpp).
#include "game/Misc/BallMotionCheck.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct MotionRun
{
    std::string motion; // "swept" or "box2d"
    uint64_t seed = 0;
    double money = 0.0; // earned over the run
    BrickHits bricks;
};

// Plays the late save (LateMotionSave) for `seconds` with the ball motion in force and the game's random
// generator seeded, as `tessar --seed S --ball-motion M` would.
MotionRun PlayLateGameForMotion(uint64_t seed, double seconds);

// One run as a line: "motion=M seed=S money=X normal_hits=N black_hits=N normal_areas=N black_areas=N".
std::string FormatMotionRun(const MotionRun& run);
std::optional<MotionRun> ParseMotionRun(const std::string& line);

// For money, ball hits on normal and black bricks and their area entries: the mean of each motion, the swept
// mean over Box2D's and the standard error of that ratio (the seeds' runs are independent draws).
void SummariseMotionRuns(std::ostream& out, const std::vector<MotionRun>& runs);
