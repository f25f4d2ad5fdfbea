/*
 * Records an object's recent positions in a ring buffer and gives the width, colour and age used
 * to draw them as a fading ribbon. LateUpdate feeds Sample, which first drops expired points and
 * then may add one; OnEnable empties the ring.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/ui/ComponentRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine
{

namespace
{
// Two points make the shortest trail that can be drawn.
size_t UsableCapacity(size_t c)
{
    return std::max<size_t>(c, 2);
}
} // namespace

TrailRenderer::TrailRenderer(size_t capacity) : m_points(UsableCapacity(capacity)) {}

// The ring gets the same capacity but none of the points, as m_start and m_count keep their
// defaults of 0.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Component(o), time(o.time), startWidth(o.startWidth), endWidth(o.endWidth), startColor(o.startColor),
      endColor(o.endColor), minVertexDistance(o.minVertexDistance), emitting(o.emitting), sortingOrder(o.sortingOrder),
      m_points(o.m_points.size())
{}

void TrailRenderer::Clear()
{
    m_start = 0;
    m_count = 0;
}

float TrailRenderer::WidthAt(float t) const
{
    return Mathf::Lerp(startWidth, endWidth, t);
}
Color TrailRenderer::ColorAt(float t) const
{
    return Color::Lerp(startColor, endColor, Mathf::Clamp01(t));
}

float TrailRenderer::AgeOf(double sampledAt, double now) const
{
    // Avoids dividing by zero: without a lifetime every point counts as fully aged.
    if (time <= 0.f)
        return 1.f;
    return Mathf::Clamp01(static_cast<float>((now - sampledAt) / time));
}

void TrailRenderer::Sample(Vector3 position, double now)
{
    const size_t cap = m_points.size();
    // Points are stored in time order, so the loop can stop at the first one still alive. It runs
    // before the emitting check so that a stopped trail still shrinks.
    while (m_count > 0 && now - point(0).time > time)
    {
        m_start = (m_start + 1) % cap;
        --m_count;
    }
    if (!emitting)
        return;
    if (m_count > 0)
    {
        Vector3 d = position - point(m_count - 1).position;
        // Both sides are squared, which saves a square root.
        if (d.sqrMagnitude() < minVertexDistance * minVertexDistance)
            return;
    }
    if (m_count == cap)
    {
        // Full: the oldest point gives its slot to the newest.
        m_start = (m_start + 1) % cap;
        --m_count;
    }
    // The slot after the newest point, wrapping round: capacity 64, start 60 and count 10 give
    // slot 6.
    m_points[(m_start + m_count) % cap] = {position, now};
    ++m_count;
}

void TrailRenderer::OnEnable()
{
    Clear();
}

void TrailRenderer::LateUpdate()
{
    Sample(transform().position(), world().time());
}

void TrailRenderer::Awake()
{
    ComponentRegistry<TrailRenderer>::Add(this);
}
void TrailRenderer::OnDestroy()
{
    ComponentRegistry<TrailRenderer>::Remove(this);
}

} // namespace engine
