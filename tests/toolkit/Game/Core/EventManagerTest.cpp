/*
 * Checks how the event bus registers handlers, matches them for removal and delivers events. Each
 * test gets a new world, the bus from Instance() and a Listener that records what reached it.
 * Handlers are registered under an event name, and PushEvent calls them before it returns, so a
 * test can read the counts right after a push. Much of the checking concerns what happens when a
 * handler changes the list, throws or pushes again during a delivery.
 */
#include "toolkit/Game/Core/EventManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

using ZoEvent::Event;
using ZoEvent::EventManager;

namespace
{
// Keeps missing arguments apart from an empty list: argsPresent tells which it was, while argCount
// is 0 for both. The initial 99 shows that no event has arrived yet.
struct Listener
{
    int calls = 0;
    int other = 0;
    std::string lastType;
    bool argsPresent = false;
    size_t argCount = 99;
    void OnMoney(void*, const Event& e)
    {
        ++calls;
        lastType = e.type;
        argsPresent = e.eventArgs.args.has_value();
        argCount = argsPresent ? e.eventArgs.args->size() : 0;
    }
    void OnOther(void*, const Event&) { ++other; }
};

struct Bus : ::testing::Test
{
    // Declared before bus, since members are set up in order and the world must exist when
    // Instance() is called.
    engine::World w;
    EventManager* bus = EventManager::Instance();
    Listener l;
    EventManager::EventHandler money = EventManager::EventHandler::Of(&l, &Listener::OnMoney);
};
} // namespace

TEST_F(Bus, LivesOnAnObjectNamedAfterItsNamespace)
{
    EXPECT_EQ(bus->gameObject()->name, "Singleton of ZoEvent.EventManager");
    EXPECT_TRUE(bus->Init());
}

TEST_F(Bus, RegisteredTwiceIsCalledTwiceAndOneUnRegisterLeavesOne)
{
    bus->Register("evemtMoneyChange", money);
    bus->Register("evemtMoneyChange", money);
    bus->PushEvent("evemtMoneyChange", nullptr, std::vector<std::any>{});
    EXPECT_EQ(l.calls, 2);
    EXPECT_EQ(l.lastType, "evemtMoneyChange");
    EXPECT_TRUE(l.argsPresent);
    EXPECT_EQ(l.argCount, 0u);
    // A freshly made handler for the same method and object removes the registered one.
    bus->UnRegister("evemtMoneyChange", EventManager::EventHandler::Of(&l, &Listener::OnMoney));
    bus->PushEvent("evemtMoneyChange", nullptr, std::vector<std::any>{});
    EXPECT_EQ(l.calls, 3);
}

// Two near misses, the right object with another method and the right method on another object,
// must leave the registration alone. Removing under an unknown name must not create an entry for
// it.
TEST_F(Bus, UnRegisterMatchesMethodAndObjectOnly)
{
    Listener other;
    bus->Register("eventOnDb", money);
    bus->UnRegister("eventOnDb", EventManager::EventHandler::Of(&l, &Listener::OnOther));
    bus->UnRegister("eventOnDb", EventManager::EventHandler::Of(&other, &Listener::OnMoney));
    bus->UnRegister("neverRegistered", money);
    bus->PushEvent("eventOnDb", nullptr, std::vector<std::any>{});
    EXPECT_EQ(l.calls, 1);
    EXPECT_FALSE(bus->HasEntry("neverRegistered"));
    bus->UnRegister("eventOnDb", money);
    EXPECT_TRUE(bus->HasEntry("eventOnDb")) << "the entry stays when it empties";
    bus->PushEvent("eventOnDb", nullptr, std::vector<std::any>{});
    EXPECT_EQ(l.calls, 1);
}

// The first push differs in case and the second comes before anyone listens. Registering
// afterwards does not bring the lost event back.
TEST_F(Bus, NamesAreCaseSensitiveAndUnheardPushesAreLost)
{
    bus->Register("eventOnPUC", money);
    bus->PushEvent("eventonpuc", nullptr, std::vector<std::any>{});
    bus->PushEvent("language_change", nullptr, std::nullopt);
    EXPECT_EQ(l.calls, 0);
    bus->Register("language_change", money);
    bus->PushEvent("language_change", nullptr, std::nullopt);
    EXPECT_FALSE(l.argsPresent) << "language_change passes no arguments";
}

TEST_F(Bus, ChangesDuringDeliveryApplyToLaterPushes)
{
    Listener late;
    auto lateHandler = EventManager::EventHandler::Of(&late, &Listener::OnMoney);
    auto remover = EventManager::EventHandler::Keyed(this, 1, [&](void*, const Event&) {
        bus->UnRegister("x", money);
        bus->Register("x", lateHandler);
    });
    // The remover must be registered ahead of money, so that its changes happen while money is
    // still waiting for its turn.
    bus->Register("x", remover);
    bus->Register("x", money);
    bus->PushEvent("x", nullptr, std::vector<std::any>{});
    EXPECT_EQ(l.calls, 1) << "removed during delivery, still called this time";
    EXPECT_EQ(late.calls, 0) << "added during delivery, not called this time";
    // Taken out before the second push, so that just lateHandler is left under this name and is
    // called once.
    bus->UnRegister("x", remover);
    bus->PushEvent("x", nullptr, std::vector<std::any>{});
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(late.calls, 1);
}

// The throwing handler is registered first, so the zero calls of the listener prove that the
// delivery stopped there.
TEST_F(Bus, AThrowingHandlerEndsTheDeliveryAndReachesThePusher)
{
    bus->Register(
        "x", EventManager::EventHandler::Keyed(this, 2, [](void*, const Event&) { throw std::runtime_error("boom"); }));
    bus->Register("x", money);
    EXPECT_THROW(bus->PushEvent("x", nullptr, std::vector<std::any>{}), std::runtime_error);
    EXPECT_EQ(l.calls, 0);
}

// The inner event lands between the two outer marks, so a push from inside a handler is delivered
// at once and not queued until the outer one ends.
TEST_F(Bus, ReentrantPushIsDeliveredInsideTheFirst)
{
    std::vector<std::string> order;
    bus->Register("outer", EventManager::EventHandler::Keyed(this, 3, [&](void*, const Event&) {
                      order.push_back("outer-begin");
                      bus->PushEvent("inner", nullptr, std::vector<std::any>{});
                      order.push_back("outer-end");
                  }));
    bus->Register("inner",
                  EventManager::EventHandler::Keyed(this, 4, [&](void*, const Event&) { order.push_back("inner"); }));
    bus->PushEvent("outer", nullptr, std::vector<std::any>{});
    EXPECT_EQ(order, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
    bus->Release();
    EXPECT_FALSE(bus->HasEntry("outer"));
}
