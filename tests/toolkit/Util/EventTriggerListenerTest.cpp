/*
 * Checks how EventTriggerListener passes pointer and selection events on to its callback fields.
 * ListenerScene fills the fields with recorders that append to calls, objects and data, so a test
 * can compare both the order of the calls and what was handed over. Events are fired either by
 * calling the handler methods directly or by a tap through the UI system. The remaining tests
 * cover fields that are null, a field replaced during its own call, and a copied object.
 */
#include "toolkit/Util/EventTriggerListener.h"

#include "engine/ui/UISystem.h"
#include "toolkit/Game/UI/UITestCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A listener whose every callback writes its name (and, for the object-taking ones, checks the object).
struct ListenerScene : UITestCanvas
{
    engine::GameObject* icon = nullptr;
    EventTriggerListener* listener = nullptr;
    std::vector<std::string> calls;
    std::vector<engine::GameObject*> objects;
    std::vector<engine::PointerEventData*> data;

    ListenerScene()
    {
        icon = Rect("icon", canvas);
        icon->AddComponent<engine::Image>();
        listener = EventTriggerListener::Get(icon);
        // Makes one recorder per name. The inner lambda takes name by value because the parameter
        // is gone once objectCall returns; the text itself is a string literal and lives on.
        auto objectCall = [this](const char* name) {
            return [this, name](engine::GameObject* o) {
                calls.emplace_back(name);
                objects.push_back(o);
            };
        };
        auto eventCall = [this](const char* name) {
            return [this, name](engine::PointerEventData& e) {
                calls.emplace_back(name);
                // Keeps the address and not a copy, so a test can check that the very same event
                // object was passed; it is valid only as long as the test's event.
                data.push_back(&e);
            };
        };
        listener->onClick = objectCall("click");
        listener->onDown = objectCall("down");
        listener->onEnter = objectCall("enter");
        listener->onExit = objectCall("exit");
        listener->onUp = objectCall("up");
        listener->onSelect = objectCall("select");
        listener->onUpdateSelect = objectCall("updateSelect");
        listener->onDownEvent = eventCall("downEvent");
        listener->onUpEvent = eventCall("upEvent");
        world->Frame(0.02);
    }
};

} // namespace

TEST(EventTriggerListener, GetAddsOneListenerAndReturnsItAfterwards)
{
    UITestCanvas s;
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
    engine::GameObject* o = s.Rect("icon", s.canvas);
    EventTriggerListener* first = EventTriggerListener::Get(o);
    ASSERT_NE(first, nullptr);
    // A second Get must find the existing listener, since a new one would come without the
    // callbacks already set on the first.
    EXPECT_EQ(EventTriggerListener::Get(o), first);
    std::vector<EventTriggerListener*> all;
    o->GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST(EventTriggerListener, EachEventCallsItsCallbacksWithTheOwnObjectOrTheEventData)
{
    using Fire = void (*)(EventTriggerListener&, engine::PointerEventData&);
    const struct
    {
        const char* name;
        Fire fire;
        std::vector<std::string> calls;
        bool passesData;
    } cases[] = {
        {"click", [](EventTriggerListener& l, engine::PointerEventData& e) { l.OnPointerClick(e); }, {"click"}, false},
        {"down",
         [](EventTriggerListener& l, engine::PointerEventData& e) { l.OnPointerDown(e); },
         {"down", "downEvent"},
         true},
        {"up", [](EventTriggerListener& l, engine::PointerEventData& e) { l.OnPointerUp(e); }, {"up", "upEvent"}, true},
        {"enter", [](EventTriggerListener& l, engine::PointerEventData& e) { l.OnPointerEnter(e); }, {"enter"}, false},
        {"exit", [](EventTriggerListener& l, engine::PointerEventData& e) { l.OnPointerExit(e); }, {"exit"}, false},
        {"select", [](EventTriggerListener& l, engine::PointerEventData&) { l.OnSelect(); }, {"select"}, false},
        {"updateSelect",
         [](EventTriggerListener& l, engine::PointerEventData&) { l.OnUpdateSelected(); },
         {"updateSelect"},
         false},
    };
    for (const auto& c : cases)
    {
        // A fresh scene for each row, so calls holds just what this one event caused.
        ListenerScene s;
        engine::PointerEventData e;
        c.fire(*s.listener, e);
        EXPECT_EQ(s.calls, c.calls) << c.name;
        for (engine::GameObject* o : s.objects)
            EXPECT_EQ(o, s.icon) << c.name;
        // Has to stop the test on a mismatch, because data[0] is read next.
        ASSERT_EQ(s.data.size(), c.passesData ? 1u : 0u) << c.name;
        if (c.passesData)
        {
            EXPECT_EQ(s.data[0], &e) << c.name;
        }
    }
}

// Down and up each have two callbacks, and clearing one must not silence the other: down leaves
// only downEvent, up leaves only up, and click leaves nothing.
TEST(EventTriggerListener, UnsetCallbacksAreSkipped)
{
    ListenerScene s;
    s.listener->onDown = nullptr;
    s.listener->onUpEvent = nullptr;
    s.listener->onClick = nullptr;
    engine::PointerEventData e;
    s.listener->OnPointerDown(e);
    s.listener->OnPointerUp(e);
    s.listener->OnPointerClick(e);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"downEvent", "up"}));
}

TEST(EventTriggerListener, ATapThroughTheUISystemArrivesInPointerOrder)
{
    ListenerScene s;
    engine::UISystem ui(*s.world);
    s.world->AddSystem(&ui);
    ui.ClickOn(s.icon);
    // Taken out before ui is destroyed, which happens ahead of the scene and its world.
    s.world->RemoveSystem(&ui);
    // Touches hover only while pressed: enter on down, exit after the up.
    EXPECT_EQ(s.calls, (std::vector<std::string>{"enter", "down", "downEvent", "up", "upEvent", "click", "exit"}));
}

TEST(EventTriggerListener, ACallbackMayReplaceItselfWhileRunning)
{
    ListenerScene s;
    int later = 0;
    // The assignment drops the callable held in onClick while it is being run, so nothing follows
    // it in the body. The replacement waits for the next click: later is still 0 after the first
    // and 1 after the second.
    s.listener->onClick = [&](engine::GameObject*) {
        s.listener->onClick = [&later](engine::GameObject*) { ++later; };
    };
    engine::PointerEventData e;
    s.listener->OnPointerClick(e);
    EXPECT_EQ(later, 0);
    s.listener->OnPointerClick(e);
    EXPECT_EQ(later, 1);
}

// A copied callback would write into the scene's calls, so an empty list shows that the copy's
// fields start unset and that firing them does nothing.
TEST(EventTriggerListener, ACopyStartsWithoutTheOriginalsCallbacks)
{
    ListenerScene s;
    engine::GameObject* copy = s.world->Instantiate(s.icon, s.canvas);
    auto* other = copy->GetComponent<EventTriggerListener>();
    ASSERT_NE(other, nullptr);
    engine::PointerEventData e;
    other->OnPointerClick(e);
    other->OnPointerDown(e);
    EXPECT_TRUE(s.calls.empty());
}
