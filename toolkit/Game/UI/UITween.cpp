#include "toolkit/Game/UI/UITween.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ComponentTween.h"
#include "engine/ui/RectTransform.h"

namespace toolkit
{

UITween::UITween(engine::RectTransform& target, std::function<void(float)> apply)
    : m_world(target.world()), m_object(target.gameObject()), m_objectId(target.gameObject()->id()), m_target(&target),
      m_apply(std::move(apply)), m_link(std::make_shared<Link>(Link{this}))
{}

UITween::~UITween()
{
    // The engine's tween may still run out its current run; it reaches nothing from here on.
    m_link->owner = nullptr;
    Disable();
}

void UITween::ResetToBeginning()
{
    Write(0.f);
}

void UITween::PlayForward()
{
    Disable();
    ResetToBeginning();
    Run(true);
}

void UITween::Disable()
{
    if (m_tween != 0 && &m_world == engine::World::Current())
        m_world.tweens().Kill(m_tween);
    m_tween = 0;
}

bool UITween::playing() const
{
    return m_tween != 0 && m_world.tweens().IsRunning(m_tween);
}

void UITween::Run(bool forward)
{
    engine::TweenDef def;
    def.duration = duration;
    def.ease = engine::Ease::Linear; // the ease is applied here: the engine's set of curves is smaller
    std::weak_ptr<Link> link = m_link;
    def.onComplete = [link, forward] {
        if (auto l = link.lock(); l && l->owner)
            l->owner->OnRunEnd(forward);
    };
    m_tween = m_world.tweens().Start(m_object, std::move(def), nullptr, [link, forward](float e) {
        if (auto l = link.lock(); l && l->owner)
            l->owner->Write(forward ? e : 1.f - e);
    });
}

void UITween::Write(float linear)
{
    // The object may be gone (a reset after it was destroyed), or the rectangle removed from it.
    const engine::GameObject* o = m_world.FindById(m_objectId);
    if (m_apply && o == m_object && !o->destroyed() && engine::ComponentStillOn(m_object, m_target))
        m_apply(EvaluateEase(easeType, linear));
}

void UITween::OnRunEnd(bool forward)
{
    m_tween = 0;
    switch (loopStyle)
    {
    case LoopStyle::Once:
        onFinished.Invoke();
        return;
    case LoopStyle::Loop:
        Run(true);
        return;
    case LoopStyle::PingPong:
        Run(!forward);
        return;
    }
}

} // namespace toolkit
