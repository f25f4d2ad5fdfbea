#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine
{

uint64_t Scheduler::Add(Component* owner, std::string_view name, double dueTime, std::function<void()> fn)
{
    uint64_t id = m_nextId++;
    m_entries.push_back(Entry{dueTime, id, owner, std::string(name), std::move(fn)});
    return id;
}

void Scheduler::Cancel(uint64_t id)
{
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

void Scheduler::Cancel(const Component* owner)
{
    std::erase_if(m_entries, [owner](const Entry& e) { return e.owner == owner; });
    for (Entry& e : m_running)
        if (e.owner == owner)
            e.fn = nullptr;
}

void Scheduler::Cancel(const Component* owner, std::string_view name)
{
    std::erase_if(m_entries, [&](const Entry& e) { return e.owner == owner && e.name == name; });
    for (Entry& e : m_running)
        if (e.owner == owner && e.name == name)
            e.fn = nullptr;
}

bool Scheduler::IsPending(const Component* owner, std::string_view name) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

bool Scheduler::IsPending(const Component* owner) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.owner == owner; });
}

bool Scheduler::IsPending(uint64_t id) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == id; });
}

void Scheduler::RunDue(double now)
{
    // Take the due calls out first: what they schedule waits for a later frame, and a cancel made by one of
    // them reaches the calls still waiting in this batch.
    // Frame times are sums of float steps: a microsecond of slack keeps a call due at 0.05 s from slipping a frame.
    const double reached = now + 1e-6;
    auto due = std::stable_partition(m_entries.begin(), m_entries.end(),
                                     [reached](const Entry& e) { return e.due > reached; });
    if (due == m_entries.end())
        return;
    m_running.assign(std::make_move_iterator(due), std::make_move_iterator(m_entries.end()));
    m_entries.erase(due, m_entries.end());
    std::sort(m_running.begin(), m_running.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    for (size_t i = 0; i < m_running.size(); ++i)
    {
        Entry& e = m_running[i];
        if (!e.fn)
            continue;
        if (e.owner && (e.owner->destroyed() || !e.owner->gameObject() || !e.owner->gameObject()->activeInHierarchy()))
            continue;
        auto fn = std::move(e.fn);
        e.fn = nullptr;
        fn();
    }
    m_running.clear();
}

} // namespace engine
