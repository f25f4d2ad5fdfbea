#pragma once
// Typed notifications with scoped connections: a Signal<Args...> calls every connected listener in the order
// they connected; Connect returns a Connection that disconnects when it goes, so a listener that holds its
// connections as members is never called after it is destroyed. Either side may go first: a connection outliving
// its signal disconnects to nothing, a signal outliving its listeners forgets them.
//
// Listeners may connect or disconnect while the signal is being raised: one connected during a raise is first
// called on the next raise, one disconnected during a raise is not called again (not even later in the same one).
// Everything runs on the main thread; nothing is locked.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine
{

namespace detail
{
struct SlotState
{
    bool connected = true;
};
} // namespace detail

// Owns one listener's place on a signal. Move-only; disconnects on destruction.
class Connection
{
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> slot) : m_slot(std::move(slot)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : m_slot(std::move(o.m_slot)) {}
    Connection& operator=(Connection&& o) noexcept
    {
        if (this != &o)
        {
            Disconnect();
            m_slot = std::move(o.m_slot);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect()
    {
        if (auto s = m_slot.lock())
            s->connected = false;
        m_slot.reset();
    }
    // False once disconnected, or when the signal is gone.
    bool Connected() const
    {
        auto s = m_slot.lock();
        return s && s->connected;
    }

private:
    std::weak_ptr<detail::SlotState> m_slot;
};

// A listener's connections, dropped together when it goes. A copy starts empty: a cloned component makes its
// own connections (in its Awake), it never shares the original's.
class Connections
{
public:
    Connections() = default;
    Connections(const Connections&) {}
    Connections& operator=(const Connections& o)
    {
        if (this != &o)
            Clear();
        return *this;
    }
    Connections(Connections&&) = default;
    Connections& operator=(Connections&&) = default;

    void Add(Connection c) { m_list.push_back(std::move(c)); }
    Connections& operator+=(Connection c)
    {
        Add(std::move(c));
        return *this;
    }
    void Clear() { m_list.clear(); }
    std::size_t size() const { return m_list.size(); }

private:
    std::vector<Connection> m_list;
};

template <class... Args> class Signal
{
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Listener fn)
    {
        auto state = std::make_shared<detail::SlotState>();
        m_slots.push_back({std::move(fn), state});
        return Connection(state);
    }

    // Calls every listener connected before this call began.
    void operator()(Args... args)
    {
        const std::size_t n = m_slots.size();
        ++m_raising;
        for (std::size_t i = 0; i < n; ++i)
        {
            // Index, not iterator: a listener may connect another and grow the vector.
            if (m_slots[i].state->connected)
            {
                // A copy: the listener may disconnect itself, and a later prune must not free what runs.
                Listener fn = m_slots[i].fn;
                fn(args...);
            }
        }
        --m_raising;
        if (m_raising == 0)
            Prune();
    }

    // Listeners still connected.
    std::size_t ListenerCount() const
    {
        std::size_t n = 0;
        for (const Slot& s : m_slots)
            n += s.state->connected ? 1 : 0;
        return n;
    }
    bool Empty() const { return ListenerCount() == 0; }

private:
    struct Slot
    {
        Listener fn;
        std::shared_ptr<detail::SlotState> state;
    };

    void Prune()
    {
        std::erase_if(m_slots, [](const Slot& s) { return !s.state->connected; });
    }

    std::vector<Slot> m_slots;
    int m_raising = 0;
};

} // namespace engine
