/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into a rectangle and a Transform local
 * position, and reads outside moves of the Transform back. Sizes are not stored: they are computed
 * from the parent's rectangle, up to a root canvas that supplies its own. SyncUp works from the
 * root down to this object, LayoutTree from this object down through its children. m_synced and
 * m_syncedLocal remember the last written position, so a differing local position counts as an
 * outside move. Setters either absorb such a move first or drop it by clearing m_synced.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine
{

RectTransform::RectTransform(const RectDef& d)
    : m_anchorMin(d.anchorMin), m_anchorMax(d.anchorMax), m_pivot(d.pivot), m_sizeDelta(d.sizeDelta),
      m_anchoredPosition(d.anchoredPosition)
{}

RectTransform* RectTransform::parentRectTransform() const
{
    GameObject* o = gameObject();
    GameObject* p = o ? o->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// A Canvas below another rectangle is not a root: its parent lays it out like any other rectangle.
bool RectTransform::IsCanvasRoot() const
{
    return gameObject() && gameObject()->GetComponent<Canvas>() != nullptr && parentRectTransform() == nullptr;
}

Canvas* RectTransform::rootCanvas() const
{
    const RectTransform* top = this;
    while (RectTransform* p = top->parentRectTransform())
        top = p;
    return top->gameObject() ? top->gameObject()->GetComponent<Canvas>() : nullptr;
}

// Climbs to the root on each call, so it follows the ancestors' current settings. Under a parent
// 1080 wide, anchors 0 to 1 and sizeDelta.x -40 give 1040; without a parent the size is sizeDelta
// alone.
Vector2 RectTransform::size() const
{
    if (IsCanvasRoot())
        return gameObject()->GetComponent<Canvas>()->size();
    const RectTransform* p = parentRectTransform();
    Vector2 ps = p ? p->size() : Vector2{};
    return {ps.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
            ps.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
}

Rect RectTransform::rect() const
{
    Vector2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::ParentLocalRect() const
{
    const RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

// With a parent rectangle of (-540, -960, 1080, 1920), both anchors at (0, 1) give (-540, 960),
// the parent's upper-left corner, whatever the pivot.
Vector2 RectTransform::AnchorReference(const Rect& pr) const
{
    // The anchor point the pivot is measured from: between the two anchors, at the pivot's fraction.
    float ax = m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x;
    float ay = m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Rect RectTransform::RectInParent(const Rect& pr) const
{
    Vector2 s{pr.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
              pr.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::anchoredPosition() const
{
    // Before the first sync m_syncedLocal holds no written position, so comparing with it could
    // report a false move. A move found here is only reported; SyncChild is what stores it.
    if (m_synced && gameObject() && !IsCanvasRoot())
    {
        Vector3 local = gameObject()->transform().localPosition();
        if (local.x != m_syncedLocal.x || local.y != m_syncedLocal.y)
            return Vector2{local.x, local.y} - AnchorReference(ParentLocalRect());
    }
    return m_anchoredPosition;
}

Rect RectTransform::SyncOne(const Rect& parentRect)
{
    GameObject* o = gameObject();
    if (o == nullptr)
        return RectInParent(parentRect);
    if (IsCanvasRoot())
    {
        Canvas* c = o->GetComponent<Canvas>();
        c->PlaceOnScreen();
        return rect();
    }
    return SyncChild(parentRect);
}

Rect RectTransform::SyncChild(const Rect& parentRect)
{
    Transform& t = gameObject()->transform();
    Vector2 ref = AnchorReference(parentRect);
    Vector3 local = t.localPosition();
    // The move is converted before the wanted position is computed; in the other order the
    // Transform would be set back and the move lost.
    if (m_synced && (local.x != m_syncedLocal.x || local.y != m_syncedLocal.y))
        m_anchoredPosition = Vector2{local.x, local.y} - ref;
    Vector2 want = ref + m_anchoredPosition;
    if (want.x != local.x || want.y != local.y)
        t.SetLocalPosition({want.x, want.y, local.z});
    m_syncedLocal = want;
    m_synced = true;
    return RectInParent(parentRect);
}

// Ancestors go first because this rectangle's reference point depends on the parent's finished
// rectangle. Siblings and children are left alone.
Rect RectTransform::SyncUp()
{
    RectTransform* p = parentRectTransform();
    Rect pr = p ? p->SyncUp() : Rect{};
    return SyncOne(pr);
}

void RectTransform::LayoutTree(const Rect& parentRect)
{
    Rect mine = SyncOne(parentRect);
    if (gameObject())
        LayoutChildren(mine);
}

void RectTransform::LayoutChildren(const Rect& mine)
{
    const auto& kids = gameObject()->children();
    for (size_t i = 0; i < kids.size(); ++i)
    {
        GameObject* child = kids[i];
        if (child->destroyed())
            continue;
        // A child without a RectTransform ends the walk on that branch. SyncChild can be called
        // directly because a child reached here has a rectangle above it and so is no canvas root.
        if (RectTransform* rt = child->GetComponent<RectTransform>())
            rt->LayoutChildren(rt->SyncChild(mine));
    }
}

void RectTransform::Relayout()
{
    if (gameObject() == nullptr)
        return;
    RectTransform* p = parentRectTransform();
    LayoutTree(p ? p->SyncUp() : Rect{});
}

void RectTransform::ForceUpdate()
{
    Relayout();
}

void RectTransform::Awake()
{
    Relayout();
}
void RectTransform::OnEnable()
{
    Relayout();
}

// Syncs before the change so that an outside move is absorbed against the old anchors; with the
// new ones the same local position would yield a different anchoredPosition. SetAnchorMax,
// SetAnchors and SetPivot need the same order.
void RectTransform::SetAnchorMin(Vector2 v)
{
    SyncUp();
    m_anchorMin = v;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    SyncUp();
    m_anchorMax = v;
    Relayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    SyncUp();
    m_anchorMin = min;
    m_anchorMax = max;
    Relayout();
}

void RectTransform::SetPivot(Vector2 v)
{
    SyncUp();
    m_pivot = v;
    Relayout();
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    SyncUp();
    m_sizeDelta = v;
    Relayout();
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    m_anchoredPosition = v;
    // The new value wins over any outside move of the Transform not yet absorbed.
    m_synced = false;
    // Moving the pivot leaves the size unchanged, and children are placed relative to the pivot,
    // so they need no new layout.
    if (gameObject())
        SyncUp();
}

void RectTransform::Set(const RectDef& d)
{
    m_anchorMin = d.anchorMin;
    m_anchorMax = d.anchorMax;
    m_pivot = d.pivot;
    m_sizeDelta = d.sizeDelta;
    m_anchoredPosition = d.anchoredPosition;
    m_synced = false;
    Relayout();
}

RectDef RectTransform::def() const
{
    return {m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta, anchoredPosition()};
}

Vector2 RectTransform::offsetMin() const
{
    Vector2 a = anchoredPosition();
    return {a.x - m_sizeDelta.x * m_pivot.x, a.y - m_sizeDelta.y * m_pivot.y};
}

Vector2 RectTransform::offsetMax() const
{
    Vector2 a = anchoredPosition();
    return {a.x + m_sizeDelta.x * (1.f - m_pivot.x), a.y + m_sizeDelta.y * (1.f - m_pivot.y)};
}

// Keeps the upper-right corner in place. With sizeDelta 100, pivot 0.5 and position 0, offsetMin
// is -50; setting -30 gives d = 20, sizeDelta 80 and position 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v)
{
    Vector2 d = v - offsetMin();
    Vector2 a = anchoredPosition();
    m_sizeDelta -= d;
    m_anchoredPosition = {a.x + d.x * (1.f - m_pivot.x), a.y + d.y * (1.f - m_pivot.y)};
    m_synced = false;
    Relayout();
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    Vector2 d = v - offsetMax();
    Vector2 a = anchoredPosition();
    m_sizeDelta += d;
    m_anchoredPosition = {a.x + d.x * m_pivot.x, a.y + d.y * m_pivot.y};
    m_synced = false;
    Relayout();
}

void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    m_anchorMin = {0.f, 0.f};
    m_anchorMax = {1.f, 1.f};
    // With anchors at the parent's corners: sizeDelta is minus the insets, the pivot sits between them.
    m_sizeDelta = {-(left + right), -(bottom + top)};
    // Insets of 10 left and 30 right with pivot 0.5 give sizeDelta.x -40 and position -10, so
    // offsetMin.x is 10 and offsetMax.x is -30.
    m_anchoredPosition = {left - (left + right) * m_pivot.x, bottom - (bottom + top) * m_pivot.y};
    m_synced = false;
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float s)
{
    SyncUp();
    const RectTransform* p = parentRectTransform();
    Vector2 ps = p ? p->size() : Vector2{};
    // In a parent 1080 wide with anchors 0 to 1, asking for 300 sets sizeDelta.x to -780.
    if (axis == RectAxis::Horizontal)
        m_sizeDelta.x = s - ps.x * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = s - ps.y * (m_anchorMax.y - m_anchorMin.y);
    Relayout();
}

void RectTransform::SetSize(Vector2 s)
{
    SyncUp();
    const RectTransform* p = parentRectTransform();
    Vector2 ps = p ? p->size() : Vector2{};
    m_sizeDelta = {s.x - ps.x * (m_anchorMax.x - m_anchorMin.x), s.y - ps.y * (m_anchorMax.y - m_anchorMin.y)};
    Relayout();
}

void RectTransform::GetWorldCorners(Vector3 out[4])
{
    // The sync comes first so that the Transform used below matches the rectangle. Without an
    // object the corners stay in the rectangle's own space.
    Rect r = SyncUp();
    if (gameObject() == nullptr)
    {
        out[0] = {r.x, r.y};
        out[1] = {r.x, r.yMax()};
        out[2] = {r.xMax(), r.yMax()};
        out[3] = {r.xMax(), r.y};
        return;
    }
    const Transform& t = gameObject()->transform();
    out[0] = t.TransformPoint({r.x, r.y, 0.f});
    out[1] = t.TransformPoint({r.x, r.yMax(), 0.f});
    out[2] = t.TransformPoint({r.xMax(), r.yMax(), 0.f});
    out[3] = t.TransformPoint({r.xMax(), r.y, 0.f});
}

Rect RectTransform::GetWorldRect()
{
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i)
    {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen)
{
    Rect r = SyncUp();
    if (gameObject() == nullptr)
        return false;
    const Transform& t = gameObject()->transform();
    Vector3 s = t.lossyScale();
    // Tested before the inverse transform, which would have to divide by this scale.
    if (std::abs(s.x) < 1e-6f || std::abs(s.y) < 1e-6f)
        return false;
    Vector3 local = t.InverseTransformPoint({screen.x, screen.y, 0.f});
    return r.Contains({local.x, local.y});
}

} // namespace engine
