#pragma once
// A scrolling list: dragging inside the viewport moves the content rectangle along the enabled axes, kept so the
// content covers the viewport (content shorter than the viewport stays at its top / left), and keeps gliding
// after the release, slowing down, when inertia is on. Put the content inside the viewport without scaling in
// between; add a RectMask2D to the viewport to cut the rows that scroll out. Buttons in the content still click
// on a tap; a drag that starts on one of them scrolls instead (see UISystem).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace engine
{

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    TESSAR_CLONEABLE(ScrollRect)

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; // nullptr: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the gliding speed left after one second

    // 0: bottom / left end shown, 1: top / right end shown (per axis).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    // Gliding speed, canvas units per second.
    Vector2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    RectTransform* View() const;
    Vector2 ToViewLocal(Vector2 screen) const;
    // The content's bounds in the viewport's own space.
    Rect ContentBounds() const;
    // The content position nearest to `anchored` that keeps the viewport covered (enabled axes only).
    Vector2 Clamp(Vector2 anchored) const;

    bool m_dragging = false;
    Vector2 m_pointerStart{};
    Vector2 m_contentStart{};
    Vector2 m_velocity{};
    Vector2 m_previous{};
    bool m_hasPrevious = false;
};

} // namespace engine
