#pragma once
// The drifting target of the boss ability FreezesBallsInTarget: it wanders the field under physics, and when the
// ability fires it stops, turns red and freezes every ball within its radius until the ability ends. Active only
// during fights against a boss with that ability.
#include "engine/core/Component.h"

#include <vector>

namespace engine
{
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

class BaseBall;

class FreezesTarget : public engine::Component
{
public:
    TESSAR_CLONEABLE(FreezesTarget)

    float radius = 1.19f;
    float speed = 5.f;
    std::vector<BaseBall*> freezesBallList; // the balls this freeze holds; emptied on release
    engine::Rigidbody2D* rd2d = nullptr;
    engine::SpriteRenderer* spriteR = nullptr;

    // Off in a whole-radian direction (1 to 360) at `speed`, as balls are launched.
    void AddSpeed();
    // The freeze starts: the target turns red, stops, and freezes every ball in play (extra balls too) in reach.
    void FreezesBallInTarget();
    // Freezes bb when its centre is within `radius` of the target's centre.
    void FreezesBall(BaseBall* bb);
    // The freeze ends: white again, its balls released (those still in play), and off in a new direction. The
    // list is emptied, so a later release never thaws a ball another freeze (the sniper freeze) holds.
    void UnFreezesBall();

    void RemapReferences(const engine::CloneMap& map) override;
};
