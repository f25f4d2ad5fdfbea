// `tessar play` (the game in a window) and `tessar screenshot` (the game drawn offscreen into a PNG).
// Without a display `play` says why and plays the headless simulation instead.
#include "app/Commands.h"
#include "app/StopSignal.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/OpenSaveStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderer2D.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/Scene/EditorScene.h"
#include "game/Scene/GameSession.h"
#include "game/Scene/SaveStatusLine.h"
#include "game/Scene/ScriptRunner.h"
#include "toolkit/Util/ScreenShot.h"
#include "toolkit/Util/WindowKeys.h"

#include <SDL.h> // SDL_ShowSimpleMessageBox: the save problem that keeps the game from starting

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
void UseGeneratedSounds()
{
    if (engine::Audio::ResourceRoot().empty())
        engine::Audio::ResourceRoot() = TESSAR_SOUND_ROOT_DEFAULT;
}

// The renderer draws in the world's render phase for as long as it lives.
struct Drawing
{
    std::unique_ptr<engine::SdlRenderer2D> renderer;
    std::unique_ptr<engine::RenderSystem> system;
    engine::World* world = nullptr;

    bool Attach(engine::SdlWindow& window, engine::World& w, std::string& why)
    {
        renderer = engine::SdlRenderer2D::Create(window, why);
        if (!renderer)
            return false;
        world = &w;
        system = std::make_unique<engine::RenderSystem>(w, renderer.get());
        w.AddSystem(system.get());
        return true;
    }
    ~Drawing()
    {
        if (world && system)
            world->RemoveSystem(system.get());
        system.reset();
        renderer.reset();
    }
};
} // namespace

int RunPlayCommand(const GlobalOptions& g, const PlayOptions& o)
{
    engine::SdlWindowDef def;
    def.fullscreen = o.fullscreen;
    if (!o.windowed.empty() && !engine::SdlWindow::ParseSize(o.windowed, def.width, def.height))
    {
        std::fprintf(stderr, "--windowed takes WxH, e.g. 540x960 (got '%s')\n", o.windowed.c_str());
        return 2;
    }
    // Before SDL starts, which would otherwise take the signals over.
    StopSignal::Install();
    std::string why;
    auto window = engine::SdlWindow::Open(def, why);
    if (!window)
    {
        std::fprintf(stderr, "No window (%s): playing the headless simulation instead.\n", why.c_str());
        SimulateOptions sim;
        sim.minutes = 5;
        return RunSimulateCommand(g, sim);
    }
    UseGeneratedSounds();
    std::string audioWhy;
    auto audio = engine::SdlAudioBackend::Open({}, &audioWhy);
    if (audio)
        engine::Audio::SetBackend(audio.get());
    else
        engine::Log::Warning("no sound: {}", audioWhy);
    int rc = 0;
    {
        const std::filesystem::path dataDir = DataDir(g);
        game::SessionDef sd;
        sd.seed = g.seed;
        std::string saveProblem;
        sd.store = engine::OpenSaveStore(dataDir, &saveProblem);
        if (!sd.store)
        {
            // Playing on without the save would lose everything played: say why, on screen too, and stop.
            const std::string message = saveProblem + ".\n\nThe game did not start.";
            std::fprintf(stderr, "tessar: %s\n", message.c_str());
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tessar cannot open its save", message.c_str(),
                                     window->window());
            engine::Audio::SetBackend(nullptr);
            audio.reset();
            window.reset();
            engine::ShutDownPlatform();
            return kExitSaveProblem;
        }
        sd.realClock = true;
        game::GameSession session(std::move(sd));
        StopOnSignal stopper(session.world());
        Drawing drawing;
        if (!drawing.Attach(*window, session.world(), why))
        {
            std::fprintf(stderr, "%s\n", why.c_str());
            rc = 1;
        }
        else
        {
            // Over every screen of the game: the player is told at once when progress stops being saved.
            session.onGameScene = [&session, &o](engine::GameObject* canvas) {
                if (o.developerTools)
                    game::AttachDeveloperTools(session.world());
                SaveStatusLine::Attach(session.world(), canvas);
            };
            session.StartUp(); // the logo, the consent on a first start and the intro come first
            // S saves a screenshot of the last frame into the data folder.
            ScreenShot::capture = [&drawing](const std::string& path) { return drawing.renderer->SavePng(path); };
            ScreenShot::directory = dataDir.string();
            engine::GameObject* shot = session.world().CreateGameObject("ScreenShot");
            shot->dontDestroyOnLoad = true;
            shot->AddComponent<ScreenShot>()->prefix = "Tessar";
            shot->AddComponent<WindowKeys>(); // Esc, M
            window->Run(session.world());
            ScreenShot::capture = nullptr;
            if (StopSignal::Received() != 0)
            {
                // A signal is the player quitting: the game saves what it keeps for that moment.
                session.world().SendApplicationQuit();
                rc = StopSignal::ReportStopped(engine::FinishSaving(session.store()));
            }
            else if (!engine::FinishSaving(session.store()))
                rc = kExitSaveProblem;
        }
    }
    engine::Audio::SetBackend(nullptr);
    audio.reset();
    window.reset();
    engine::ShutDownPlatform();
    return rc;
}

