// The window and its loop on SDL's dummy video driver and offscreen.
#include "SdlTestRig.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace
{

// A size counts only if the whole text matches. A capital X separates as well as a small one, but
// a missing side, a letter among the digits, a minus sign or a third number is refused. "10x10" is
// well formed and still refused, so ParseSize also sets a lower bound on the size.
TEST(SdlWindowSize, ParsesWidthByHeight)
{
    struct Case
    {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {{"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"540", false, 0, 0},
                          {"x960", false, 0, 0},       {"540x", false, 0, 0},           {"54ox960", false, 0, 0},
                          {"10x10", false, 0, 0},      {"540x960x2", false, 0, 0},      {"-540x960", false, 0, 0}};
    for (const Case& c : cases)
    {
        int w = -1, h = -1;
        EXPECT_EQ(engine::SdlWindow::ParseSize(c.text, w, h), c.ok) << c.text;
        // Only an accepted text fixes w and h; what a refused one leaves in them is left open.
        if (c.ok)
        {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

TEST(SdlWindow, OffscreenTargetIsTheScreenAndSavesAsPng)
{
    sdltest::Rig rig;
    ASSERT_TRUE(rig.Open(1080, 1920, false)) << rig.error;
    EXPECT_TRUE(rig.window->offscreen());
    EXPECT_EQ(rig.world.screenWidth, 1080);
    EXPECT_EQ(rig.world.screenHeight, 1920);
    rig.Begin(engine::Color{0.f, 0.f, 0.5f, 1.f});
    rig.painter->FillRect(engine::Rect{0.f, 0.f, 100.f, 100.f}, engine::Color{1.f, 0.f, 0.f, 1.f});
    const std::string path = testing::TempDir() + "tessar_offscreen.png";
    std::string why;
    ASSERT_TRUE(rig.window->SavePng(path, &why)) << why;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    // Whatever format the PNG loads as, this one has four bytes a pixel with red, green and blue
    // in the low 24 bits, so a single masked read serves below.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB888, 0);
    ASSERT_NE(rgb, nullptr);
    // Rows start pitch bytes apart, which may be more than width × 4, and the mask drops the
    // unused top byte.
    auto at = [&](int x, int y) {
        return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4) &
               0xFFFFFF;
    };
    // SDL counts rows from the top: the rectangle's y from 0 to 100 lands in rows 1820 to 1919, so
    // row 1910 is inside it.
    EXPECT_EQ(at(10, 1910), 0xFF0000u) << "the engine's lower-left is the picture's bottom-left";
    // Row 10 is far above the rectangle and shows the background: blue 0.5 × 255 = 127.5, stored
    // as 0x80.
    EXPECT_EQ(at(10, 10), 0x000080u);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
}

// Counts frames and asks to quit after a few.
struct QuitAfter : engine::Component
{
    TESSAR_CLONEABLE(QuitAfter)
    int frames = 0;
    int limit = 3;
    void Update() override
    {
        // Testing for equality asks once, on the update that reaches the limit.
        if (++frames == limit)
            world().SendApplicationQuit();
    }
};

TEST(SdlWindow, DummyVideoDriverWindowRunsTheLoopUntilTheWorldQuits)
{
    // SDL reads the variable when its video starts, so it is set before Open. The last argument 0
    // keeps a driver already named in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::World world;
    world.targetFrameRate = 1000;
    auto* q = world.CreateGameObject("q")->AddComponent<QuitAfter>();
    std::string why;
    engine::SdlWindowDef def;
    def.width = 600; // wider than 9:16: bars left and right
    def.height = 960;
    auto window = engine::SdlWindow::Open(def, why);
    ASSERT_NE(window, nullptr) << why;
    EXPECT_FALSE(window->offscreen());
    std::vector<uint64_t> seen;
    // The callback gets the frame number, counted from 0, and returns true to go on, so only the
    // world's quit request can end this loop. The frame that asks to quit still reaches the
    // callback: three updates, frames 0, 1 and 2.
    window->Run(world, [&](uint64_t frame) {
        seen.push_back(frame);
        return true;
    });
    EXPECT_EQ(q->frames, 3);
    EXPECT_EQ(seen, (std::vector<uint64_t>{0, 1, 2}));
    EXPECT_EQ(world.screenWidth, 540);
    EXPECT_EQ(world.screenHeight, 960);
    // At 960 high the 9:16 picture is 540 wide, and the 60 px left over are split into two bars of
    // 30.
    EXPECT_EQ(window->viewport().x(), 30);
}

TEST(SdlWindow, LoopStopsWhenTheFrameCallbackSaysSo)
{
    sdltest::Rig rig;
    ASSERT_TRUE(rig.Open(90, 160, false)) << rig.error;
    rig.world.targetFrameRate = 1000;
    int frames = 0;
    // The fifth call returns false. That frame still counts as run, hence 5 in frameCount as well,
    // and stopping this way leaves the world's own quit flag unset.
    rig.window->Run(rig.world, [&](uint64_t) { return ++frames < 5; });
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(rig.world.frameCount(), 5u);
    EXPECT_FALSE(rig.world.quitRequested);
}

} // namespace

namespace
{

struct CountFixedSteps : engine::System
{
    int steps = 0;
    void FixedStep(float) override { ++steps; }
};

// Hides the window at one frame and shows it at another.
struct HideAndShow : engine::Component
{
    TESSAR_CLONEABLE(HideAndShow)
    SDL_Window* window = nullptr;
    int frames = 0;
    void Update() override
    {
        // Updates have to go on while the window is hidden: if they stopped with the drawing, the
        // count would never reach 4 and the window would not be shown again.
        ++frames;
        if (frames == 2)
            SDL_HideWindow(window);
        if (frames == 4)
            SDL_ShowWindow(window);
    }
};

TEST(SdlWindow, DefaultWindowIsAsTallAsTheScreenAndTheFullScreenIsTheScreen)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string why;
    auto window = engine::SdlWindow::Open(engine::SdlWindowDef{}, why);
    ASSERT_NE(window, nullptr) << why;
    SDL_Rect usable{}, screen{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
    engine::World world;
    // The world's screen size follows the window only through this call, so it is repeated after
    // each switch of mode before the size is read.
    window->RefreshViewport(world);
    EXPECT_EQ(world.screenHeight, usable.h);
    EXPECT_EQ(world.screenWidth, static_cast<int>(std::lround(usable.h * 9.0 / 16.0)));
    const int windowedW = world.screenWidth, windowedH = world.screenHeight;

    window->SetFullscreen(true);
    EXPECT_TRUE(window->fullscreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    EXPECT_EQ(w, screen.w);
    EXPECT_EQ(h, screen.h);
    window->RefreshViewport(world);
    EXPECT_EQ(world.screenHeight, screen.h) << "the whole game, letterboxed";
    // The bars are equal: on a 1024 × 768 screen the game would be 432 wide and start at (1024 -
    // 432) / 2 = 296.
    EXPECT_EQ(window->viewport().x(), (screen.w - world.screenWidth) / 2);

    window->SetFullscreen(false);
    window->RefreshViewport(world);
    EXPECT_EQ(world.screenWidth, windowedW) << "the window comes back at its size";
    EXPECT_EQ(world.screenHeight, windowedH);
}

TEST(SdlWindow, HidingTheWindowStopsDrawingButNotTheFixedSteps)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string why;
    engine::SdlWindowDef def;
    def.width = 270;
    def.height = 480;
    auto window = engine::SdlWindow::Open(def, why);
    ASSERT_NE(window, nullptr) << why;
    engine::World world;
    world.targetFrameRate = 0; // as fast as it goes: the loop's pacing is not what is tested
    world.CreateGameObject("probe")->AddComponent<HideAndShow>()->window = window->window();
    CountFixedSteps fixed;
    world.AddSystem(&fixed);
    // Frames of a known length, so the fixed steps can be counted: 0.05 s each.
    window->pacer() = engine::FramePacer([t = 0.0]() mutable { return t += 0.05; }, [](double) {});
    std::vector<bool> drawing;
    // Frames 0 to 5 run, as the callback refuses at frame 5, which gives six entries. The
    // component's counter is one ahead of the frame number: its second update belongs to frame 1,
    // which still reads as drawing.
    window->Run(world, [&](uint64_t frame) {
        drawing.push_back(window->drawing());
        return frame < 5;
    });
    // Frame 2 hides the window (seen from frame 3's events on) and frame 4 shows it again.
    EXPECT_EQ(drawing, (std::vector<bool>{true, true, false, false, true, true}));
    // The world was declared before the system and outlives it, so the system is taken out before
    // it is destroyed.
    world.RemoveSystem(&fixed);
    EXPECT_GT(fixed.steps, 0);
    // Game time is seldom a whole number of steps; the tolerance of one step covers the remainder.
    EXPECT_NEAR(fixed.steps, world.time() / world.fixedDeltaTime, 1.0)
        << "the fixed steps follow game time, drawn or not";
}

} // namespace
