#include "toolkit/Util/ButtonPress.h"

void ButtonPress::OnPointerDown(engine::PointerEventData&)
{
    isDown = true;
    isPress = true;
    OnDownEvent.Invoke();
}

void ButtonPress::OnPointerUp(engine::PointerEventData&)
{
    isPress = false;
    m_ExitEvent.Invoke();
}

void ButtonPress::OnPointerExit(engine::PointerEventData&)
{
    isPress = false;
    m_ExitEvent.Invoke();
}

void ButtonPress::LateUpdate()
{
    if (isPress)
        m_voidEvent.Invoke();
    // The press flag lasts for the frame of the press only.
    isDown = false;
}

void ButtonPress::OnDisable()
{
    // A button hidden under the finger gets no up or exit any more: the hold ends here, so whatever the down
    // showed is hidden again.
    isDown = false;
    if (isPress)
    {
        isPress = false;
        m_ExitEvent.Invoke();
    }
}
