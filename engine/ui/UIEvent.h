#pragma once
// A list of no-argument listeners, called in the order they were added (a button's onClick).
// Listeners added or removed while the event runs take effect from the next Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine
{

class UIEvent
{
public:
    using ListenerId = uint64_t;

    ListenerId AddListener(std::function<void()> fn);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    void Invoke();
    size_t listenerCount() const { return m_listeners.size(); }

private:
    std::vector<std::pair<ListenerId, std::function<void()>>> m_listeners;
    ListenerId m_nextId = 1;
};

} // namespace engine
