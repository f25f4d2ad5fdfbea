#pragma once
// Physics step cost: a playfield of balls among bricks, simulated through the engine (World, Physics2D and the
// components, as the game runs it) and, with the same bodies and filters, directly in a bare b2World. Both fields
// are built from the same seeded layout and run the same simulation, so the difference is the engine's overhead.
#include <cstdint>
#include <iosfwd>
#include <memory>

class PhysicsBenchField
{
public:
    virtual ~PhysicsBenchField() = default;
    // One fixed step of 0.02 s.
    virtual void Step() = 0;
    // Sum of the ball positions, to check that both fields run the same simulation.
    virtual double Checksum() const = 0;
};

// `balls` balls (radius 0.15, speed 8, random directions, bullets, on layer "Ball" and passing through each other)
// among 100 bricks of a 15 × 20 grid filling a 9 × 12 field, and 4 walls.
std::unique_ptr<PhysicsBenchField> MakeEnginePhysicsField(int balls, uint32_t seed = 1);
std::unique_ptr<PhysicsBenchField> MakeBox2DPhysicsField(int balls, uint32_t seed = 1);

// For 100, 500 and 1000 balls: `steps` steps per timed run, runs of the two fields alternated, median of several;
// one line per size: "balls=N engine_us=X box2d_us=Y ratio=Z" (microseconds per step).
void RunPhysicsBench(std::ostream& out, int steps);
