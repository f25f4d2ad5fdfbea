#pragma once
// Synchronous publish/subscribe bus keyed by event name. Delivery is immediate, in the pusher's call; nothing
// is queued, so an event pushed with no listener is lost.
#include "toolkit/Util/Singleton.h"

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZoEvent
{

struct MEventArgs
{
    // Absent for "language_change"; empty for the game's other pushes.
    std::optional<std::vector<std::any>> args;
};

struct Event
{
    std::string type;
    void* obj = nullptr;
    MEventArgs eventArgs;
};

class EventManager : public Singleton<EventManager>
{
public:
    TESSAR_CLONEABLE(EventManager)

    // A callback (sender, event) that knows who it belongs to: handlers are equal when they call the same
    // method on the same object, so a freshly made handler removes the registered one.
    class EventHandler
    {
    public:
        template <typename C> static EventHandler Of(C* target, void (C::*method)(void*, const Event&))
        {
            EventHandler h;
            h.m_target = target;
            static_assert(sizeof(method) <= sizeof(h.m_method));
            std::memcpy(h.m_method.data(), &method, sizeof(method));
            h.m_fn = [target, method](void* sender, const Event& e) { (target->*method)(sender, e); };
            return h;
        }
        // A free callback identified by (target, key): the same pair removes it.
        static EventHandler Keyed(const void* target, int key, std::function<void(void*, const Event&)> fn)
        {
            EventHandler h;
            h.m_target = target;
            std::memcpy(h.m_method.data(), &key, sizeof(key));
            h.m_keyed = true;
            h.m_fn = std::move(fn);
            return h;
        }
        void operator()(void* sender, const Event& e) const { m_fn(sender, e); }
        bool operator==(const EventHandler& o) const
        {
            return m_target == o.m_target && m_keyed == o.m_keyed && m_method == o.m_method;
        }

    private:
        const void* m_target = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> m_method{};
        bool m_keyed = false;
        std::function<void(void*, const Event&)> m_fn;
    };

    bool Init() { return true; }
    void Register(const std::string& type, EventHandler handler);
    void UnRegister(const std::string& type, const EventHandler& handler);
    void PushEvent(const std::string& type, void* obj, std::optional<std::vector<std::any>> args);
    void Release() { m_dicHandlerDic.clear(); }

    bool HasEntry(const std::string& type) const { return m_dicHandlerDic.count(type) != 0; }
    size_t HandlerCount(const std::string& type) const;

private:
    std::map<std::string, std::vector<EventHandler>, std::less<>> m_dicHandlerDic;
};

} // namespace ZoEvent
