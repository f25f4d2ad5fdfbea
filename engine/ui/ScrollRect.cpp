/*
 * Scrolls the content by changing its anchoredPosition, from drag events and, after the release,
 * from a decaying velocity. Dragging, gliding and SetNormalizedPosition pass the wanted position
 * through Clamp, which measures the content in the viewport's own space and shifts it to cover the
 * view. OnBeginDrag records the starting points that OnDrag measures from; LateUpdate derives the
 * speed during the drag and spends it once OnEndDrag has cleared m_dragging.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Below this speed (canvas units per second) gliding stops.
constexpr float kStopSpeed = 1.f;

// Shift along one axis that brings [lo, lo + size] over the view [viewLo, viewLo + viewSize]; a content shorter
// than the view is aligned by `alignLow` (true: its low edge to the view's low edge, false: its high edges).
float AxisShift(float lo, float size, float viewLo, float viewSize, bool alignLow)
{
    // With a view from 0 to 100 and content 300 long, lo = 20 gives -20, lo = -250 gives 50, and
    // lo = -100 gives 0.
    float hi = lo + size, viewHi = viewLo + viewSize;
    if (size <= viewSize)
        return alignLow ? viewLo - lo : viewHi - hi;
    if (lo > viewLo)
        return viewLo - lo;
    if (hi < viewHi)
        return viewHi - hi;
    return 0.f;
}
} // namespace

RectTransform* ScrollRect::View() const
{
    return viewport ? viewport : gameObject()->GetComponent<RectTransform>();
}

Vector2 ScrollRect::ToViewLocal(Vector2 screen) const
{
    RectTransform* v = View();
    return v ? v->transform().InverseTransformPoint({screen.x, screen.y, 0.f}).xy() : screen;
}

Rect ScrollRect::ContentBounds() const
{
    RectTransform* v = View();
    Vector3 c[4];
    // Callers check content for null. This call also brings the content's ancestors up to date, so
    // it comes before the viewport's transform is used.
    content->GetWorldCorners(c);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& p : c)
    {
        Vector2 q = v ? v->transform().InverseTransformPoint(p).xy() : p.xy();
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 ScrollRect::Clamp(Vector2 anchored) const
{
    RectTransform* v = View();
    if (content == nullptr || v == nullptr)
        return anchored;
    Rect b = ContentBounds();
    Vector2 now = content->anchoredPosition();
    // Predicts the bounds at the wanted position without moving the content, which holds as long
    // as nothing scales between content and viewport.
    b.x += anchored.x - now.x;
    b.y += anchored.y - now.y;
    Rect view = v->rect();
    if (horizontal)
        anchored.x += AxisShift(b.x, b.width, view.x, view.width, true);
    if (vertical)
        anchored.y += AxisShift(b.y, b.height, view.y, view.height, false);
    return anchored;
}

Vector2 ScrollRect::normalizedPosition() const
{
    RectTransform* v = View();
    if (content == nullptr || v == nullptr)
        return {0.f, 1.f};
    Rect b = ContentBounds();
    Rect view = v->rect();
    // Content 300 wide whose left edge lies 50 to the left of a view 100 wide gives 50 / 200 =
    // 0.25. Content that fits has no range to divide by, so it reports the left or top end.
    float x = b.width > view.width ? (view.x - b.x) / (b.width - view.width) : 0.f;
    float y = b.height > view.height ? (view.y - b.y) / (b.height - view.height) : 1.f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 p)
{
    RectTransform* v = View();
    if (content == nullptr || v == nullptr)
        return;
    Rect b = ContentBounds();
    Rect view = v->rect();
    Vector2 pos = content->anchoredPosition();
    if (horizontal && b.width > view.width)
        pos.x += (view.x - Mathf::Clamp01(p.x) * (b.width - view.width)) - b.x;
    if (vertical && b.height > view.height)
        pos.y += (view.y - Mathf::Clamp01(p.y) * (b.height - view.height)) - b.y;
    content->SetAnchoredPosition(Clamp(pos));
    // Otherwise a running glide would carry the content away from the position just set.
    m_velocity = {};
}

void ScrollRect::SetVerticalNormalizedPosition(float y)
{
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    if (content == nullptr)
        return;
    m_dragging = true;
    // From where the finger went down, not where the drag threshold was crossed: the list stays under the finger.
    m_pointerStart = ToViewLocal(e.pressPosition);
    m_contentStart = content->anchoredPosition();
    m_velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    if (!m_dragging || content == nullptr)
        return;
    // Measured from the start of the drag, not summed per event, so pointer travel beyond an end
    // has to be undone before the content moves again.
    Vector2 d = ToViewLocal(e.position) - m_pointerStart;
    Vector2 pos = m_contentStart;
    if (horizontal)
        pos.x += d.x;
    if (vertical)
        pos.y += d.y;
    content->SetAnchoredPosition(Clamp(pos));
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    m_dragging = false;
}

void ScrollRect::LateUpdate()
{
    if (content == nullptr)
        return;
    float dt = world().deltaTime();
    Vector2 pos = content->anchoredPosition();
    if (dt > 0.f)
    {
        if (m_dragging && inertia && m_hasPrevious)
        {
            // Holding still feeds in zeros, so the speed fades during a pause before the release.
            // At dt = 0.02 a fifth of the difference is taken in; from 0.1 on the newest speed
            // replaces the old one.
            Vector2 now = (pos - m_previous) / dt;
            float k = std::min(1.f, dt * 10.f);
            m_velocity = m_velocity + (now - m_velocity) * k;
        }
        else if (!m_dragging && inertia && (m_velocity.x != 0.f || m_velocity.y != 0.f))
        {
            // The power of dt makes the slowdown independent of the frame rate: two half steps
            // multiply to the same factor as one whole step.
            m_velocity *= std::pow(decelerationRate, dt);
            if (std::abs(m_velocity.x) < kStopSpeed)
                m_velocity.x = 0.f;
            if (std::abs(m_velocity.y) < kStopSpeed)
                m_velocity.y = 0.f;
            Vector2 want = pos + m_velocity * dt;
            Vector2 clamped = Clamp(want);
            // Running into an end stops the glide on that axis.
            if (clamped.x != want.x)
                m_velocity.x = 0.f;
            if (clamped.y != want.y)
                m_velocity.y = 0.f;
            content->SetAnchoredPosition(clamped);
            pos = clamped;
        }
        else if (!inertia)
            m_velocity = {};
    }
    m_previous = pos;
    m_hasPrevious = true;
}

void ScrollRect::OnDisable()
{
    m_dragging = false;
    m_velocity = {};
    // Keeps moves made while disabled from counting as speed in the first frame afterwards.
    m_hasPrevious = false;
}

void ScrollRect::RemapReferences(const CloneMap& map)
{
    content = map.Remap(content);
    viewport = map.Remap(viewport);
}

} // namespace engine
