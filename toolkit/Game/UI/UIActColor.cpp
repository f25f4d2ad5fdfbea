/*
 * Fades the colour of the graphic on the target's object, using the tween steps of UIAct.
 */
#include "toolkit/Game/UI/UIActColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentTween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

UIActColor::UIActColor(engine::RectTransform* rect, engine::Color startColor, engine::Color endColor, float duration)
    : UIAct(rect, duration), m_startColor(startColor), m_endColor(endColor)
{}

void UIActColor::Play()
{
    // Progress is clamped, so an overshooting ease cannot carry the colour past either end. With
    // no graphic on the object the tween still runs, writing nothing.
    PlayTween(m_tweenColor, [this](engine::RectTransform& rect, float p) {
        // Looked up on each write: the graphic may be added or removed while the tween runs.
        if (auto* g = rect.gameObject()->GetComponent<engine::Graphic>())
            g->color = engine::Color::Lerp(m_startColor, m_endColor, engine::Mathf::Clamp01(p));
    });
}

void UIActColor::Stop()
{
    StopTween(m_tweenColor);
    UIAct::Stop();
}

void UIActColor::Release()
{
    UIAct::Release();
    ReleaseTween(m_tweenColor);
}
