// The SDL back end in a real window (an X server of the test's own, Xvfb, drawn by the GL renderer): the UI drawn
// through its cached layer must look the same as the UI drawn directly, stay right while parts of it change, and
// a frame must still be readable after it was presented. Skipped where there is no Xvfb (scripts/deps.sh installs
// it).
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/sdl/SdlRenderer2D.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using engine::Color;
using engine::GameObject;
using engine::RectDef;

// An Xvfb of this process: started on a free display, DISPLAY pointed at it, stopped at the end.
class OwnXServer
{
public:
    bool Start(std::string& why)
    {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        const char* binary = nullptr;
        for (const char* c : candidates)
            if (access(c, X_OK) == 0)
                binary = c;
        if (!binary)
        {
            why = "no Xvfb (package xvfb)";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0)
        {
            why = "pipe";
            return false;
        }
        m_pid = fork();
        if (m_pid == 0)
        {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(binary, binary, "-displayfd", fd.c_str(), "-screen", "0", "640x1024x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number it took, then a newline, once it accepts clients.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (m_pid < 0 || number.empty())
        {
            why = "Xvfb did not start";
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    ~OwnXServer()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
};

// The GL driver keeps a few allocations for the life of the process and is unloaded with the last context, so
// the leak checker would see them with no library to name. Keeping the driver's libraries loaded lets the
// suppressions (tests/lsan.supp) recognise them.
void KeepGraphicsDriverLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
    {
        const size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        if (path.find("_dri.so") != std::string::npos || path.find("libLLVM") != std::string::npos ||
            path.find("libGLX_mesa") != std::string::npos)
            dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

class SdlWindowLayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!server.Start(why))
            GTEST_SKIP() << why;
        engine::SdlWindowDef def;
        def.width = 270;
        def.height = 480;
        window = engine::SdlWindow::Open(def, why);
        ASSERT_NE(window, nullptr) << why;
        if (window->rendererName() == "software")
            GTEST_SKIP() << "no GL renderer in this X server";
        renderer = engine::SdlRenderer2D::Create(*window, why);
        ASSERT_NE(renderer, nullptr) << why;
        window->RefreshViewport(world);
        render = std::make_unique<engine::RenderSystem>(world, renderer.get());
        world.AddSystem(render.get());
        camera = world.CreateGameObject("camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 4.8f;
        camera->backgroundColor = Color::FromRGBA(0x10, 0x20, 0x30);
        // A busy world under the UI: a few coloured squares.
        for (int i = 0; i < 6; ++i)
        {
            GameObject* o = world.CreateGameObject("square");
            o->transform().SetPosition({-2.f + 0.8f * i, -3.f + 1.2f * i, 0.f});
            auto* s = o->AddComponent<engine::SpriteRenderer>();
            s->color = Color{0.2f * i, 1.f - 0.15f * i, 0.5f, 1.f};
            s->size = {1.5f, 1.5f};
        }
        GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        // An opaque bar with a label, a see-through panel over the field, a frame without its middle.
        Box(canvas, "bar", 0.f, 0.f, 1080.f, 360.f, Color{0.9f, 0.9f, 0.95f, 1.f});
        Box(canvas, "glass", 100.f, 900.f, 700.f, 500.f, Color{1.f, 0.4f, 0.f, 0.45f});
        RectDef d;
        d.anchorMin = d.anchorMax = {0.f, 0.f};
        d.pivot = {0.f, 0.f};
        d.sizeDelta = {1000.f, 240.f};
        d.anchoredPosition = {40.f, 60.f};
        GameObject* labelObject = world.CreateGameObject("label", canvas);
        labelObject->AddComponent<engine::RectTransform>(d);
        label = labelObject->AddComponent<engine::Text>();
        label->SetText("Money 100");
        label->fontSize = 120;
        label->color = Color{0.1f, 0.2f, 0.6f, 1.f};
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    }
    void TearDown() override
    {
        KeepGraphicsDriverLoaded();
        if (render)
            world.RemoveSystem(render.get());
        render.reset();
        renderer.reset();
        window.reset();
    }
    engine::Image* Box(GameObject* parent, const char* name, float x, float y, float w, float h, Color c)
    {
        RectDef d;
        d.anchorMin = d.anchorMax = {0.f, 0.f};
        d.pivot = {0.f, 0.f};
        d.sizeDelta = {w, h};
        d.anchoredPosition = {x, y};
        GameObject* o = world.CreateGameObject(name, parent);
        o->AddComponent<engine::RectTransform>(d);
        auto* img = o->AddComponent<engine::Image>();
        img->color = c;
        return img;
    }
    void Frame()
    {
        world.Frame(1.0 / 60.0);
        window->Present();
    }
    engine::PixelBuffer Picture()
    {
        engine::PixelBuffer px;
        EXPECT_TRUE(renderer->ReadPixels(px));
        return px;
    }
    // The same frame drawn with the UI directly, read back; the layer is switched on again after.
    engine::PixelBuffer DirectPicture()
    {
        renderer->SetUiLayerEnabled(false);
        Frame();
        engine::PixelBuffer px = Picture();
        renderer->SetUiLayerEnabled(true);
        return px;
    }
    // The largest difference of any channel between two pictures of the same size, and how many pixels differ
    // by more than a rounding step.
    static std::pair<int, int> Difference(const engine::PixelBuffer& a, const engine::PixelBuffer& b, int x0 = 0,
                                          int y0 = 0, int x1 = 1 << 20, int y1 = 1 << 20)
    {
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        int worst = 0, off = 0;
        for (size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); i += 4)
        {
            const int x = static_cast<int>(i / 4) % a.width, y = static_cast<int>(i / 4) / a.width;
            if (x < x0 || x >= x1 || y < y0 || y >= y1)
                continue;
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
            worst = std::max(worst, d);
            off += d > 2;
        }
        return {worst, off};
    }

    OwnXServer server;
    engine::World world;
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlRenderer2D> renderer;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Camera* camera = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(SdlWindowLayerTest, LayeredUiLooksLikeTheUiDrawnDirectly)
{
    for (int i = 0; i < 3; ++i)
        Frame();
    const uint64_t fromLayer = renderer->uiLayerFrames();
    Frame();
    EXPECT_EQ(renderer->uiLayerFrames(), fromLayer + 1) << "a still UI comes from the layer";
    const engine::PixelBuffer layered = Picture();
    const engine::PixelBuffer direct = DirectPicture();
    ASSERT_EQ(layered.width, 270);
    auto [worst, off] = Difference(layered, direct);
    // Premultiplied blending of the layer gives the direct result up to 8-bit rounding.
    EXPECT_LE(worst, 3);
    EXPECT_EQ(off, 0);
}

TEST_F(SdlWindowLayerTest, AChangingLabelIsDrawnOverTheLayerWithoutRedrawingIt)
{
    for (int i = 0; i < 3; ++i)
        Frame();
    const uint64_t redraws = renderer->uiLayerRedraws(), fromLayer = renderer->uiLayerFrames();
    for (int i = 0; i < 20; ++i)
    {
        label->SetText("Money " + std::to_string(101 + i));
        Frame();
    }
    // The first change takes the label out of the layer (one redraw); the next ones cost none, and the rest of
    // the UI keeps coming from the layer.
    EXPECT_LE(renderer->uiLayerRedraws(), redraws + 1);
    EXPECT_GE(renderer->uiLayerFrames(), fromLayer + 19);
    const engine::PixelBuffer layered = Picture();
    auto [worst, off] = Difference(layered, DirectPicture());
    EXPECT_LE(worst, 3) << "the label shows its last text";
    EXPECT_EQ(off, 0);
}

TEST_F(SdlWindowLayerTest, UiThatMovesUnderOtherUiEveryFrameIsDrawnDirectly)
{
    // The bar lies under the label (drawn after it), so it cannot be drawn over the layer on its own: each move
    // changes the layer, and a layer that changes on most frames gives way to drawing the UI directly.
    auto* bar = world.Find("Canvas/bar")->GetComponent<engine::RectTransform>();
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 3; ++i)
        Frame();
    const uint64_t fromLayer = renderer->uiLayerFrames();
    const uint64_t redraws = renderer->uiLayerRedraws();
    for (int i = 0; i < 16; ++i)
    {
        bar->SetAnchoredPosition({0.f, 4.f * static_cast<float>(i + 1)});
        Frame();
    }
    EXPECT_LE(renderer->uiLayerRedraws() - redraws, 3u) << "not drawn again on every frame";
    EXPECT_LE(renderer->uiLayerFrames() - fromLayer, 3u) << "the moving UI is drawn directly";
    auto [worst, off] = Difference(Picture(), DirectPicture());
    EXPECT_LE(worst, 3);
    EXPECT_EQ(off, 0);
    // Once it holds still again, the layer takes over.
    for (int i = 0; i < 10; ++i)
        Frame();
    const uint64_t still = renderer->uiLayerFrames();
    Frame();
    EXPECT_EQ(renderer->uiLayerFrames(), still + 1);
}

TEST_F(SdlWindowLayerTest, WorldLabelsFromTheAtlasLookLikeLabelsDrawnGlyphByGlyph)
{
    // Rows from the top of the picture: labels at y = 2 (row 140), y = 0.5 (row 215) and a turned one at -1.
    auto label = [&](const char* text, float y, float alpha, float degrees) {
        GameObject* o = world.CreateGameObject("label");
        o->transform().SetPosition({0.f, y, 0.f});
        o->transform().SetRotation(degrees);
        auto* t = o->AddComponent<engine::WorldText>();
        t->SetText(text);
        t->fontSize = 0.5f;
        t->color = Color{1.f, 1.f, 0.8f, alpha};
        t->bold = true;
        return t;
    };
    engine::WorldText* changing = label("760496", 2.f, 1.f, 0.f);
    label("12.5K", 0.5f, 0.5f, 0.f);
    label("999", -1.f, 1.f, 30.f);
    auto compare = [&] {
        const engine::PixelBuffer cached = Picture();
        renderer->SetLabelAtlasEnabled(false);
        Frame();
        const engine::PixelBuffer direct = Picture();
        renderer->SetLabelAtlasEnabled(true);
        // The upright labels are the same pixels; the turned one is resampled, so only its ink is compared.
        auto [worst, off] = Difference(cached, direct, 0, 100, 270, 240);
        EXPECT_LE(worst, 3);
        EXPECT_EQ(off, 0);
        auto ink = [](const engine::PixelBuffer& p) {
            int n = 0;
            for (int y = 260; y < 330; ++y)
                for (int x = 60; x < 210; ++x)
                    n += p.rgba[(static_cast<size_t>(y) * p.width + x) * 4] > 150;
            return n;
        };
        EXPECT_GT(ink(direct), 40);
        EXPECT_NEAR(ink(cached), ink(direct), ink(direct) * 0.3);
    };
    for (int i = 0; i < 3; ++i)
        Frame();
    compare();
    const uint64_t textures = renderer->texturesCreated();
    for (int i = 0; i < 10; ++i)
    {
        changing->SetText(std::to_string(760495 - i * 37));
        Frame();
    }
    EXPECT_EQ(renderer->texturesCreated(), textures) << "labels changing make no textures";
    compare();
}

TEST_F(SdlWindowLayerTest, LabelsTheAtlasCannotHoldAreDrawnDirectlyWithoutRedrawingTheAtlas)
{
    // An emoji keeps its colours; a label wider than the whole atlas cannot go in. Both are drawn glyph by glyph,
    // and the atlas is not drawn again for them on every frame.
    auto label = [&](const char* text, float y, float size) {
        GameObject* o = world.CreateGameObject("label");
        o->transform().SetPosition({0.f, y, 0.f});
        auto* t = o->AddComponent<engine::WorldText>();
        t->SetText(text);
        t->fontSize = size;
        return t;
    };
    label("760496", -2.f, 0.5f);         // an ordinary label, kept in the atlas throughout
    label("\xF0\x9F\x92\xB0", 2.f, 1.f); // the money bag
    label("999999999999999999999999999999", 0.f, 2.f);
    for (int i = 0; i < 3; ++i)
        Frame();
    const uint64_t draws = renderer->labelAtlasDraws();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(renderer->labelAtlasDraws(), draws);
    const engine::PixelBuffer cached = Picture();
    renderer->SetLabelAtlasEnabled(false);
    Frame();
    const engine::PixelBuffer direct = Picture();
    auto [worst, off] = Difference(cached, direct);
    EXPECT_LE(worst, 3);
    EXPECT_EQ(off, 0);
    // The emoji shows in colour (its bag is brown/yellow, not the white of the text colour).
    int coloured = 0;
    for (int y = 120; y < 160; ++y)
        for (int x = 110; x < 160; ++x)
        {
            const uint8_t* p = cached.rgba.data() + (static_cast<size_t>(y) * cached.width + x) * 4;
            coloured += p[0] > 150 && p[2] < 100;
        }
    EXPECT_GT(coloured, 20);
}

TEST_F(SdlWindowLayerTest, FramesHandedToTheDriverInPartsLookLikeFramesDrawnDirectly)
{
    // Bricks with labels under the UI, some labels changing on every frame, the frame handed to the driver every
    // few triangles: every frame must look as it does drawn directly and submitted at the present only.
    engine::Sprite tile = engine::SpriteFactory::Make({"test_tile", 32, 32, 100.f}, [](engine::PixelCanvas& c) {
        c.FillRoundedRect(0.f, 0.f, 32.f, 32.f, 6.f, Color{1.f, 0.55f, 0.35f, 1.f});
    });
    std::vector<engine::WorldText*> labels;
    for (int i = 0; i < 45; ++i)
    {
        GameObject* o = world.CreateGameObject("brick");
        o->transform().SetPosition(
            {-2.4f + 0.6f * static_cast<float>(i % 9), -2.f + 0.6f * static_cast<float>(i / 9), 0.f});
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->sprite = tile;
        s->size = {0.55f, 0.55f};
        auto* t = world.CreateGameObject("label", o)->AddComponent<engine::WorldText>();
        t->SetText(std::to_string(100 + i));
        t->fontSize = 0.25f;
        t->color = Color::black();
        t->sortingOrder = 1;
        labels.push_back(t);
    }
    renderer->painter().SetSubmitEvery(12);
    for (int f = 0; f < 8; ++f)
    {
        labels[static_cast<size_t>(f * 7) % labels.size()]->SetText(std::to_string(900 + f));
        labels[static_cast<size_t>(f * 11 + 3) % labels.size()]->SetText(std::to_string(700 - f));
        Frame();
        Frame(); // the changed labels go into the atlas after their first frame
        const engine::PixelBuffer parts = Picture();
        renderer->painter().SetSubmitEvery(0);
        renderer->SetUiLayerEnabled(false);
        renderer->SetLabelAtlasEnabled(false);
        renderer->SetWorldLayerEnabled(false);
        Frame();
        const engine::PixelBuffer direct = Picture();
        renderer->painter().SetSubmitEvery(12);
        renderer->SetUiLayerEnabled(true);
        renderer->SetLabelAtlasEnabled(true);
        renderer->SetWorldLayerEnabled(true);
        auto [worst, off] = Difference(parts, direct);
        EXPECT_LE(worst, 3) << "frame " << f;
        EXPECT_EQ(off, 0) << "frame " << f;
    }
}

TEST_F(SdlWindowLayerTest, StillWorldItemsFromTheWorldLayerLookLikeTheWorldDrawnDirectly)
{
    // The six squares hold still; a ball flies over them and a label on one square counts down (on every other
    // frame: a label changing on every frame would count as moving and be drawn directly). What changes
    // from frame to frame (the label, a square's tint, a square taken away, a square moved once) is drawn into
    // the layer again in pieces, and every frame must look as it does with the whole world drawn directly.
    std::vector<GameObject*> squares;
    for (GameObject* o : world.roots())
        if (o->name == "square")
            squares.push_back(o);
    ASSERT_EQ(squares.size(), 6u);
    auto* count = world.CreateGameObject("label", squares[2])->AddComponent<engine::WorldText>();
    count->SetText("760496");
    count->fontSize = 0.4f;
    count->color = Color::black();
    count->sortingOrder = 1;
    GameObject* ball = world.CreateGameObject("ball");
    auto* face = ball->AddComponent<engine::SpriteRenderer>();
    face->size = {0.5f, 0.5f};
    face->color = Color{1.f, 1.f, 1.f, 0.8f};
    face->sortingOrder = 2;
    auto check = [&](int f) {
        const engine::PixelBuffer layered = Picture();
        renderer->SetWorldLayerEnabled(false);
        Frame();
        const engine::PixelBuffer direct = Picture();
        renderer->SetWorldLayerEnabled(true);
        auto [worst, off] = Difference(layered, direct);
        EXPECT_EQ(worst, 0) << "frame " << f;
        EXPECT_EQ(off, 0) << "frame " << f;
    };
    auto step = [&](int f) {
        ball->transform().SetPosition({-2.f + 0.3f * static_cast<float>(f), 0.2f * static_cast<float>(f), 0.f});
        Frame();
    };
    for (int f = 0; f < 6; ++f)
        step(f);
    EXPECT_EQ(renderer->worldLayerHeld(), 7u) << "the squares and the label; not the ball";
    check(0);
    uint64_t atlasDraws = 0; // in the frames drawn through the layer
    for (int f = 6; f < 22; ++f)
    {
        if (f % 2 == 0)
            count->SetText(f == 18 ? "12345678901" : std::to_string(760496 - f * 1234));
        if (f == 17 || f == 19) // hidden, given a longer text while hidden, shown again
            count->color = Color::black().WithAlpha(f == 17 ? 0.f : 1.f);
        if (f == 9)
            squares[4]->GetComponent<engine::SpriteRenderer>()->color = Color{0.9f, 0.1f, 0.1f, 1.f};
        if (f == 12)
        {
            squares[1]->SetActive(false);
            camera->backgroundColor = Color::FromRGBA(0x30, 0x10, 0x20); // shows between the squares
        }
        if (f == 15)
            squares[3]->transform().SetPosition({-1.f, -1.f, 0.f}); // now under square 0's neighbours
        const uint64_t pieces = renderer->worldLayerPieces(), draws = renderer->labelAtlasDraws();
        step(f);
        atlasDraws += renderer->labelAtlasDraws() - draws;
        EXPECT_LE(renderer->worldLayerPieces() - pieces, 3u) << "drawn again in pieces, frame " << f;
        if (f % 3 == 0 || f == 19)
            check(f);
    }
    EXPECT_EQ(atlasDraws, 0u) << "a label in the world layer needs no atlas";
    for (int f = 22; f < 27; ++f)
        step(f);
    EXPECT_EQ(renderer->worldLayerHeld(), 6u) << "five squares and the label; the ball flies on";
    check(27);
}

TEST_F(SdlWindowLayerTest, ThePresentedFrameCanStillBeRead)
{
    Frame();
    const engine::PixelBuffer px = Picture();
    ASSERT_EQ(px.width, 270);
    ASSERT_EQ(px.height, 480);
    // The bar at the bottom (rows from the top in the buffer) and the camera's background above the field.
    const uint8_t* bar = px.rgba.data() + (static_cast<size_t>(475) * 270 + 135) * 4;
    EXPECT_GT(bar[0], 200);
    EXPECT_GT(bar[2], 200);
    const uint8_t* sky = px.rgba.data() + (static_cast<size_t>(5) * 270 + 5) * 4;
    EXPECT_EQ(sky[0], 0x10);
    EXPECT_EQ(sky[1], 0x20);
    EXPECT_EQ(sky[2], 0x30);
}

} // namespace
