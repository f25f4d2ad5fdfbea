#pragma once
// An event with two transform arguments: listeners are called in the order they were added; listeners added or
// removed while it runs take effect from the next Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine
{
class Transform;
}

class TransformTransformEvent
{
public:
    using Listener = std::function<void(engine::Transform*, engine::Transform*)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener fn);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    void Invoke(engine::Transform* first, engine::Transform* second);
    size_t listenerCount() const { return m_listeners.size(); }

private:
    std::vector<std::pair<ListenerId, Listener>> m_listeners;
    ListenerId m_nextId = 1;
};
