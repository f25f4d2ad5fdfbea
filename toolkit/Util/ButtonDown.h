#pragma once
// A UI element that reports every pointer down (onButtonDown) and keeps two flags: isButtonDown for the frame
// of a press that started from the released state, isButtonUp while no press is on it.
#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UIEvent.h"

class ButtonDown : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler
{
public:
    TESSAR_CLONEABLE(ButtonDown)
    ButtonDown() = default;
    // Listeners were added in code for the original: a copy starts without them.
    ButtonDown(const ButtonDown& o) : engine::Component(o) {}

    // The game's VoidEvent: invoked on every pointer down, a second finger's included.
    engine::UIEvent onButtonDown;
    bool isButtonDown = false;
    bool isButtonUp = true;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // The end of the frame for the press flag: the frame's updates have seen it by then.
    void LateUpdate() override;
    void OnDisable() override;
};
