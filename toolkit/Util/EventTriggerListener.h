#pragma once
// Plain callbacks for the pointer events of one UI object, added from code without a handler class of its own:
//
//     EventTriggerListener::Get(icon)->onClick = [](engine::GameObject* o) { ... };
//
// The object-taking callbacks receive the listener's own object, the event-taking ones the pointer data; an unset
// callback is skipped. Selection has no source in this engine yet: whatever gives an element focus (keyboard or
// gamepad navigation) calls OnSelect / OnUpdateSelected.
#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <functional>

class EventTriggerListener : public engine::Component,
                             public engine::IPointerClickHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler
{
public:
    using VoidDelegate = std::function<void(engine::GameObject*)>;
    using VoidDelegateEvent = std::function<void(engine::PointerEventData&)>;

    TESSAR_CLONEABLE(EventTriggerListener)
    EventTriggerListener() = default;
    // The callbacks were set in code for the original and capture its state: a copy starts without them.
    EventTriggerListener(const EventTriggerListener& o) : engine::Component(o) {}

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegateEvent onDownEvent;
    VoidDelegateEvent onUpEvent;

    // nullptr for nullptr; otherwise the object's listener, added when it has none.
    static EventTriggerListener* Get(engine::GameObject* go);

    void OnPointerClick(engine::PointerEventData& e) override;
    // onDown, then onDownEvent.
    void OnPointerDown(engine::PointerEventData& e) override;
    // onUp, then onUpEvent.
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnSelect();
    void OnUpdateSelected();

private:
    void Call(const VoidDelegate& fn);
};
