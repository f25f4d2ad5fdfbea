/*
 * Feeds hand-built SDL events to the translator and checks what comes out in the world: pointer
 * events, key states, application callbacks and the quit flag. Input is queued by Handle and read
 * only after the input's BeginFrame, so a test sends its events first and then opens a frame.
 * Window events act at once, through the callbacks and the translator's own minimised and hidden
 * flags. The fixture's viewport has bars at both sides, which makes the shift from window to game
 * coordinates visible in the expected numbers.
 */
#include "engine/render/sdl/SdlEventTranslator.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using engine::KeyCode;
using engine::PointerPhase;

// Records each application callback as a word in the test's own vector, so both the order and the
// absence of duplicates can be compared. The pointer starts null and must be set before any event
// that triggers a callback.
struct AppLog : engine::Component
{
    TESSAR_CLONEABLE(AppLog)
    std::vector<std::string>* lines = nullptr;
    void OnApplicationFocus(bool f) override { lines->push_back(f ? "focus" : "unfocus"); }
    void OnApplicationPause(bool p) override { lines->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { lines->push_back("quit"); }
};

// GoogleTest builds a new fixture for each test, so finger ids, held keys and the minimised and
// hidden flags start fresh every time.
class SdlEventTranslatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // 1000 × 960 window, game area 540 × 960 starting at x = 230.
        translator.SetViewport(engine::GameViewport::Fit(1000, 960, 9.f / 16.f));
    }
    // The frame's pointer events after feeding events.
    const std::vector<engine::PointerEvent>& Frame()
    {
        world.input().BeginFrame();
        return world.input().pointerEvents();
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates have to go into the member that matches the
        // type. Motion events leave the button argument unused.
        if (type == SDL_MOUSEMOTION)
        {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        }
        else
        {
            e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
        }
        translator.Handle(e, world);
    }
    // Finger coordinates are fractions of the whole window, bars included: 0.4 across is 400 px,
    // which is 170 in the game area, and 0.25 down is 240 px, which is 720 counted from the
    // bottom.
    void Finger(Uint32 type, SDL_FingerID id, float fx, float fy)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        translator.Handle(e, world);
    }
    // Passes on Handle's result, which the tests read as a sign that the window's size has to be
    // fitted again.
    bool Window(Uint8 event)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return translator.Handle(e, world);
    }

    engine::World world;
    engine::SdlEventTranslator translator;
};

TEST_F(SdlEventTranslatorTest, MouseClickBecomesPointerDownAndUpInScreenPixels)
{
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 460);
    Mouse(SDL_MOUSEMOTION, 510, 450);
    Mouse(SDL_MOUSEBUTTONUP, 510, 450);
    const auto& events = Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    // Window x 500 less the bar's 230 is 270, and y is flipped to count upwards: 960 - 460 = 500.
    EXPECT_FLOAT_EQ(events[0].screen.x, 270.f);
    EXPECT_FLOAT_EQ(events[0].screen.y, 500.f);
    EXPECT_EQ(events[1].phase, PointerPhase::Move);
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
    EXPECT_FLOAT_EQ(events[2].screen.x, 280.f);
    EXPECT_FLOAT_EQ(events[2].screen.y, 510.f);
    for (const auto& e : events)
        EXPECT_EQ(e.pointerId, 0);
}

TEST_F(SdlEventTranslatorTest, PressOnTheBarsIsIgnoredButAPressDraggedOffStillEnds)
{
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 400); // left bar
    Mouse(SDL_MOUSEMOTION, 110, 400);
    Mouse(SDL_MOUSEBUTTONUP, 110, 400);
    EXPECT_TRUE(Frame().empty());

    // This press starts inside the game area, at 300 - 230 = 70, so its pointer is followed until
    // release even over the bar, where x becomes 50 - 230 = -180. Without the final Up, the game
    // would think the pointer was still held.
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 400);
    Mouse(SDL_MOUSEMOTION, 50, 400); // dragged onto the bar
    Mouse(SDL_MOUSEBUTTONUP, 50, 400);
    const auto& events = Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
    EXPECT_LT(events[2].screen.x, 0.f);
}

