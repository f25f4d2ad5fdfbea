#include "toolkit/Util/ButtonDown.h"

void ButtonDown::OnPointerDown(engine::PointerEventData&)
{
    if (isButtonUp)
    {
        isButtonDown = true;
        isButtonUp = false;
    }
    onButtonDown.Invoke();
}

void ButtonDown::OnPointerUp(engine::PointerEventData&)
{
    isButtonDown = false;
    isButtonUp = true;
}

void ButtonDown::LateUpdate()
{
    isButtonDown = false;
}

void ButtonDown::OnDisable()
{
    // An element hidden under the finger gets no pointer up any more; without this it would stay pressed and
    // never raise isButtonDown again.
    isButtonDown = false;
    isButtonUp = true;
}
