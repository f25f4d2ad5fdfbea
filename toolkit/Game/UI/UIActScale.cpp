/*
 * Scales a rectangle evenly between two factors, using the tween steps of UIAct.
 */
#include "toolkit/Game/UI/UIActScale.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

UIActScale::UIActScale(engine::RectTransform* rect, float startScale, float endScale, float duration)
    : UIAct(rect, duration), m_startScale(startScale), m_endScale(endScale)
{}

void UIActScale::Play()
{
    PlayTween(m_tweenScale, [this](engine::RectTransform& rect, float p) {
        // Not clamped, so an overshooting ease passes the end: from 1 to 2, a p of 1.1 gives 2.1.
        const float s = m_startScale + (m_endScale - m_startScale) * p;
        rect.transform().SetLocalScale({s, s, s});
    });
}

void UIActScale::Stop()
{
    StopTween(m_tweenScale);
    UIAct::Stop();
}

void UIActScale::Release()
{
    UIAct::Release();
    ReleaseTween(m_tweenScale);
}