int RunScreenshotCommand(const GlobalOptions& g, const ScreenshotOptions& o)
{
    std::vector<game::ScriptCommand> commands;
    if (!o.script.empty())
    {
        std::ifstream in(o.script);
        if (!in)
        {
            std::cerr << "cannot read script " << o.script << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = game::ParseScript(text.str());
        if (auto* e = std::get_if<game::ScriptError>(&parsed))
        {
            std::cerr << "line " << e->line << ": " << e->message << "\n";
            return 2;
        }
        commands = std::get<std::vector<game::ScriptCommand>>(parsed);
    }
    engine::SdlWindowDef def;
    def.offscreen = true;
    // Before SDL starts: SDL would turn the signals into a quit event that this command never reads.
    StopSignal::Install();
    std::string why;
    auto window = engine::SdlWindow::Open(def, why);
    if (!window)
    {
        std::cerr << "cannot draw offscreen: " << why << "\n";
        return 1;
    }
    int rc = 0;
    {
        game::SessionDef sd;
        sd.seed = g.seed;
        std::string saveProblem;
        sd.store = engine::OpenSaveStore(g.dataDir, &saveProblem); // without --data-dir nothing is saved
        if (!sd.store)
        {
            std::cerr << "tessar: " << saveProblem << "; nothing was drawn\n";
            window.reset();
            engine::ShutDownPlatform();
            return kExitSaveProblem;
        }
        if (!o.language.empty())
            sd.language = o.language;
        game::GameSession session(std::move(sd));
        StopOnSignal stopper(session.world());
        Drawing drawing;
        if (!drawing.Attach(*window, session.world(), why))
        {
            std::cerr << why << "\n";
            rc = 1;
        }
        else
        {
            window->RefreshViewport(session.world());
            bool scriptStarts = false;
            for (const auto& c : commands)
                scriptStarts |= c.op == game::ScriptOp::Start || c.op == game::ScriptOp::StartUp;
            if (!scriptStarts)
            {
                session.Start();
                session.world().Advance(0.5, 60.f);
            }
            game::ScriptRunDef run;
            run.fps = 60.f;
            run.stop = [] { return StopSignal::Received() != 0; };
            auto err = game::RunScript(session, commands, std::cout, run);
            if (!err && o.seconds > 0 && StopSignal::Received() == 0)
                session.world().Advance(o.seconds, 60.f);
            if (StopSignal::Received() != 0)
            {
                // Stopped before the picture: none is written; the game saves as a player quitting.
                session.world().SendApplicationQuit();
                rc = StopSignal::ReportStopped(session.store().Commit());
            }
            else if (err)
            {
                std::cerr << "line " << err->line << ": " << err->message << "\n";
                rc = 2;
            }
            else
            {
                session.world().Frame(1.0 / 60.0);
                std::string err2;
                if (!drawing.renderer->SavePng(o.out, &err2))
                {
                    std::cerr << "cannot write " << o.out << ": " << err2 << "\n";
                    rc = 1;
                }
                else
                    std::cout << "wrote " << o.out << "\n";
            }
        }
    }
    window.reset();
    engine::ShutDownPlatform();
    return rc;
}
