#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle (Unity's RectTransform model).
//
// Units are canvas units (the canvas reference resolution, 1080 × 1920); y points up. The anchors are fractions of
// the parent rectangle; the pivot is a fraction of this rectangle; sizeDelta is the size beyond the anchors' span;
// anchoredPosition is the pivot's offset from the anchor reference point.
//
// The object's Transform is kept in step: its local x, y is the pivot's position in the parent's space (relative to
// the parent's pivot), so Transform::position() of a UI object is its pivot in screen pixels (the root canvas maps
// canvas units to pixels with its own position and scale). Both ways work:
//  - the setters here write the local position at once (and re-place the children when the size changes);
//  - code that moves the Transform itself (tweens, Util-style "local position zero") is honoured: the next layout
//    read turns the moved local position back into anchoredPosition, relative to the current parent.
// Re-parenting keeps anchoredPosition (as Unity's SetParent(p, false) does) and re-places the object in its new
// parent; every root canvas re-lays its whole tree once a frame (Canvas::LateUpdate) and before hit-testing.
// Rotation and scale come from the Transform and apply around the pivot.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

class Canvas;

// Settings of a rectangle in one go; the defaults are a 100 × 100 box centred in its parent.
struct RectDef
{
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.f, 100.f};
    Vector2 anchoredPosition{};
};

enum class RectAxis
{
    Horizontal,
    Vertical
};

class RectTransform : public Component
{
public:
    TESSAR_CLONEABLE(RectTransform)
    RectTransform() = default;
    bool PlacedByParent() const override { return true; }
    explicit RectTransform(const RectDef& def);

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void Set(const RectDef& def);
    RectDef def() const;

    // Lower-left corner relative to the lower-left anchor, upper-right corner relative to the upper-right anchor
    // (the insets of a stretched rectangle; negative offsetMax pulls the right/top edge inwards).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Fills the parent with the given insets (canvas units): anchors 0..1.
    void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
    // Makes the rectangle `size` long along axis, whatever its anchors (sizeDelta absorbs the anchors' span).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetSize(Vector2 size);

    // This rectangle in its own space: relative to the pivot, canvas units.
    Rect rect() const;
    Vector2 size() const;
    // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]);
    // Screen rectangle in pixels (the bounds of the corners).
    Rect GetWorldRect();
    // Exact test in the rectangle's own space, so scale and rotation count; a rectangle scaled to zero contains
    // nothing (a pop-up growing from zero must not catch taps).
    bool ContainsScreenPoint(Vector2 screen);

    RectTransform* parentRectTransform() const;
    // The root canvas above (or on) this object, or nullptr.
    Canvas* rootCanvas() const;
    // Lays out this rectangle (and its ancestors first) and everything below it, now.
    void ForceUpdate();

    void Awake() override;
    void OnEnable() override;

    // Layout pass from a parent whose own-space rectangle is parentRect; used by Canvas for its tree.
    void LayoutTree(const Rect& parentRect);
    // This rectangle (own space) for a parent whose own-space rectangle is parentRect: lets a walk down the tree
    // pass the rectangles along instead of climbing back up for each node.
    Rect RectInParent(const Rect& parentRect) const;
    bool IsCanvasRoot() const;

private:
    Rect ParentLocalRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void LayoutChildren(const Rect& mine);
    // SyncOne for a rectangle known to sit under another rectangle (so not a canvas root).
    Rect SyncChild(const Rect& parentRect);
    // Brings the Transform in step with the rectangle (absorbing an outside move first); returns the own rect.
    Rect SyncOne(const Rect& parentRect);
    // Same, with the ancestors brought in step first.
    Rect SyncUp();
    // After a size/anchor/pivot change: this and every rectangle below.
    void Relayout();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.f, 100.f};
    Vector2 m_anchoredPosition{};
    // The local x, y written last; a different value found later means someone moved the Transform.
    Vector2 m_syncedLocal{};
    bool m_synced = false;
};

} // namespace engine
