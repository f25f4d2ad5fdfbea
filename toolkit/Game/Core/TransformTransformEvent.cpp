/*
 * Pairs each listener with a number, because std::function objects cannot be compared to find the
 * one to remove.
 */
#include "toolkit/Game/Core/TransformTransformEvent.h"

TransformTransformEvent::ListenerId TransformTransformEvent::AddListener(Listener fn)
{
    // An empty function uses up an id but is not stored, since calling it would throw; removing
    // that id does nothing.
    const ListenerId id = m_nextId++;
    if (fn)
        m_listeners.emplace_back(id, std::move(fn));
    return id;
}

void TransformTransformEvent::RemoveListener(ListenerId id)
{
    std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

void TransformTransformEvent::RemoveAllListeners()
{
    m_listeners.clear();
}

void TransformTransformEvent::Invoke(engine::Transform* first, engine::Transform* second)
{
    // A copy: a listener may add or remove listeners.
    const auto snapshot = m_listeners;
    for (const auto& l : snapshot)
        l.second(first, second);
}
