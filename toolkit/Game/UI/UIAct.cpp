/*
 * Carries out the play, stop and release steps shared by the acts that tween a rectangle.
 * PlayTween checks the target, makes or reuses the caller's tween, sets it up from the act's
 * fields and starts it; the end of the tween calls Finish. The target's world and object id are
 * kept beside its pointer, so a destroyed object is noticed before the pointer is used.
 */
#include "toolkit/Game/UI/UIAct.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ComponentTween.h"
#include "engine/ui/RectTransform.h"

UIAct::UIAct(engine::RectTransform* rect, float duration) : m_rectTransform(rect), m_duration(duration)
{
    Bind(rect);
}

void UIAct::Bind(engine::RectTransform* rect)
{
    m_boundRect = rect;
    // A null rectangle, or one without an object, leaves no world, which LiveTarget reports as no
    // target.
    m_world = rect != nullptr && rect->gameObject() != nullptr ? &rect->world() : nullptr;
    m_targetId = m_world != nullptr ? rect->gameObject()->id() : 0;
}

engine::RectTransform* UIAct::LiveTarget()
{
    // Bind reads the newly set rectangle, so that one must still be alive at this point.
    if (m_rectTransform != m_boundRect)
        Bind(m_rectTransform);
    if (m_rectTransform == nullptr || m_world == nullptr)
        return nullptr;
    engine::GameObject* o = m_world->FindById(m_targetId);
    if (o == nullptr || o->destroyed() || !engine::ComponentStillOn(o, m_rectTransform))
        return nullptr;
    return m_rectTransform;
}

void UIAct::PlayTween(std::unique_ptr<toolkit::UITween>& tween,
                      std::function<void(engine::RectTransform&, float)> apply)
{
    Act::Play();
    engine::RectTransform* rect = LiveTarget();
    if (rect == nullptr)
    {
        engine::Log::Warning("UIAct: the target rectangle is gone, the act ends at once");
        tween.reset();
        // No tween will run to report the end, so the act finishes itself.
        Finish();
        return;
    }
    // The write function captured the old rectangle, so a tween for another target cannot be
    // reused.
    if (tween && tween->target() != rect)
        tween.reset();
    if (!tween)
        tween =
            std::make_unique<toolkit::UITween>(*rect, [rect, apply = std::move(apply)](float p) { apply(*rect, p); });
    // Set on every play, so changed fields also reach a reused tween.
    tween->easeType = easeType;
    tween->loopStyle = loopStyle;
    tween->duration = m_duration;
    // One listener per act, however often it is played.
    tween->onFinished.RemoveAllListeners();
    // A weak handle: once it has expired, the end of the tween does nothing.
    std::weak_ptr<Act*> self = Handle();
    tween->onFinished.AddListener([self] {
        if (auto act = self.lock())
            (*act)->Finish();
    });
    tween->PlayForward();
}

void UIAct::StopTween(std::unique_ptr<toolkit::UITween>& tween)
{
    if (tween)
        tween->Disable();
}

void UIAct::ReleaseTween(std::unique_ptr<toolkit::UITween>& tween)
{
    tween.reset();
    // A later Play finds no target and finishes at once.
    m_rectTransform = nullptr;
}
