#pragma once
// One ball in play: a bought ball, a scatter extra ball, a click-frenzy ball or the snowball. The kind's live
// numbers (power, speed, extra balls, range) come from its shared TempBallData, so an upgrade reaches every ball of
// the kind at once. The physics moves the ball; this code only sets velocities, corrects speeds and hands wall
// contacts to its kind's rule (BallCatalogue).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine
{
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
} // namespace engine

class TempBallData;

class BaseBall : public engine::Component
{
public:
    TESSAR_CLONEABLE(BaseBall)

    engine::TrailRenderer* trail = nullptr;
    engine::GameObject* cannonTrigger = nullptr; // trigger area tagged "CANNON"; active only on a CANNON ball
    TempBallData* tempBallData = nullptr;        // owned by DataManager
    engine::SpriteRenderer* spriteRender = nullptr;
    engine::Vector2 startSpeed; // launch velocity, restarts a stopped ball
    engine::Rigidbody2D* rb = nullptr;
    bool isClickFrenzyBall = false;
    bool isExtraBall = false;
    BaseBall* parentBall = nullptr;       // an extra ball's scatter ball
    std::vector<BaseBall*> extraBallList; // a scatter ball's extra balls in play

    void Init(TempBallData* tbd);
    void CheckSpeed();
    void CorrectSpeed();
    void FreezesBall(bool freeze);
    void UpdateTrail();
    void InitTrail();
    void DeleteExtraBall(BaseBall* bb);

    // Squared-speed drift tolerated by the speed check.
    static constexpr float kSpeedSqrTolerance = 0.05f;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void RemapReferences(const engine::CloneMap& map) override;
};
