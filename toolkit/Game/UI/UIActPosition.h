#pragma once
// Tweens a rectangle's position from m_startPosition to m_endPosition: x and y are its anchored position
// (canvas units), z its local depth.
#include "engine/core/Math.h"
#include "toolkit/Game/UI/UIAct.h"

class UIActPosition : public UIAct
{
public:
    UIActPosition(engine::RectTransform* rect, engine::Vector3 startPosition, engine::Vector3 endPosition,
                  float duration);

    engine::Vector3 m_startPosition;
    engine::Vector3 m_endPosition;
    std::unique_ptr<toolkit::UITween> m_tweenPosition;

    void Play() override;
    void Stop() override;
    void Release() override;
};
