/*
 * These tests pin how a signal and the connection objects it hands out share the lifetime of a
 * listener. A raise calls the listeners in connect order, and a listener stays only as long as its
 * connection does, so each test holds the returned object and checks what is heard once it goes.
 * Either side may go first, and listeners may connect and disconnect during a raise.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

TEST(Signal, CallsEveryListenerInConnectOrderWithTheArguments)
{
    engine::Signal<int> s;
    std::vector<int> seen;
    engine::Connection a = s.Connect([&](int v) { seen.push_back(v); });
    engine::Connection b = s.Connect([&](int v) { seen.push_back(10 * v); });
    s(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 30}));
    EXPECT_EQ(s.ListenerCount(), 2u);
}

TEST(Signal, AConnectionDisconnectsWhenItGoes)
{
    engine::Signal<> s;
    int calls = 0;
    {
        engine::Connection c = s.Connect([&] { ++calls; });
        s();
    }
    // The scope has ended and taken the connection with it, so this raise reaches nobody and the
    // count stays at 1.
    s();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.ListenerCount(), 0u);
}

TEST(Signal, AConnectionOutlivingItsSignalIsHarmless)
{
    engine::Connection c;
    {
        auto s = std::make_unique<engine::Signal<>>();
        c = s->Connect([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    // Disconnecting after the signal has gone must do nothing rather than touch the dead signal.
    c.Disconnect();
}

TEST(Signal, ListenersChangingDuringARaise)
{
    engine::Signal<> s;
    std::vector<char> order;
    engine::Connection late;
    engine::Connection second;
    // The first listener disconnects the second and connects a third: the second is skipped at once, the third
    // first hears the next raise.
    engine::Connection first = s.Connect([&] {
        order.push_back('a');
        second.Disconnect();
        // Without this test the second raise would assign a new connection to late, replacing the
        // listener that raise is meant to reach.
        if (!late.Connected())
            late = s.Connect([&] { order.push_back('c'); });
    });
    second = s.Connect([&] { order.push_back('b'); });
    s();
    EXPECT_EQ(order, (std::vector<char>{'a'}));
    s();
    EXPECT_EQ(order, (std::vector<char>{'a', 'a', 'c'}));
}

TEST(Signal, AListenerMayDisconnectItselfWhileRunning)
{
    engine::Signal<> s;
    int calls = 0;
    engine::Connection self;
    self = s.Connect([&] {
        ++calls;
        self.Disconnect();
    });
    s();
    s();
    EXPECT_EQ(calls, 1);
}

TEST(Connections, DropsEveryHeldConnectionTogether)
{
    engine::Signal<> s;
    int calls = 0;
    {
        engine::Connections held;
        held += s.Connect([&] { ++calls; });
        held += s.Connect([&] { ++calls; });
        s();
    }
    s();
    EXPECT_EQ(calls, 2);
}

} // namespace
