/*
 * Each frame runs Begin, then Offer in draw order, then Finish, after which the damage and content
 * bounds are ready to read. Offer compares an item with its state from earlier frames and collects
 * raw damage; Finish adds the items that left, cuts everything to the area and merges the pieces.
 * The state map outlives the frame, while the held keys of the last and the current frame swap
 * places in Finish.
 */
#include "engine/render/sdl/WorldLayer.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
constexpr uint64_t kForgetAfterFrames = 600;

Rect Union(const Rect& a, const Rect& b)
{
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return Rect{x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

bool Empty(const Rect& r)
{
    return r.width <= 0.f || r.height <= 0.f;
}

// Rounded out to whole pixels and cut to the area.
Rect WholePixelsIn(const Rect& r, const Rect& area)
{
    // Edges from 10.3 to 20.2 become 10 to 21, so partly covered pixels are included. Nothing left
    // inside the area gives an empty rectangle.
    const float x0 = std::max(std::floor(r.x), area.x), y0 = std::max(std::floor(r.y), area.y);
    const float x1 = std::min(std::ceil(r.xMax()), area.xMax()), y1 = std::min(std::ceil(r.yMax()), area.yMax());
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}
} // namespace

void WorldLayer::Begin()
{
    ++m_frame;
    m_stopped = false;
    m_held = 0;
    m_prevKey = 0;
    m_content = Rect{};
    m_damage.clear();
    m_heldThisFrame.clear();
}

void WorldLayer::Damage(const Rect& r)
{
    if (!Empty(r))
        m_damage.push_back(r);
}

bool WorldLayer::Offer(const void* key, uint64_t fingerprint, const Rect& bounds)
{
    if (m_stopped)
        return false;
    // What comes before an item is part of how the layer looks there (an item that went or moved in the order).
    fingerprint ^= (m_prevKey + 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    State& s = m_items[key];
    // A gap in the frames counts as a change, which also covers items that were not offered
    // because the layer had ended before them.
    const bool changed =
        s.seenFrame == 0 || s.seenFrame + 1 != m_frame || s.fingerprint != fingerprint || !(s.bounds == bounds);
    s.changes = static_cast<uint8_t>((s.changes << 1) | (changed ? 1u : 0u));
    s.seenFrame = m_frame;
    s.fingerprint = fingerprint;
    s.bounds = bounds;
    // Four changed frames in a row end the layer: a new item that keeps moving goes 1, 3, 7, 15
    // and is refused on its fourth frame. One quiet frame shifts in a 0 and lets it be held again.
    if ((s.changes & 0xFu) == 0xFu)
    {
        m_stopped = true; // it moves: drawn directly, and with it everything after it
        // An item held until now keeps its held flag and old heldFrame; Finish recognises it by
        // these and damages the place it leaves.
        return false;
    }
    if (!s.held)
        Damage(bounds);
    else if (s.layerFingerprint != fingerprint || !(s.layerBounds == bounds))
    {
        // The old place must be drawn again to remove the item, the new one to show it.
        Damage(s.layerBounds);
        Damage(bounds);
    }
    s.held = true;
    s.layerFingerprint = fingerprint;
    s.layerBounds = bounds;
    s.heldFrame = m_frame;
    m_heldThisFrame.push_back(key);
    m_prevKey = reinterpret_cast<uintptr_t>(key);
    // An empty rectangle still has a position, and uniting with it would stretch the content
    // towards that point.
    if (!Empty(bounds))
        m_content = Empty(m_content) ? bounds : Union(m_content, bounds);
    ++m_held;
    return true;
}

void WorldLayer::Finish(const Rect& area)
{
    // Items held before but not now leave the layer.
    for (const void* key : m_heldKeys)
    {
        auto it = m_items.find(key);
        if (it == m_items.end() || !it->second.held || it->second.heldFrame == m_frame)
            continue;
        Damage(it->second.layerBounds);
        it->second.held = false;
    }
    // Must follow the loop above, which needs last frame's keys; the old list is emptied by the
    // next Begin.
    std::swap(m_heldKeys, m_heldThisFrame);

    m_content = WholePixelsIn(m_content, area);

    if (m_invalid)
    {
        // Nothing of the layer can be trusted: all of it is drawn, background included.
        m_invalid = false;
        m_damage.assign(1, WholePixelsIn(area, area));
    }
    else
    {
        for (Rect& r : m_damage)
            r = WholePixelsIn(r, area);
        std::erase_if(m_damage, Empty);
        // Overlapping pieces become one, until none overlap.
        for (bool merged = true; merged;)
        {
            merged = false;
            // A union can reach a piece that was already compared, so the search restarts after
            // each merge. Every merge removes one piece, so it ends.
            for (size_t i = 0; i < m_damage.size() && !merged; ++i)
                for (size_t j = i + 1; j < m_damage.size(); ++j)
                    if (m_damage[i].Overlaps(m_damage[j]))
                    {
                        m_damage[i] = Union(m_damage[i], m_damage[j]);
                        m_damage.erase(m_damage.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                        break;
                    }
        }
        float total = 0.f;
        for (const Rect& r : m_damage)
            total += r.width * r.height;
        // In an area of 1000 × 800, pieces totalling more than 400000 pixels become one. With no
        // damage the total is 0, so front() is not reached on an empty list.
        if (m_damage.size() > kMaxPieces || total > kMaxPieceShare * area.width * area.height)
        {
            Rect all = m_damage.front();
            for (const Rect& r : m_damage)
                all = Union(all, r);
            m_damage.assign(1, all);
        }
    }
    // An entry last seen in frame 599 goes at frame 1200; one seen in frame 600 stays until 1800.
    // Held entries are kept because the layer still shows them.
    if (m_frame % kForgetAfterFrames == 0)
        std::erase_if(m_items, [this](const auto& kv) {
            return !kv.second.held && kv.second.seenFrame + kForgetAfterFrames < m_frame;
        });
}

} // namespace engine
