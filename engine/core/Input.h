#pragma once
// Input of one frame: pointer events (screen pixels, origin at the lower-left corner, y up) and key states.
#include "engine/core/Math.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine
{

enum class PointerPhase
{
    Down,
    Move,
    Up
};

struct PointerEvent
{
    PointerPhase phase = PointerPhase::Down;
    Vector2 screen{}; // pixels, lower-left origin
    int pointerId = 0;
};

// Key codes: printable keys use their lower-case ASCII value; the rest sit above 256.
enum class KeyCode : int
{
    None = 0,
    Space = ' ',
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Escape = 256,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

class Input
{
public:
    // Fed by the platform (window events) or a script before the frame.
    void QueuePointer(PointerEvent e) { m_queued.push_back(e); }
    void QueueKey(KeyCode key, bool down);

    // Moves the queued events into this frame's view; called first in a frame.
    void BeginFrame();
    const std::vector<PointerEvent>& pointerEvents() const { return m_frame; }

    bool GetKey(KeyCode k) const { return m_held.count(static_cast<int>(k)) != 0; }
    bool GetKeyDown(KeyCode k) const { return m_down.count(static_cast<int>(k)) != 0; }
    bool GetKeyUp(KeyCode k) const { return m_up.count(static_cast<int>(k)) != 0; }
    // The last pointer position seen (screen pixels) and whether a pointer is pressed.
    Vector2 pointerPosition() const { return m_pointer; }
    bool pointerHeld() const { return m_pointerHeld; }

    // Keys for this frame only (queued ones are applied in BeginFrame).
    static Input& Current();

private:
    std::vector<PointerEvent> m_queued, m_frame;
    std::vector<std::pair<int, bool>> m_queuedKeys;
    std::unordered_set<int> m_held, m_down, m_up;
    Vector2 m_pointer{};
    bool m_pointerHeld = false;
};

} // namespace engine
