#pragma once
// A fading ribbon behind a moving object (ball trails). The last positions of the object are kept in a ring
// buffer of fixed capacity, sampled once a frame in LateUpdate whenever the object moved at least
// minVertexDistance, and dropped when older than `time`. When the buffer is full the oldest point is overwritten,
// so a trail never allocates after it was made, however many balls carry one. The trail restarts (empty) each
// time it is enabled, so a pooled ball taken out again does not draw a streak from where it was put away.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace engine
{

struct TrailPoint
{
    Vector3 position;
    double time = 0.0; // engine time when sampled, seconds
};

class TrailRenderer : public Component
{
public:
    TESSAR_CLONEABLE(TrailRenderer)
    static constexpr size_t kDefaultCapacity = 64;
    explicit TrailRenderer(size_t capacity = kDefaultCapacity);
    // Copies the settings; the copy starts empty.
    TrailRenderer(const TrailRenderer& other);

    float time = 0.3f;       // seconds a point lives
    float startWidth = 0.1f; // world units at the object
    float endWidth = 0.f;    // world units at the tail
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0.f);
    float minVertexDistance = 0.05f; // world units between samples
    bool emitting = true;            // off: no new points, the old ones still fade out
    int sortingOrder = 0;

    void Clear();
    size_t capacity() const { return m_points.size(); }
    size_t pointCount() const { return m_count; }
    // i = 0 is the oldest point.
    const TrailPoint& point(size_t i) const { return m_points[(m_start + i) % m_points.size()]; }
    // Width and colour along the trail: t = 0 at the object (newest), 1 at the end of its life.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;
    // Age of a point sampled at engine time sampledAt as a fraction of `time` at engine time now.
    float AgeOf(double sampledAt, double now) const;
    // f(point) for every point, oldest first, without point()'s modulo per point.
    template <typename F> void ForEachPoint(F&& f) const
    {
        const size_t cap = m_points.size();
        for (size_t i = 0, j = m_start; i < m_count; ++i, j = j + 1 == cap ? 0 : j + 1)
            f(m_points[j]);
    }
    // The buffer itself, for checking that it never moves.
    const TrailPoint* storage() const { return m_points.data(); }

    // Adds a sample at position (engine time now) and drops the expired points; LateUpdate calls it.
    void Sample(Vector3 position, double now);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<TrailPoint> m_points; // sized once, at construction
    size_t m_start = 0;
    size_t m_count = 0;
};

} // namespace engine
