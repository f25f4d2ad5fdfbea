#pragma once
// Cost of one fixed step of the whole game at a late-game load, against a bare Box2D world holding the same
// bodies: the difference is what the engine and the game's own code add to the physics.
#include <iosfwd>

// 160 bought balls of all six kinds (scatter balls with 9 extra balls each), 100 bricks of a late level with high
// hit points, the main panel; `steps` steps per timed run, the two alternated, median of several runs.
// Prints "balls=N game_us=X box2d_us=Y ratio=Z" (microseconds per step).
void RunFrameBench(std::ostream& out, int steps);
