/*
 * Feeds hand-made pointer events and fixed frames to a ButtonPress and compares the resulting log
 * of words with the expected one. PressScene hooks one listener to each of the component's three
 * events, and all of them append to the same vector, so a test checks order and number of calls
 * together. The last test goes through a UISystem instead of calling the component directly.
 */
#include "toolkit/Util/ButtonPress.h"

#include "UITestCanvas.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct PressScene : UITestCanvas
{
    ButtonPress* press = nullptr;
    std::vector<std::string> events;

    PressScene()
    {
        engine::GameObject* o = Rect("skillBtn", canvas);
        o->AddComponent<engine::Image>();
        press = o->AddComponent<ButtonPress>();
        press->OnDownEvent.AddListener([this] { events.push_back("down"); });
        press->m_voidEvent.AddListener([this] { events.push_back("held"); });
        press->m_ExitEvent.AddListener([this] { events.push_back("exit"); });
        // Runs before any press; the expected logs all begin with "down", so an idle button must
        // add nothing here.
        world->Frame(0.02);
    }
};

TEST(ButtonPress, HeldButtonFiresEveryFrameFromThePressOnUntilReleased)
{
    PressScene s;
    engine::PointerEventData e;
    s.press->OnPointerDown(e);
    EXPECT_TRUE(s.press->IsDown());
    EXPECT_TRUE(s.press->IsPress());
    s.world->Frame(0.02); // the frame of the press
    EXPECT_FALSE(s.press->IsDown());
    s.world->Frame(0.02);
    s.world->Frame(0.02);
    s.press->OnPointerUp(e);
    s.world->Frame(0.02);
    // The three "held" entries are the three frames between press and release; the frame after the
    // release adds none.
    EXPECT_EQ(s.events, (std::vector<std::string>{"down", "held", "held", "held", "exit"}));
    EXPECT_FALSE(s.press->IsPress());
}

TEST(ButtonPress, LeavingThenLiftingEndsTheHoldTwice)
{
    PressScene s;
    engine::PointerEventData e;
    s.press->OnPointerDown(e);
    s.press->OnPointerExit(e);
    s.press->OnPointerUp(e);
    s.world->Frame(0.02);
    // Leaving and lifting each log their own "exit"; no frame ran during the hold, so there is no
    // "held".
    EXPECT_EQ(s.events, (std::vector<std::string>{"down", "exit", "exit"}));
}

TEST(ButtonPress, HidingAHeldButtonEndsTheHold)
{
    PressScene s;
    engine::PointerEventData e;
    s.press->OnPointerDown(e);
    s.press->gameObject()->SetActive(false);
    EXPECT_FALSE(s.press->IsPress());
    s.press->gameObject()->SetActive(true);
    s.world->Frame(0.02);
    // Deactivating the object logs the "exit" by itself, and activating it again does not resume
    // the hold.
    EXPECT_EQ(s.events, (std::vector<std::string>{"down", "exit"}));
}

TEST(ButtonPress, PointerDispatchReachesItThroughTheUISystem)
{
    PressScene s;
    engine::UISystem ui(*s.world);
    s.world->AddSystem(&ui);
    ui.PointerDownOn(s.press->gameObject());
    s.world->Frame(0.02);
    ui.PointerUpOn(s.press->gameObject());
    // ui is a local that dies before s, so the world must let go of its address first.
    s.world->RemoveSystem(&ui);
    ASSERT_FALSE(s.events.empty());
    EXPECT_EQ(s.events.front(), "down");
    EXPECT_EQ(s.events.back(), "exit");
}

} // namespace
