#pragma once
// Which world items a cached layer holds, and which pieces of that layer must be drawn again this frame.
//
// The floor, the walls and the bricks with their labels hold still while the balls fly over them: the renderer
// keeps them in an opaque layer and copies it into each frame, then draws the rest over it. A brick that is hit
// changes its label and tint, so only the pieces of the layer under what changed are drawn again (every held
// item that reaches into a piece, in draw order, cut to the piece).
//
// Each frame the renderer offers the items in draw order with a fingerprint of how each draws and its screen
// bounds; the layer holds them until the first item that moves (changed on each of the last 4 frames: a ball)
// or until Stop() (a trail, which fades on every frame). That item and all after it are drawn directly. An item
// that changed, came, went, or whose predecessor changed (the order of the layer changed) damages its old and
// new bounds.
//
//     WorldLayer layer;
//     layer.Begin();
//     for (each world item) if (!layer.Offer(item, fingerprint, bounds)) break;
//     layer.Finish(areaOfTheGameArea);
//     for (const Rect& r : layer.damage()) ...   // draw the held items into the layer again there
//     ... copy layer.contentBounds() into the frame, draw items layer.held() and on directly
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine
{

class WorldLayer
{
public:
    // Starts a frame.
    void Begin();
    // The next item in draw order: its identity, a fingerprint of how it draws and its screen bounds (engine
    // pixels, y up). false: the layer ends before this item, so it and all later items are drawn directly.
    bool Offer(const void* key, uint64_t fingerprint, const Rect& bounds);
    // Ends the layer before whatever comes next.
    void Stop() { m_stopped = true; }
    // Works out the damage after the last offer; area: the game area, which everything is cut to.
    void Finish(const Rect& area);

    // Items of this frame's draw order held in the layer (the first held() offered).
    size_t held() const { return m_held; }
    // The pieces to draw again, whole pixels inside the area, not overlapping one another.
    const std::vector<Rect>& damage() const { return m_damage; }
    // Where the held items draw, whole pixels inside the area (empty when none is held).
    const Rect& contentBounds() const { return m_content; }
    // The layer's pixels are gone (a new texture, a new size): the next Finish damages all the content.
    void Invalidate() { m_invalid = true; }
    // Items tracked, held or not (for checking that gone items are forgotten).
    size_t tracked() const { return m_items.size(); }

    // More pieces than this, or pieces covering more than this fraction of the game area, are drawn as one.
    static constexpr size_t kMaxPieces = 24;
    static constexpr float kMaxPieceShare = 0.5f;

private:
    struct State
    {
        uint64_t fingerprint = 0; // as last offered
        Rect bounds;              // as last offered
        uint64_t seenFrame = 0;
        uint8_t changes = 0; // one bit per recent frame, 1 where it changed (or was new)
        bool held = false;   // in the layer, drawn there as layerFingerprint and layerBounds say
        uint64_t layerFingerprint = 0;
        Rect layerBounds;
        uint64_t heldFrame = 0;
    };
    void Damage(const Rect& r);

    std::unordered_map<const void*, State> m_items;
    std::vector<const void*> m_heldKeys; // held after the last Finish
    std::vector<const void*> m_heldThisFrame;
    std::vector<Rect> m_damage;
    Rect m_content;
    uint64_t m_frame = 0;
    uint64_t m_prevKey = 0;
    size_t m_held = 0;
    bool m_stopped = false;
    bool m_invalid = true;
};

} // namespace engine
