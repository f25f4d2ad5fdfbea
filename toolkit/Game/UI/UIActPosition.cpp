/*
 * Moves a rectangle in a straight line between two points, using the tween steps of UIAct.
 */
#include "toolkit/Game/UI/UIActPosition.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

UIActPosition::UIActPosition(engine::RectTransform* rect, engine::Vector3 startPosition, engine::Vector3 endPosition,
                             float duration)
    : UIAct(rect, duration), m_startPosition(startPosition), m_endPosition(endPosition)
{}

void UIActPosition::Play()
{
    PlayTween(m_tweenPosition, [this](engine::RectTransform& rect, float p) {
        // Unclamped: the Back, Elastic and Spring eases overshoot.
        const engine::Vector3 at = engine::Vector3::Lerp(m_startPosition, m_endPosition, p);
        // The anchored position covers only x and y. It is written first, so the local position
        // read back next already holds them and only its z has to change.
        rect.SetAnchoredPosition(at.xy());
        engine::Vector3 local = rect.transform().localPosition();
        // A move at constant depth skips this second write.
        if (local.z != at.z)
        {
            local.z = at.z;
            rect.transform().SetLocalPosition(local);
        }
    });
}

void UIActPosition::Stop()
{
    StopTween(m_tweenPosition);
    UIAct::Stop();
}

void UIActPosition::Release()
{
    UIAct::Release();
    ReleaseTween(m_tweenPosition);
}
