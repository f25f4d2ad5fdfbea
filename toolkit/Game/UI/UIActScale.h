#pragma once
// Tweens a rectangle's local scale, the same factor on all three axes, from m_startScale to m_endScale.
#include "toolkit/Game/UI/UIAct.h"

class UIActScale : public UIAct
{
public:
    UIActScale(engine::RectTransform* rect, float startScale, float endScale, float duration);

    float m_startScale;
    float m_endScale;
    std::unique_ptr<toolkit::UITween> m_tweenScale;

    void Play() override;
    void Stop() override;
    void Release() override;
};
