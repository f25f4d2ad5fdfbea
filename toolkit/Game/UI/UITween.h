#pragma once
// A tween of one UI value of a rectangle's object (its colour, position or scale), driven on the world's
// TweenManager: from the start value (progress 0) to the end value (progress 1) over duration seconds, eased,
// played once, looped or back and forth. Only a tween played once finishes: onFinished runs after the end value
// is written. A looping tween runs until disabled.
//
// The rectangle's object owns the running tween: destroying the object (or removing the rectangle) stops it
// without a finish. The tween must be used while its world lives; destroying it stops it too.
#include "engine/core/Tween.h"
#include "engine/ui/UIEvent.h"
#include "toolkit/Game/UI/EaseType.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine
{
class GameObject;
class RectTransform;
class World;
} // namespace engine

namespace toolkit
{

class UITween
{
public:
    // apply(p) writes the value at eased progress p (0: the start, 1: the end; some eases overshoot).
    UITween(engine::RectTransform& target, std::function<void(float)> apply);
    ~UITween();
    UITween(const UITween&) = delete;
    UITween& operator=(const UITween&) = delete;

    float duration = 1.f; // seconds of one run
    EaseType easeType = EaseType::Linear;
    LoopStyle loopStyle = LoopStyle::Once;
    engine::UIEvent onFinished;

    // Writes the start value.
    void ResetToBeginning();
    // Plays from the start value; a run already going is dropped first.
    void PlayForward();
    // Stops where it is, without a finish.
    void Disable();
    bool playing() const;
    engine::RectTransform* target() const { return m_target; }

private:
    // What the engine's tween calls: nothing once this tween is gone.
    struct Link
    {
        UITween* owner = nullptr;
    };
    void Run(bool forward);
    void Write(float linear);
    void OnRunEnd(bool forward);

    engine::World& m_world;
    engine::GameObject* m_object;
    uint64_t m_objectId;
    engine::RectTransform* m_target;
    std::function<void(float)> m_apply;
    std::shared_ptr<Link> m_link;
    engine::TweenManager::TweenId m_tween = 0;
};

} // namespace toolkit
