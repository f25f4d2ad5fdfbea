#pragma once
// An advertising notice that slides in: it rests at fromPos (local position) until a caller plays its tween,
// which carries it to toPos. Its button does nothing of its own.
#include "engine/core/Math.h"
#include "toolkit/Game/UI/BasePanelUI.h"
#include "toolkit/Game/UI/UITween.h"

#include <memory>

class MessageAdsTweenUI : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(MessageAdsTweenUI)
    MessageAdsTweenUI() = default;
    MessageAdsTweenUI(const MessageAdsTweenUI& o)
        : BasePanelUI(o), fromPos(o.fromPos), toPos(o.toPos), adsBtn(o.adsBtn), duration(o.duration)
    {}

    engine::Vector3 fromPos{};
    engine::Vector3 toPos{};
    engine::Button* adsBtn = nullptr;
    float duration = 0.4f; // seconds of the slide
    // Made by Init on the panel's own rectangle; disabled until PlayIn.
    std::unique_ptr<toolkit::UITween> tweenPosition;

    void Init() override;
    void BtnEvent() override;
    // Slides from fromPos to toPos.
    void PlayIn();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
