#pragma once
// An act that tweens one value of a UI rectangle (UIActColor, UIActPosition, UIActScale): Play writes the start
// value and runs the act's tween to the end value over m_duration seconds with the act's ease and loop style; the
// act finishes when a tween played once ends. Each act keeps one tween, made on its first Play and played again
// by every later one; Stop halts it where it is, Release destroys it.
//
// A target whose object is gone has nothing to move: Play then finishes the act at once (logged), so a sequence
// around it goes on.
#include "toolkit/Game/Core/Act.h"
#include "toolkit/Game/UI/EaseType.h"
#include "toolkit/Game/UI/UITween.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine
{
class RectTransform;
class World;
} // namespace engine

class UIAct : public Act
{
public:
    toolkit::EaseType easeType = toolkit::EaseType::Linear;
    toolkit::LoopStyle loopStyle = toolkit::LoopStyle::Once;

    engine::RectTransform* m_rectTransform = nullptr;
    float m_duration = 0.f; // seconds

    void SetEaseType(toolkit::EaseType type) { easeType = type; }
    void SetLoopStyle(toolkit::LoopStyle style) { loopStyle = style; }

protected:
    UIAct(engine::RectTransform* rect, float duration);

    // The steps of Play, Stop and Release shared by the three kinds, on the kind's own tween field. apply writes
    // the value at eased progress p.
    void PlayTween(std::unique_ptr<toolkit::UITween>& tween, std::function<void(engine::RectTransform&, float)> apply);
    static void StopTween(std::unique_ptr<toolkit::UITween>& tween);
    void ReleaseTween(std::unique_ptr<toolkit::UITween>& tween);

private:
    // The target, or nullptr when its object or the rectangle is gone.
    engine::RectTransform* LiveTarget();
    void Bind(engine::RectTransform* rect);

    // The rectangle m_targetId belongs to: a new one set in m_rectTransform is taken up on the next Play.
    engine::RectTransform* m_boundRect = nullptr;
    engine::World* m_world = nullptr;
    uint64_t m_targetId = 0;
};
