/*
 * Builds one scene of balls, bricks and UI in a World and either plays it in a window or times its
 * frames. Playing and timing share the scene builder but set up their own window, renderer, world
 * and systems. Those are made in that order and torn down in reverse, since the renderer is
 * created from the window and the render system holds the renderer. Played frames go through the
 * window's loop and a per-frame callback; timed ones are stepped by hand with a fixed time step.
 */
#include "examples/sdl_demo/SdlDemo.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/sdl/SdlRenderer2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "examples/sdl_demo/DemoBouncer.h"
#include "examples/sdl_demo/DemoBrick.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine
{

namespace
{
// Field of the demo in world units (the camera shows 10.8 × 19.2).
constexpr float kLeft = -5.2f, kRight = 5.2f, kBottom = -7.f, kTop = 7.5f;

// Paired by index with kBallNames: entry k colours both the disc registered under that name and
// the trail of the balls using it, so the two arrays must keep the same length and order.
const Color kBallColors[] = {Color::FromRGBA(90, 170, 255), Color::FromRGBA(255, 120, 210),
                             Color::FromRGBA(255, 210, 80), Color::FromRGBA(120, 230, 140),
                             Color::FromRGBA(255, 140, 70), Color::FromRGBA(170, 120, 255)};
const Color kBrickColors[] = {Color::FromRGBA(236, 96, 104), Color::FromRGBA(240, 160, 80),
                              Color::FromRGBA(232, 208, 92), Color::FromRGBA(96, 196, 150),
                              Color::FromRGBA(96, 150, 230)};
const char* const kBallNames[] = {"ball_BASIC",   "ball_PLASMA", "ball_SNIPER",
                                  "ball_SCATTER", "ball_CANNON", "ball_POISON"};

// Adds only the rectangle; callers put the Image, Text or Button on the returned object, which the
// world owns.
GameObject* UIBox(World& w, const char* name, GameObject* parent, const RectDef& def)
{
    GameObject* o = w.CreateGameObject(name, parent);
    o->AddComponent<RectTransform>(def);
    return o;
}

// Anchor and pivot both sit at the top centre, so y is the offset of the box's top edge and
// negative goes down. The title at -40 with height 130 ends at -170, where the money row starts.
RectDef TopAnchored(float y, float width, float height)
{
    RectDef d;
    d.anchorMin = d.anchorMax = {0.5f, 1.f};
    d.pivot = {0.5f, 1.f};
    d.sizeDelta = {width, height};
    d.anchoredPosition = {0.f, y};
    return d;
}
} // namespace

void SdlDemo::BuildScene(World& world, const SdlDemoDef& def)
{
    // Everything down to EndLoad is built inside this one load, so a return added in between would
    // leave it open.
    world.BeginLoad();
    GameObject* camObj = world.CreateGameObject("Main Camera");
    camObj->transform().SetPosition({0.f, 0.f, -10.f});
    Camera* cam = camObj->AddComponent<Camera>();
    // Half the visible height: 9.6 gives the 19.2 units the field constants are laid out for.
    cam->orthographicSize = 9.6f;
    cam->backgroundColor = Color::FromRGBA(18, 20, 34);

    // Must run before the balls are made, because they look their disc up by name.
    for (int k = 0; k < 6; ++k)
        SpriteFactory::Disc(kBallNames[k], 64, kBallColors[k], true, 128.f);
    Sprite tile = SpriteFactory::RoundedTile("brick", 96, 64, 12.f, Color::white(), 100.f);
    Sprite panel = SpriteFactory::RoundedTile("ui_panel", 96, 96, 28.f, Color::white(), 100.f);

    const int bricks = std::clamp(def.bricks, 0, 60);
    for (int i = 0; i < bricks; ++i)
    {
        // Six to a row, filled left to right and downwards. Brick 13 is column 1, row 2, at x =
        // -4.3 + 1.72 = -2.58 and y = 5.7 - 2.24 = 3.46. The steps exceed the 1.6 by 1.0 brick
        // size by 0.12, which is the gap. The tenth and last possible row lies at y = -4.38.
        int col = i % 6, row = i / 6;
        GameObject* b = world.CreateGameObject("brick" + std::to_string(i));
        b->transform().SetPosition({-4.3f + col * 1.72f, 5.7f - row * 1.12f, 0.f});
        auto* sr = b->AddComponent<SpriteRenderer>();
        sr->sprite = tile;
        sr->size = {1.6f, 1.0f};
        sr->color = kBrickColors[row % 5];
        GameObject* l = world.CreateGameObject("label", b);
        auto* label = l->AddComponent<WorldText>();
        label->fontSize = 0.42f;
        label->sortingOrder = 2;
        label->bold = true;
        auto* brick = b->AddComponent<DemoBrick>();
        brick->label = label;
        // Different starting values keep the labels from all showing the same text. Brick 13
        // starts at 900 + 2743 = 3643.
        brick->hp = 900.0 + 211.0 * i;
    }

    // Each ball takes its draws in a fixed order: x, y, angle, speed. A braced list is evaluated
    // left to right, so x precedes y. An extra draw here would shift the values of everything
    // after it.
    Random& rnd = world.random();
    for (int i = 0; i < def.balls; ++i)
    {
        GameObject* ball = world.CreateGameObject("ball" + std::to_string(i));
        ball->transform().SetPosition({rnd.Range(kLeft + 1.f, kRight - 1.f), rnd.Range(kBottom + 1.f, 0.f), 0.f});
        auto* sr = ball->AddComponent<SpriteRenderer>();
        sr->sprite = SpriteFactory::Find(kBallNames[i % 6]);
        // Twice DemoBouncer's default radius of 0.25, so the ball turns when its rim, not its
        // centre, meets the edge. Change both together.
        sr->size = {0.5f, 0.5f};
        sr->sortingOrder = 5;
        auto* trail = ball->AddComponent<TrailRenderer>();
        trail->startWidth = 0.35f;
        trail->time = 0.25f;
        trail->startColor = kBallColors[i % 6].WithAlpha(0.6f);
        trail->endColor = kBallColors[i % 6].WithAlpha(0.f);
        trail->sortingOrder = 4;
        auto* bouncer = ball->AddComponent<DemoBouncer>();
        bouncer->bounds = Rect{kLeft, kBottom, kRight - kLeft, kTop - kBottom};
        // Drawing direction and speed separately keeps the speed within 3 to 7 whatever the
        // direction.
        float angle = rnd.Range(0.f, 2.f * Mathf::PI);
        float speed = rnd.Range(3.f, 7.f);
        bouncer->velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    }

    GameObject* canvasObj = world.CreateGameObject("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvasObj->AddComponent<Canvas>();

    GameObject* title = UIBox(world, "title", canvasObj, TopAnchored(-40.f, 1000.f, 130.f));
    auto* titleText = title->AddComponent<Text>("Tessar \xe9\x87\x91\xe5\xb8\x81 \xf0\x9f\x92\xb0");
    titleText->fontSize = 96;
    titleText->fontStyle = FontStyle::Bold;
    titleText->alignment = TextAnchor::MiddleCenter;

    GameObject* money = UIBox(world, "money", canvasObj, TopAnchored(-170.f, 1000.f, 80.f));
    auto* moneyText = money->AddComponent<Text>("Clicks <color=#FFD75A><size=64>0</size></color>");
    moneyText->fontSize = 52;
    moneyText->alignment = TextAnchor::MiddleCenter;

    GameObject* barBack = UIBox(world, "barBack", canvasObj, TopAnchored(-270.f, 800.f, 36.f));
    auto* back = barBack->AddComponent<Image>();
    back->color = Color::FromRGBA(50, 54, 80);
    // Anchors on the parent's opposite corners with zero offsets make the fill cover the whole
    // bar.
    GameObject* barFill =
        UIBox(world, "barFill", barBack, RectDef{{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {}});
    auto* fill = barFill->AddComponent<Image>();
    fill->color = Color::FromRGBA(110, 220, 130);
    fill->type = ImageType::Filled;
    fill->SetFillAmount(0.35f);

    RectDef bd;
    bd.anchorMin = bd.anchorMax = {0.5f, 0.f};
    bd.pivot = {0.5f, 0.f};
    bd.sizeDelta = {560.f, 150.f};
    bd.anchoredPosition = {0.f, 90.f};
    GameObject* button = UIBox(world, "upgradesBtn", canvasObj, bd);
    auto* bimg = button->AddComponent<Image>();
    bimg->sprite = panel;
    bimg->type = ImageType::Sliced;
    bimg->color = Color::FromRGBA(70, 130, 240);
    auto* btn = button->AddComponent<Button>();
    GameObject* label = UIBox(world, "label", button, RectDef{{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {}});
    auto* btnText = label->AddComponent<Text>("Upgrade \xe5\x8d\x87\xe7\xba\xa7");
    btnText->fontSize = 60;
    btnText->alignment = TextAnchor::MiddleCenter;
    btnText->raycastTarget = false;

    // The count must outlive this function, so the listener shares ownership of it. The text and
    // image are captured as plain pointers and must exist for as long as the button can be
    // clicked.
    auto clicks = std::make_shared<int>(0);
    btn->onClick.AddListener([clicks, moneyText, fill] {
        ++*clicks;
        moneyText->SetText(fmt::format("Clicks <color=#FFD75A><size=64>{}</size></color>", *clicks));
        // Starting from 0.35, the seventh click reaches 1.05 and wraps to about 0.05. The divisor
        // is slightly above 1 so that a full bar stays full instead of becoming empty.
        fill->SetFillAmount(std::fmod(fill->fillAmount() + 0.1f, 1.0001f));
    });
    world.EndLoad();
}

int SdlDemo::Run(const SdlDemoDef& def)
{
    std::string why;
    auto window = SdlWindow::Open(def.window, why);
    if (!window)
    {
        Log::Error("demo: {}", why);
        return 1;
    }
    auto renderer = SdlRenderer2D::Create(*window, why);
    if (!renderer)
    {
        Log::Error("demo: {}", why);
        return 1;
    }
    int status = 0;
    {
        World world;
        world.targetFrameRate = def.targetFrameRate;
        RenderSystem render(world, renderer.get());
        UISystem ui(world);
        ui.releaseEndsHover = false; // a mouse
        world.AddSystem(&render);
        world.AddSystem(&ui);
        window->RefreshViewport(world);
        BuildScene(world, def);
        // frame counts from 0, so screenshotFrame 30 matches frame 29, and frames 30 stops after
        // that same frame. The screenshot comes before the stop test, so the last frame can still
        // be saved. A failed save changes the exit code but lets the run go on.
        window->Run(world, [&](uint64_t frame) {
            if (!def.screenshotPath.empty() && static_cast<int>(frame) + 1 == def.screenshotFrame)
            {
                std::string err;
                if (renderer->SavePng(def.screenshotPath, &err))
                    Log::Info("demo: screenshot {}", def.screenshotPath);
                else
                {
                    Log::Error("demo: {}", err);
                    status = 1;
                }
            }
            return def.frames <= 0 || static_cast<int>(frame) + 1 < def.frames;
        });
        // The systems are locals that die before world does, so they are taken out first and it
        // keeps no pointers to them.
        world.RemoveSystem(&ui);
        world.RemoveSystem(&render);
    }
    renderer.reset();
    return status;
}

// Returns false with error filled by the failing Open or Create, and out untouched. On success
// every field of out is written.
bool SdlDemo::Measure(const SdlDemoDef& def, int frames, SdlDemoStats& out, std::string& error)
{
    // Frames drawn as fast as they go: no present waits for the display.
    SdlWindowDef unpaced = def.window;
    unpaced.vsync = false;
    auto window = SdlWindow::Open(unpaced, error);
    if (!window)
        return false;
    auto renderer = SdlRenderer2D::Create(*window, error);
    if (!renderer)
        return false;
    {
        World world;
        RenderSystem render(world, renderer.get());
        world.AddSystem(&render);
        window->RefreshViewport(world);
        BuildScene(world, def);
        // Warm up: every sprite uploaded and every digit of the labels seen.
        for (int i = 0; i < 60; ++i)
        {
            world.Frame(1.0 / 300.0);
            window->Present();
        }
        // A running total, taken after the warm-up so that only textures made during the timed
        // frames count: 3 new ones over 300 frames give 0.01.
        const uint64_t textures = renderer->texturesCreated();
        double drawing = 0.0;
        for (int i = 0; i < frames; ++i)
        {
            auto t0 = std::chrono::steady_clock::now();
            world.Frame(1.0 / 300.0);
            // Present included: an accelerated renderer only queues commands until then.
            window->Present();
            drawing += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        out.frames = frames;
        out.msPerFrame = frames > 0 ? drawing / frames : 0.0;
        out.texturesPerWarmFrame =
            frames > 0 ? static_cast<double>(renderer->texturesCreated() - textures) / frames : 0.0;
        out.drawCallsPerFrame = renderer->drawCalls();
        // Repeats the clamp in BuildScene so the counts match what was built; a new brick limit
        // has to be changed in all these places.
        out.sprites = def.balls + std::clamp(def.bricks, 0, 60);
        out.labels = std::clamp(def.bricks, 0, 60);
        world.RemoveSystem(&render);
    }
    renderer.reset();
    return true;
}

} // namespace engine
