#pragma once
// Cost of one fixed step of the whole game at late-game loads, against a bare Box2D world holding the same
// bodies: the difference is what the engine and the game's own code add to (or save on) the physics.
#include <iosfwd>
#include <vector>

struct FrameBenchOptions
{
    int steps = 200; // steps per timed run of the worst case (the series uses a quarter, at least 10)
    // The scaling series: every count of moving bodies at every ball speed (units/s); empty: no series.
    std::vector<int> balls;
    std::vector<int> speeds;
};

// The worst case a late save reaches: 160 bought balls of all six kinds at the last speed and power levels with
// the speed-limit skill and the top prestige bonuses, each scatter ball's 9 extra balls topped up before every
// timed run, click-frenzy balls kept topped up the same way, 100 bricks of a late level (nothing breaks while
// timed). The series holds bought balls of every kind but plasma (one moving body per ball). Prints "load=worst
// bodies=N speed=S game_us=X box2d_us=Y ratio=Z" (microseconds per step, S the fastest ball speed), then one line per
// series case "load=series bodies=N speed=S ..." and the exponent of growth of both costs per speed. The two sides are
// alternated, median of several runs; the bare world is one b2World with the bodies, shapes, filters and step settings
// of the game world's balls and statics.
void RunFrameBench(std::ostream& out, const FrameBenchOptions& options);