TEST_F(SdlEventTranslatorTest, OtherButtonsAndTouchMadeMouseEventsAreIgnored)
{
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 400, SDL_BUTTON_RIGHT);
    // SDL can make mouse events out of touches and marks them with this id. Taking them as well as
    // the finger events would report one touch twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 400, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 500, 400, 0, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(SdlEventTranslatorTest, FingersGetTheirOwnPointerIdsAndFreeThemOnRelease)
{
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 99, 0.4f, 0.25f);
    Finger(SDL_FINGERMOTION, 77, 0.5f, 0.4f);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.4f);
    Finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f);  // takes the freed id
    Finger(SDL_FINGERUP, 12345, 0.5f, 0.5f); // never went down
    const auto& e = Frame();
    ASSERT_EQ(e.size(), 5u);
    // Id 0 belongs to the mouse, so fingers count from 1. Finger 77 gets 1 and 99 gets 2; once 77
    // lifts, 55 takes 1 again. The release of the unknown finger yields nothing, hence five events
    // from six calls.
    const int ids[] = {1, 2, 1, 1, 1};
    const PointerPhase phases[] = {PointerPhase::Down, PointerPhase::Down, PointerPhase::Move, PointerPhase::Up,
                                   PointerPhase::Down};
    for (size_t i = 0; i < e.size(); ++i)
    {
        EXPECT_EQ(e[i].pointerId, ids[i]) << i;
        EXPECT_EQ(e[i].phase, phases[i]) << i;
    }
    EXPECT_FLOAT_EQ(e[0].screen.x, 270.f);
    EXPECT_FLOAT_EQ(e[0].screen.y, 480.f);
    EXPECT_FLOAT_EQ(e[1].screen.x, 170.f);
    EXPECT_FLOAT_EQ(e[1].screen.y, 720.f);
}

TEST_F(SdlEventTranslatorTest, KeysMapToEngineCodesWithoutRepeats)
{
    struct Case
    {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // The letters, digits and function keys are sampled at both ends of their ranges. Android's
    // back key shares Escape, and a key with no engine code gives None.
    const Case cases[] = {{SDLK_a, KeyCode::A},
                          {SDLK_z, KeyCode::Z},
                          {SDLK_0, KeyCode::Alpha0},
                          {SDLK_9, KeyCode::Alpha9},
                          {SDLK_SPACE, KeyCode::Space},
                          {SDLK_ESCAPE, KeyCode::Escape},
                          {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_RETURN, KeyCode::Return},
                          {SDLK_F1, KeyCode::F1},
                          {SDLK_F12, KeyCode::F12},
                          {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_DOWN, KeyCode::DownArrow},
                          {SDLK_LSHIFT, KeyCode::None}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::SdlEventTranslator::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_d;
    translator.Handle(e, world);
    // A held key makes SDL send further key-downs with repeat set; this one arrives in the same
    // frame as the real press.
    e.key.repeat = 1;
    translator.Handle(e, world);
    world.input().BeginFrame();
    EXPECT_TRUE(world.input().GetKeyDown(KeyCode::D));
    EXPECT_TRUE(world.input().GetKey(KeyCode::D));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    translator.Handle(e, world);
    world.input().BeginFrame();
    // GetKeyUp reports the change in this frame, while GetKey reports whether the key is held, so
    // the two differ on release.
    EXPECT_TRUE(world.input().GetKeyUp(KeyCode::D));
    EXPECT_FALSE(world.input().GetKey(KeyCode::D));
}

TEST_F(SdlEventTranslatorTest, WindowEventsReachTheApplicationCallbacks)
{
    std::vector<std::string> lines;
    world.CreateGameObject("app")->AddComponent<AppLog>()->lines = &lines;
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(translator.minimised());
    // A second minimise while already minimised must not pause again: the expected list holds a
    // single "pause".
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(Window(SDL_WINDOWEVENT_RESTORED)) << "restoring changes the size to fit";
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    translator.Handle(quit, world);
    const std::vector<std::string> expected = {"unfocus", "pause", "resume", "focus", "quit"};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(world.quitRequested);
}

} // namespace

namespace
{

TEST_F(SdlEventTranslatorTest, HidingIsTrackedWithoutTellingTheGame)
{
    std::vector<std::string> lines;
    world.CreateGameObject("app")->AddComponent<AppLog>()->lines = &lines;
    EXPECT_FALSE(translator.hidden());
    Window(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_TRUE(translator.hidden());
    EXPECT_FALSE(translator.minimised());
    EXPECT_TRUE(Window(SDL_WINDOWEVENT_SHOWN)) << "shown again: the size is fitted anew";
    EXPECT_FALSE(translator.hidden());
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_HIDDEN);
    // Restoring clears only the minimised flag. The hidden flag is separate and waits for the
    // SHOWN event, so a window can be restored and still not be visible.
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(translator.minimised());
    EXPECT_TRUE(translator.hidden()) << "restored but still hidden until shown";
    EXPECT_EQ(lines, (std::vector<std::string>{"pause", "resume"})) << "hiding alone neither pauses nor resumes";
}

} // namespace
