/*
 * Collects input in queues between frames and turns it into a stable view for one frame.
 * BeginFrame replaces the previous frame's events and key edges, while held state carries over.
 */
#include "engine/core/Input.h"

#include "engine/core/World.h"

namespace engine
{

void Input::QueueKey(KeyCode key, bool down)
{
    m_queuedKeys.emplace_back(static_cast<int>(key), down);
}

void Input::BeginFrame()
{
    m_frame.swap(m_queued);
    m_queued.clear();
    m_down.clear();
    m_up.clear();
    for (auto [k, down] : m_queuedKeys)
    {
        if (down)
        {
            // Only a key not already held counts as pressed, so repeated downs add nothing. A down
            // and up queued together leave the key in both m_down and m_up, but not held.
            if (m_held.insert(k).second)
                m_down.insert(k);
        }
        else if (m_held.erase(k))
            m_up.insert(k);
    }
    m_queuedKeys.clear();
    for (const PointerEvent& e : m_frame)
    {
        m_pointer = e.screen;
        if (e.phase == PointerPhase::Down)
            m_pointerHeld = true;
        else if (e.phase == PointerPhase::Up)
            m_pointerHeld = false;
    }
}

Input& Input::Current()
{
    static Input fallback;
    World* w = World::Current();
    return w ? w->input() : fallback;
}

} // namespace engine
