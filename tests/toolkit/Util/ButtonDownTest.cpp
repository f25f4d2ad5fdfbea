/*
 * Drives a ButtonDown with direct pointer calls, and once through the UI system, and compares its
 * two flags and the number of onButtonDown calls. isButtonDown marks a press that began from the
 * released state and is gone after the next frame, while isButtonUp stays set from a release until
 * the next press. DownScene runs one frame after building the button, so the tests start with a
 * component that has already been through a frame.
 */
#include "toolkit/Util/ButtonDown.h"

#include "engine/ui/UISystem.h"
#include "toolkit/Game/UI/UITestCanvas.h"

#include <gtest/gtest.h>

namespace
{

struct DownScene : UITestCanvas
{
    ButtonDown* button = nullptr;
    int downs = 0;

    DownScene()
    {
        engine::GameObject* o = Rect("fireBtn", canvas);
        o->AddComponent<engine::Image>();
        button = o->AddComponent<ButtonDown>();
        // The listener keeps the scene's address, so the scene has to stay where it was built.
        button->onButtonDown.AddListener([this] { ++downs; });
        world->Frame(0.02);
    }
};

enum class Step
{
    Down,
    Up,
    Frame
};

} // namespace

// The rows form one continuous sequence on a single button, so each expectation depends on the
// rows before it; inserting or moving a row changes what the later ones must hold.
TEST(ButtonDown, FlagsAPressFromReleasedForItsFrameAndReportsEveryDown)
{
    const struct
    {
        Step step;
        bool isButtonDown;
        bool isButtonUp;
        int downs;
    } steps[] = {
        {Step::Down, true, false, 1},  {Step::Frame, false, false, 1}, // the flag lasts for the frame of the press
        {Step::Down, false, false, 2}, // a second finger: reported, but not a press from released
        {Step::Up, false, true, 2},    {Step::Frame, false, true, 2},
        {Step::Down, true, false, 3},  {Step::Up, false, true, 3}, // released within the frame of the press
        {Step::Frame, false, true, 3},
    };
    DownScene s;
    engine::PointerEventData e;
    int i = 0;
    for (const auto& st : steps)
    {
        switch (st.step)
        {
        case Step::Down:
            s.button->OnPointerDown(e);
            break;
        case Step::Up:
            s.button->OnPointerUp(e);
            break;
        case Step::Frame:
            s.world->Frame(0.02);
            break;
        }
        EXPECT_EQ(s.button->isButtonDown, st.isButtonDown) << "step " << i;
        EXPECT_EQ(s.button->isButtonUp, st.isButtonUp) << "step " << i;
        EXPECT_EQ(s.downs, st.downs) << "step " << i;
        ++i;
    }
}

TEST(ButtonDown, UpdatesOfThePressFrameSeeTheFlag)
{
    DownScene s;
    struct Watcher : engine::Component
    {
        ButtonDown* button = nullptr;
        std::vector<bool> seen;
        // Records the flag as another component sees it during its own update; the flag must not
        // be cleared before this runs.
        void Update() override { seen.push_back(button->isButtonDown); }
    };
    auto* watcher = s.world->CreateGameObject("watcher")->AddComponent<Watcher>();
    watcher->button = s.button;
    engine::UISystem ui(*s.world);
    s.world->AddSystem(&ui);
    // The UI system delivers pointers at the start of the frame, before the updates.
    s.world->input().QueuePointer(
        {engine::PointerPhase::Down, engine::UISystem::ScreenCenterOf(s.button->gameObject())});
    s.world->Frame(0.02);
    s.world->Frame(0.02);
    // The system is a local that is destroyed before the scene, so the world must let go of it
    // first.
    s.world->RemoveSystem(&ui);
    EXPECT_EQ(s.downs, 1);
    EXPECT_EQ(watcher->seen, (std::vector<bool>{true, false}));
}

// No OnPointerUp arrives here: deactivating the object has to do the release itself, otherwise the
// next press would count as a second finger and not as a new press.
TEST(ButtonDown, HidingAPressedButtonReleasesIt)
{
    DownScene s;
    engine::PointerEventData e;
    s.button->OnPointerDown(e);
    s.button->gameObject()->SetActive(false);
    s.button->gameObject()->SetActive(true);
    EXPECT_TRUE(s.button->isButtonUp);
    s.button->OnPointerDown(e);
    EXPECT_TRUE(s.button->isButtonDown);
}

TEST(ButtonDown, ACopyStartsReleasedAndWithoutTheOriginalsListeners)
{
    DownScene s;
    engine::GameObject* copy = s.world->Instantiate(s.button->gameObject(), s.canvas);
    auto* other = copy->GetComponent<ButtonDown>();
    ASSERT_NE(other, nullptr);
    engine::PointerEventData e;
    // The original's listener would raise downs in the scene, so a count still at 0 shows that it
    // was not carried over.
    other->OnPointerDown(e);
    EXPECT_TRUE(other->isButtonDown);
    EXPECT_EQ(s.downs, 0);
}
