#pragma once
// Tweens: a value driven from its start to an end over a duration with an ease, then a completion callback.
// A tween belongs to a target object; destroying the object kills its tweens without completing them.
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{

class GameObject;

enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InBack,
    InOutSine,
    OutBounce,
};

float Evaluate(Ease ease, float t);

struct TweenDef
{
    float duration = 0.3f; // seconds
    Ease ease = Ease::OutQuad;
    float delay = 0.f; // seconds before the tween starts moving
    std::function<void()> onComplete;
};

class TweenManager
{
public:
    using TweenId = uint64_t;

    // The general form: begin() runs when the tween starts (after its delay) and captures the start value;
    // apply(e) gets the eased progress e (0 → 1, may overshoot for Back eases).
    TweenId Start(GameObject* target, TweenDef def, std::function<void()> begin, std::function<void(float)> apply);

    TweenId MoveTo(GameObject* target, Vector3 worldTo, TweenDef def);
    TweenId LocalMoveTo(GameObject* target, Vector3 localTo, TweenDef def);
    TweenId MoveXTo(GameObject* target, float worldX, TweenDef def);
    TweenId MoveYTo(GameObject* target, float worldY, TweenDef def);
    TweenId LocalMoveYTo(GameObject* target, float localY, TweenDef def);
    TweenId ScaleTo(GameObject* target, Vector3 to, TweenDef def);

    // Stops a tween; with complete the value jumps to its end and the completion callback runs.
    void Kill(TweenId id, bool complete = false);
    void KillAll(const GameObject* target, bool complete = false);
    bool IsRunning(TweenId id) const;
    size_t Count() const { return m_tweens.size(); }
    void Update(float dt);
    void Clear() { m_tweens.clear(); }

private:
    struct Tween
    {
        TweenId id;
        GameObject* target;
        TweenDef def;
        std::function<void()> begin;
        std::function<void(float)> apply;
        float elapsed = 0.f;
        bool begun = false;
        bool dead = false;
    };
    void Finish(Tween& t);
    std::vector<Tween> m_tweens;
    std::vector<Tween> m_added; // made during Update, merged after it
    bool m_updating = false;
    TweenId m_nextId = 1;
};

} // namespace engine
