#include "toolkit/Game/Core/EventManager.h"

namespace ZoEvent
{

void EventManager::Register(const std::string& type, EventHandler handler)
{
    m_dicHandlerDic[type].push_back(std::move(handler));
}

void EventManager::UnRegister(const std::string& type, const EventHandler& handler)
{
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end())
        return;
    auto& list = it->second;
    // The last occurrence goes; the entry stays even when it empties.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == handler)
        {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void EventManager::PushEvent(const std::string& type, void* obj, std::optional<std::vector<std::any>> args)
{
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end() || it->second.empty())
        return;
    Event e{type, obj, MEventArgs{std::move(args)}};
    // Handlers may register or unregister while we deliver: that changes later pushes, not this one.
    std::vector<EventHandler> snapshot = it->second;
    for (const EventHandler& h : snapshot)
        h(obj, e);
}

size_t EventManager::HandlerCount(const std::string& type) const
{
    auto it = m_dicHandlerDic.find(type);
    return it == m_dicHandlerDic.end() ? 0 : it->second.size();
}

} // namespace ZoEvent
