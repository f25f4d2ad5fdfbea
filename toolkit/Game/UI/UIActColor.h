#pragma once
// Tweens the colour of the graphic (image or text) on a rectangle's object from m_startColor to m_endColor.
#include "engine/core/Math.h"
#include "toolkit/Game/UI/UIAct.h"

class UIActColor : public UIAct
{
public:
    UIActColor(engine::RectTransform* rect, engine::Color startColor, engine::Color endColor, float duration);

    engine::Color m_startColor;
    engine::Color m_endColor;
    std::unique_ptr<toolkit::UITween> m_tweenColor;

    void Play() override;
    void Stop() override;
    void Release() override;
};
