#pragma once
// A clickable UI element. A click is a pointer down and up on the same button (see UISystem); it runs onClick
// when the button is active, enabled and interactable (its own flag and every CanvasGroup above). The button
// tints the graphic on its own object by its state: normal, highlighted (pointer over), pressed, disabled.
//
// Copies of a button (templates) do not carry the listeners: they were added in code for the original.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine
{

enum class ButtonTransition
{
    None,
    ColorTint
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler
{
public:
    TESSAR_CLONEABLE(Button)
    Button() = default;
    Button(const Button& other);

    bool interactable = true;
    UIEvent onClick;

    ButtonTransition transition = ButtonTransition::ColorTint;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    // A click without a pointer (the script driver, keyboard shortcuts): runs onClick exactly as a tap would,
    // so only when active, enabled and interactable. Returns whether onClick ran.
    bool Press();

    bool isPointerDown() const { return m_pointerDown; }
    bool isPointerInside() const { return m_pointerInside; }
    // Multiplier for the target graphic's colour in the current state.
    Color tint() const;
    // Same, with the CanvasGroups' say already known (a walk down the tree carries it).
    Color TintWhen(bool groupsInteractable) const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;

private:
    bool m_pointerDown = false;
    bool m_pointerInside = false;
};

} // namespace engine
