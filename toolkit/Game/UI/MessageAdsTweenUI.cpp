/*
 * Prepares a slide of the panel's own rectangle and plays it on request. Init must run first:
 * until it has built the tween, PlayIn does nothing.
 */
#include "toolkit/Game/UI/MessageAdsTweenUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void MessageAdsTweenUI::Init()
{
    // Stands in for the base Init; calling both would add the button listeners twice.
    BtnEvent();
    engine::RectTransform* rect = CurRectTransform();
    if (rect == nullptr)
        return;
    rect->transform().SetLocalPosition(fromPos);
    // The positions are read at every step, so later changes to them take effect, while duration
    // is copied once.
    tweenPosition = std::make_unique<toolkit::UITween>(
        *rect, [this, rect](float p) { rect->transform().SetLocalPosition(fromPos + (toPos - fromPos) * p); });
    tweenPosition->duration = duration;
    tweenPosition->easeType = toolkit::EaseType::OutQuad;
    tweenPosition->Disable();
}

void MessageAdsTweenUI::BtnEvent()
{
    BasePanelUI::BtnEvent();
    if (adsBtn)
        adsBtn->onClick.AddListener([] {});
}

void MessageAdsTweenUI::PlayIn()
{
    if (!tweenPosition)
        return;
    tweenPosition->ResetToBeginning();
    tweenPosition->PlayForward();
}

void MessageAdsTweenUI::RemapReferences(const engine::CloneMap& map)
{
    BasePanelUI::RemapReferences(map);
    adsBtn = map.Remap(adsBtn);
}
