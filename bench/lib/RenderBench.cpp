/*
 * Measures what one frame of a crowded game scene costs to draw. A session is turned into a fixed
 * heavy load, then a loop advances the game untimed and times only the draw that follows. All
 * variants share one window, renderer and world and differ only in switches set before each frame,
 * so their times can be compared. The load has to be topped up after every game step, because play
 * wears it down between draws.
 */
#include "bench/lib/RenderBench.h"

#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/sdl/SdlRenderer2D.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlayManager.h"
#include "game/Misc/FieldEffects.h"
#include "game/Scene/GameSession.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime> // clock_gettime(CLOCK_THREAD_CPUTIME_ID): the drawing thread's own CPU time
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace
{

constexpr int kBoughtBalls = 160;
constexpr int kExtraBallsPerScatter = 9;
constexpr int kLateLevel = 4321; // a normal level (not a tenth): about 760 000 hit points a brick
constexpr int kWarmUpFrames = 120;
constexpr double kFrameSeconds = 1.0 / 300.0; // the game scene's frame rate
constexpr int kBurstEveryFrames = 4;

// Balls are dealt to the kinds in turn. 160 over 6 kinds leaves a remainder of 4, so the first
// four kinds, SCATTER included, are asked for 27 times and the last two 26 times.
constexpr BallType kKinds[] = {BallType::BASIC,   BallType::PLASMA, BallType::SNIPER,
                               BallType::SCATTER, BallType::CANNON, BallType::POISON};

// A variable that is set but empty counts as unset, and SDL's "dummy" driver counts as no display.
// A true result only means that a window is worth trying: opening it can still fail, and
// RunRenderBench then falls back to offscreen.
bool DisplayNamed()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && *driver && std::string_view(driver) != "dummy";
}

bool TrailShown(const BaseBall* ball)
{
    return ball->trail != nullptr && ball->trail->isActiveAndEnabled();
}

// CPU time of the process (every thread) or of the calling thread, microseconds.
double CpuMicroseconds(clockid_t clock)
{
    // Zeroed first, so a clock that cannot be read gives 0 rather than garbage. A reading of 2 s
    // and 500 000 ns becomes 2 000 500.
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

} // namespace

// Does nothing until the manager and its top wall exist, so it can be called at any point of a
// session. A ball already at its number is left alone, which makes repeated calls harmless.
void TopUpExtraBalls()
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    if (gpm == nullptr || gpm->wallTop == nullptr)
        return;
    // One made-up contact serves every ball; only its gameObject is filled in, naming the top wall
    // as the thing that was hit.
    engine::Collision2D wallContact;
    wallContact.gameObject = gpm->wallTop;
    for (BaseBall* ball : gpm->ballList)
    {
        const TempBallData* data = ball->tempBallData;
        if (data == nullptr || data->ballType != BallType::SCATTER)
            continue;
        // Each wall contact releases one extra ball while the scatter ball has fewer than its number; stop as well
        // when a contact releases none (an empty pool).
        for (size_t before = SIZE_MAX;
             ball->extraBallList.size() < static_cast<size_t>(data->extraBall) && ball->extraBallList.size() != before;)
        {
            // Remembers the count so the loop can tell whether the contact added anything. With a
            // target of 9 and 7 extras, two contacts give 8 and 9 and the loop ends; if the second
            // releases none, the count stays 8, equals `before`, and the loop ends there. SIZE_MAX
            // lets the first round through.
            before = ball->extraBallList.size();
            ball->OnCollisionEnter2D(wallContact);
        }
    }
}

