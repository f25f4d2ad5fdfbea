#include "engine/ui/UIEvent.h"

namespace engine
{

UIEvent::ListenerId UIEvent::AddListener(std::function<void()> fn)
{
    ListenerId id = m_nextId++;
    if (fn)
        m_listeners.emplace_back(id, std::move(fn));
    return id;
}

void UIEvent::RemoveListener(ListenerId id)
{
    std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

void UIEvent::RemoveAllListeners()
{
    m_listeners.clear();
}

void UIEvent::Invoke()
{
    // A listener often rewires the very button that called it (RemoveAllListeners, AddListener): run a copy.
    auto snapshot = m_listeners;
    for (auto& l : snapshot)
        l.second();
}

} // namespace engine
