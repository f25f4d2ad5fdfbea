/*
 * Forwards each pointer or selection event to the callback stored for it. Get finds or adds the
 * listener, and callers then assign the callbacks. Unset ones are skipped.
 */
#include "toolkit/Util/EventTriggerListener.h"

#include "engine/core/GameObject.h"

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go)
{
    if (go == nullptr)
        return nullptr;
    // Repeated calls give the same listener, so assigning a callback again replaces the earlier
    // one.
    if (auto* listener = go->GetComponent<EventTriggerListener>())
        return listener;
    return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Call(const VoidDelegate& fn)
{
    // Called through a copy: a callback may replace or clear itself while it runs.
    if (VoidDelegate call = fn)
        call(gameObject());
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData&)
{
    Call(onClick);
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData& e)
{
    Call(onDown);
    // Read only after onDown has returned, so an onDownEvent that onDown sets or clears already
    // counts for this press.
    if (VoidDelegateEvent call = onDownEvent)
        call(e);
}

void EventTriggerListener::OnPointerUp(engine::PointerEventData& e)
{
    Call(onUp);
    if (VoidDelegateEvent call = onUpEvent)
        call(e);
}

void EventTriggerListener::OnPointerEnter(engine::PointerEventData&)
{
    Call(onEnter);
}

void EventTriggerListener::OnPointerExit(engine::PointerEventData&)
{
    Call(onExit);
}

void EventTriggerListener::OnSelect()
{
    Call(onSelect);
}

void EventTriggerListener::OnUpdateSelected()
{
    Call(onUpdateSelect);
}
