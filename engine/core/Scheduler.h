#pragma once
// Delayed calls. A call runs in the first frame whose engine time has reached its due time, in due-time order
// (ties in the order they were made). A call made while others run waits at least until the next frame.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Component;

class Scheduler
{
public:
    // owner may be nullptr (a free-standing call, cancelled only by its id). Returns the call's id.
    uint64_t Add(Component* owner, std::string_view name, double dueTime, std::function<void()> fn);
    void Cancel(uint64_t id);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, std::string_view name);
    bool IsPending(const Component* owner, std::string_view name) const;
    bool IsPending(const Component* owner) const;
    bool IsPending(uint64_t id) const;
    size_t PendingCount() const { return m_entries.size(); }
    // Runs every call due at `now`. Calls of an inactive or destroyed owner are dropped.
    void RunDue(double now);
    void Clear() { m_entries.clear(); }

private:
    struct Entry
    {
        double due;
        uint64_t id; // also the order of making
        Component* owner;
        std::string name;
        std::function<void()> fn;
    };
    std::vector<Entry> m_entries; // unsorted; a few dozen at most
    std::vector<Entry> m_running;
    uint64_t m_nextId = 1;
};

} // namespace engine
