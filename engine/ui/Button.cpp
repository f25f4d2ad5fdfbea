/*
 * Pointer events only set two flags, and the tint is worked out from them and the interactable
 * state whenever it is asked for. Clicks from the pointer and from code both go through Press, so
 * the same conditions hold for each.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine
{

// The pointer flags are left at false as well. A new setting must be added to this list, or copies
// silently get its default.
Button::Button(const Button& o)
    : Component(o), interactable(o.interactable), transition(o.transition), normalColor(o.normalColor),
      highlightedColor(o.highlightedColor), pressedColor(o.pressedColor), disabledColor(o.disabledColor)
{}

bool Button::IsInteractable() const
{
    return interactable && (gameObject() == nullptr || CanvasGroup::InteractableAt(gameObject()));
}

bool Button::Press()
{
    if (!isActiveAndEnabled() || !IsInteractable())
        return false;
    onClick.Invoke();
    return true;
}

Color Button::tint() const
{
    return TintWhen(gameObject() == nullptr || CanvasGroup::InteractableAt(gameObject()));
}

Color Button::TintWhen(bool groupsInteractable) const
{
    if (transition == ButtonTransition::None)
        return Color::white();
    // Checked before the pointer flags, so a button disabled while held down looks disabled, not
    // pressed.
    if (!interactable || !groupsInteractable)
        return disabledColor;
    // Sliding off while still down shows the normal colour; sliding back shows pressed again.
    if (m_pointerDown && m_pointerInside)
        return pressedColor;
    if (m_pointerInside)
        return highlightedColor;
    return normalColor;
}

void Button::OnPointerDown(PointerEventData&)
{
    m_pointerDown = true;
}
void Button::OnPointerUp(PointerEventData&)
{
    m_pointerDown = false;
}
void Button::OnPointerClick(PointerEventData&)
{
    Press();
}
void Button::OnPointerEnter(PointerEventData&)
{
    m_pointerInside = true;
}
void Button::OnPointerExit(PointerEventData&)
{
    m_pointerInside = false;
}

void Button::OnDisable()
{
    // Otherwise a button enabled again later would still look pressed or highlighted from before.
    m_pointerDown = false;
    m_pointerInside = false;
}

} // namespace engine