// The order matters: the session must have run for a moment before the managers are looked up, the
// level is set before its bricks are rebuilt, and the counts are taken last, once the balls and
// extras are out.
RenderBenchLoad BuildLateGameLoad(game::GameSession& session)
{
    RenderBenchLoad load;
    engine::World& world = session.world();
    if (!session.started())
        session.Start();
    // The main panel builds the field 0.1 s after its start.
    world.Advance(0.5, 60.f);
    // Without both managers there is no field to fill, and the caller gets a load whose counts are
    // all 0.
    if (!DataManager::HasInstance() || !GamePlayManager::HasInstance())
        return load;
    DataManager* dm = DataManager::Instance();
    GamePlayManager* gpm = GamePlayManager::Instance();

    dm->UpdateShowTrail(true);
    dm->UpdateCurLevel(kLateLevel);
    gpm->UpdateLevelBricks();
    // Raised before any ball is bought. TopUpExtraBalls later reads its target from the extraBall
    // of each ball's own data.
    if (TempBallData* scatter = dm->GetTempBallData(BallType::SCATTER))
        scatter->extraBall = kExtraBallsPerScatter;
    for (int i = 0; i < kBoughtBalls; ++i)
        gpm->AddBall(dm->GetTempBallData(kKinds[static_cast<size_t>(i) % std::size(kKinds)]), false);
    gpm->UpdateBallTrail();

    // Let the balls spread over the field and grow their trails, then give the scatter balls their extras and let
    // those spread too.
    world.Advance(1.0, 60.f);
    TopUpExtraBalls();
    world.Advance(0.05, 60.f);
    TopUpExtraBalls();

    // The level is read back from the data manager, so the report shows the level in force and not
    // merely the one asked for.
    load.level = dm->curLevel;
    load.balls = static_cast<int>(gpm->ballList.size());
    for (const BaseBall* ball : gpm->ballList)
    {
        load.extraBalls += static_cast<int>(ball->extraBallList.size());
        // Adds 1 or 0. Extra balls are counted here as well, so `trails` can be larger than
        // `balls`.
        load.trails += TrailShown(ball);
        for (const BaseBall* extra : ball->extraBallList)
            load.trails += TrailShown(extra);
    }
    for (const Brick* brick : gpm->bricksList)
        load.bricks += brick->gameObject()->activeInHierarchy();
    return load;
}

