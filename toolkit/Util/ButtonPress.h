#pragma once
// Press and hold on a UI element: OnDownEvent when the pointer goes down, m_ExitEvent when it goes up or leaves
// the element (both, in that order, when the finger leaves and then lifts), and m_voidEvent once every frame
// while held, after the frame's updates, with no rate limit: callers pace themselves.
#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UIEvent.h"

class ButtonPress : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerExitHandler
{
public:
    TESSAR_CLONEABLE(ButtonPress)

    // No-argument events (the game's VoidEvent); an owner may replace them with fresh empty ones.
    engine::UIEvent OnDownEvent;
    engine::UIEvent m_voidEvent;
    engine::UIEvent m_ExitEvent;

    // True only during the frame of the press.
    bool IsDown() const { return isDown; }
    // True while held.
    bool IsPress() const { return isPress; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool isDown = false;
    bool isPress = false;
};
