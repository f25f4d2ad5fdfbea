// The window and its loop on SDL's dummy video driver and offscreen.
#include "SdlTestRig.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

namespace
{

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
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB888, 0);
    ASSERT_NE(rgb, nullptr);
    auto at = [&](int x, int y) {
        return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4) &
               0xFFFFFF;
    };
    EXPECT_EQ(at(10, 1910), 0xFF0000u) << "the engine's lower-left is the picture's bottom-left";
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
        if (++frames == limit)
            world().SendApplicationQuit();
    }
};

TEST(SdlWindow, DummyVideoDriverWindowRunsTheLoopUntilTheWorldQuits)
{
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
    window->Run(world, [&](uint64_t frame) {
        seen.push_back(frame);
        return true;
    });
    EXPECT_EQ(q->frames, 3);
    EXPECT_EQ(seen, (std::vector<uint64_t>{0, 1, 2}));
    EXPECT_EQ(world.screenWidth, 540);
    EXPECT_EQ(world.screenHeight, 960);
    EXPECT_EQ(window->viewport().x(), 30);
}

TEST(SdlWindow, LoopStopsWhenTheFrameCallbackSaysSo)
{
    sdltest::Rig rig;
    ASSERT_TRUE(rig.Open(90, 160, false)) << rig.error;
    rig.world.targetFrameRate = 1000;
    int frames = 0;
    rig.window->Run(rig.world, [&](uint64_t) { return ++frames < 5; });
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(rig.world.frameCount(), 5u);
    EXPECT_FALSE(rig.world.quitRequested);
}

} // namespace