void RunRenderBench(std::ostream& out, int frames, RenderBenchTarget target, const std::string& pngPath)
{
    // At least one frame per variant, which also keeps the later divisions by `measured` from
    // dividing by zero.
    frames = std::max(1, frames);
    // Stands as the reason when no window is even tried; otherwise it is handed to SdlWindow::Open
    // to receive the cause of a failure.
    std::string why = "offscreen asked for";
    engine::SdlWindowDef def;
    // The cost of a frame, not the display's rate: presents must not wait for its refresh.
    def.vsync = false;
    std::unique_ptr<engine::SdlWindow> window;
    if (target == RenderBenchTarget::Window || (target == RenderBenchTarget::Auto && DisplayNamed()))
        window = engine::SdlWindow::Open(def, why);
    // Reached both when offscreen was chosen and when a window failed to open. The same definition
    // is reused, so vsync stays off. Both reasons are kept apart so the message can give each.
    if (!window)
    {
        def.offscreen = true;
        std::string offscreenWhy;
        window = engine::SdlWindow::Open(def, offscreenWhy);
        if (!window)
        {
            out << "render bench: no window (" << why << ") and no offscreen renderer (" << offscreenWhy << ")\n";
            return;
        }
    }
    {
        game::SessionDef sd; // in-memory save, fixed clock and seed: the same load every run
        game::GameSession session(std::move(sd));
        engine::World& world = session.world();
        std::unique_ptr<engine::SdlRenderer2D> renderer = engine::SdlRenderer2D::Create(*window, why);
        if (!renderer)
        {
            out << "render bench: " << why << "\n";
            return;
        }
        // The world gets the window's viewport before the load is built, so what the load creates
        // starts out with the right screen size.
        window->RefreshViewport(world);
        const RenderBenchLoad load = BuildLateGameLoad(session);

        // The bricks of this late level hardly break: bursts are set off by hand, one every few frames over the
        // bricks in turn (visual only, the bricks stay), so the pieces' pool is always busy.
        FieldEffects* fx = Find<FieldEffects>();
        size_t burstBrick = 0;
        int frameNo = 0;
        // The frame counter is the last test, so it advances only while there are effects and
        // bricks; every fourth such frame sets off a burst. Steps of 7 through 100 bricks go 7, 14
        // ... 98, 5, and reach each brick once in 100 bursts, because 7 and 100 share no factor.
        // An inactive brick uses up its turn without a burst.
        auto burst = [&] {
            GamePlayManager* gpm = Find<GamePlayManager>();
            if (fx == nullptr || gpm == nullptr || gpm->bricksList.empty() || ++frameNo % kBurstEveryFrames != 0)
                return;
            burstBrick = (burstBrick + 7) % gpm->bricksList.size();
            if (const Brick* b = gpm->bricksList[burstBrick]; b->gameObject()->activeInHierarchy())
                fx->Burst(*b);
        };
        // No render system in the world: the game step runs untimed and the bench draws by hand.
        auto step = [&] {
            window->PumpEvents(world);
            world.Frame(kFrameSeconds);
            TopUpExtraBalls();
            burst();
        };
        // The present is part of the timed work, since a driver may put off much of the drawing
        // until then.
        auto draw = [&] {
            renderer->BeginFrame();
            renderer->DrawScene(world);
            renderer->EndFrame();
            window->Present();
        };
        for (int i = 0; i < kWarmUpFrames; ++i)
        {
            step();
            draw();
        }

        // The game's way of drawing and, to compare, the same frames with one of its savings switched off, in
        // alternating blocks so that every variant sees the same load on the machine.
        struct Variant
        {
            const char* name;
            bool layer, labels, submit, world, shrink, effects = true;
            int frames = 0;
            double wallUs = 0.0, threadUs = 0.0, processUs = 0.0;
            double frameUs() const { return frames ? wallUs / frames : 0.0; }
        };
        // Position matters: the first row is the baseline for every ratio and the last is read as
        // the run without effects. New rows belong between them.
        Variant variants[] = {{"game", true, true, true, true, true},
                              {"ui_drawn_directly", false, true, true, true, true},
                              {"labels_drawn_directly", true, false, true, true, true},
                              {"submitted_at_present_only", true, true, false, true, true},
                              {"world_drawn_directly", true, true, true, false, true},
                              {"sprites_from_full_pictures", true, true, true, true, false},
                              {"effects_off", true, true, true, true, true, false}};
        // Variants change every 25 frames: 0 to 24 are the first row's, 25 to 49 the second's, and
        // with 7 rows frame 175 returns to the first. The shares are exactly equal when `frames`
        // is a multiple of 25.
        constexpr int kBlock = 25;
        // These counters run on from the renderer's creation, so their values after the warm-up
        // are subtracted at the end.
        const uint64_t texturesBefore = renderer->texturesCreated();
        const uint64_t layerRedraws0 = renderer->uiLayerRedraws(), labelDraws0 = renderer->labelAtlasDraws();
        const uint64_t worldPieces0 = renderer->worldLayerPieces();
        size_t worldHeld = 0;
        double flashes = 0.0, pieces = 0.0; // showing in the game's frames, summed
        int drawCalls = 0, triangles = 0;
        for (int i = 0; i < frames * static_cast<int>(std::size(variants)); ++i)
        {
            Variant& v = variants[(i / kBlock) % std::size(variants)];
            renderer->SetUiLayerEnabled(v.layer);
            renderer->SetLabelAtlasEnabled(v.labels);
            renderer->SetWorldLayerEnabled(v.world);
            renderer->painter().SetShrinkSprites(v.shrink);
            renderer->painter().SetSubmitEvery(v.submit ? engine::SdlPainter::kSubmitEvery : 0);
            // reduceEffects is the opposite of `effects`, so equal values mean the setting is
            // wrong for this variant. It is changed only then, not on every frame.
            if (fx != nullptr && fx->reduceEffects == v.effects)
                fx->SetReduceEffects(!v.effects);
            step();
            // The CPU clocks are read outside the wall clock's two readings, so the wall time
            // covers the draw and not the system calls that read those clocks.
            const double thread0 = CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
            const double process0 = CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
            const auto t0 = std::chrono::steady_clock::now();
            draw();
            v.wallUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            v.threadUs += CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
            v.processUs += CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
            ++v.frames;
            // Only the baseline's frames feed these figures. Flashes and pieces are summed for a
            // mean, while the draw calls, triangles and held world items are overwritten and end
            // as those of its last frame.
            if (&v == &variants[0])
            {
                if (fx != nullptr)
                {
                    flashes += fx->ShowingFlashes();
                    pieces += fx->ShowingPieces();
                }
                drawCalls = renderer->drawCalls();
                triangles = renderer->painter().triangles();
                worldHeld = renderer->worldLayerHeld();
            }
        }
        // Puts every switch back to the game's way before the picture is saved.
        if (fx != nullptr)
            fx->SetReduceEffects(false);
        renderer->SetUiLayerEnabled(true);
        renderer->SetLabelAtlasEnabled(true);
        renderer->SetWorldLayerEnabled(true);
        renderer->painter().SetShrinkSprites(true);
        renderer->painter().SetSubmitEvery(engine::SdlPainter::kSubmitEvery);
        const int measured = frames * static_cast<int>(std::size(variants));
        // The differences are taken before the PNG is saved, so nothing made while saving is
        // counted. They cover the frames of all variants and are therefore divided by `measured`,
        // not by one variant's count.
        const uint64_t texturesMade = renderer->texturesCreated() - texturesBefore;
        const uint64_t layerRedraws = renderer->uiLayerRedraws() - layerRedraws0;
        const uint64_t labelDraws = renderer->labelAtlasDraws() - labelDraws0;
        const uint64_t worldPieces = renderer->worldLayerPieces() - worldPieces0;
        if (!pngPath.empty())
        {
            std::string err;
            if (!renderer->SavePng(pngPath, &err))
                out << "render bench: " << err << "\n";
        }

        // Gives 0 for a variant that drew no frame, which can happen when `frames` is smaller than
        // a block.
        auto perFrame = [](double total, int n) { return n ? total / n : 0.0; };
        const Variant& game = variants[0];
        out << "renderer=" << window->rendererName() << " target=" << (window->offscreen() ? "offscreen" : "window")
            << " " << world.screenWidth << "x" << world.screenHeight << " balls=" << load.balls
            << " extra_balls=" << load.extraBalls << " trails=" << load.trails << " bricks=" << load.bricks
            << " level=" << load.level << " draw_calls=" << drawCalls << " triangles=" << triangles
            << " ui_layer_redraws_per_frame=" << perFrame(static_cast<double>(layerRedraws), measured)
            << " labels_drawn_into_atlas_per_frame=" << perFrame(static_cast<double>(labelDraws), measured)
            << " world_items_from_layer=" << worldHeld
            << " world_layer_pieces_per_frame=" << perFrame(static_cast<double>(worldPieces), measured)
            << " flashes_showing=" << perFrame(flashes, game.frames)
            << " pieces_showing=" << perFrame(pieces, game.frames) << "\n";
        // A ratio above 1 means the frame costs more with that saving off: 650 us against the
        // game's 500 us prints 1.3.
        for (const Variant& v : variants)
            out << "variant=" << v.name << " frame_us=" << v.frameUs()
                << " draw_thread_cpu_us=" << perFrame(v.threadUs, v.frames)
                << " process_cpu_us=" << perFrame(v.processUs, v.frames)
                << " ratio_to_game=" << (game.frameUs() > 0.0 ? v.frameUs() / game.frameUs() : 0.0) << "\n";
        const Variant& plain = variants[std::size(variants) - 1];
        out << "effects_on_frame_us=" << game.frameUs() << " effects_off_frame_us=" << plain.frameUs()
            << " on_over_off=" << (plain.frameUs() > 0.0 ? game.frameUs() / plain.frameUs() : 0.0) << "\n";
        // The rate follows from drawing time alone: 2000 us gives 500 fps, whatever the game step
        // took.
        const double frameUs = game.frameUs();
        out << "frame_us=" << frameUs << " fps=" << (frameUs > 0.0 ? 1e6 / frameUs : 0.0)
            << " draw_thread_cpu_us=" << perFrame(game.threadUs, game.frames)
            << " textures_created_per_frame=" << static_cast<double>(texturesMade) / measured << "\n";
        // Everything made on the renderer goes before the window.
        renderer.reset();
    }
    window.reset();
}
