// tessar: the game's one executable. Initialise (options, data folder) → run the chosen command → shut down.
#include "app/Commands.h"
#include "app/StoreCommand.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/StoreCli.h"
#include "game/Core/SavedValueRules.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app{"Tessar: an idle brick-breaking game"};
    app.set_version_flag("--version", std::string("tessar ") + TESSAR_VERSION);
    GlobalOptions g;
    app.add_option("--data-dir", g.dataDir, "folder of the save (default: the per-user data folder)");
    app.add_option("--seed", g.seed, "seed of the random generator, so a run can be repeated exactly");
    app.add_flag("--verbose", g.verbose, "diagnostic log lines on stderr");
    std::string ballMotion = "swept";
    app.add_option("--ball-motion", ballMotion, "swept (the engine's integrator) or box2d (Box2D's own step)")
        ->envname("TESSAR_BALL_MOTION")
        ->check(CLI::IsMember({"swept", "box2d"}));
    app.require_subcommand(0, 1);

    AddStoreCommand(app, [&g] { return DataDir(g) / "prefs.sqlite3"; });

    ScriptOptions script;
    CLI::App* scriptCmd = app.add_subcommand("script", "drive the game headless, one command per line");
    scriptCmd->add_option("file", script.file, "script file, or - for standard input")->required();
    scriptCmd->add_option("--fps", script.fps, "frames per second of `advance` (default 300)");

    SimulateOptions sim;
    CLI::App* simCmd = app.add_subcommand("simulate", "play headless as fast as the machine allows");
    simCmd->add_option("--minutes", sim.minutes, "game minutes to play")->required();
    simCmd->add_option("--bot", sim.bot, "idle or greedy")->check(CLI::IsMember({"idle", "greedy"}));
    simCmd->add_option("--fps", sim.fps, "frames per game second (default 50)");

    BenchOptions bench;
    CLI::App* benchCmd = app.add_subcommand("bench", "measure the engine and the game");
    benchCmd->add_option("what", bench.what, "physics, frame or render")
        ->required()
        ->check(CLI::IsMember({"physics", "frame", "render"}));
    benchCmd->add_option("--steps", bench.steps, "fixed steps to time per case");
    benchCmd->add_option("--png", bench.png, "render: also save the last frame drawn as a PNG file");
    benchCmd->add_option("--balls", bench.balls, "frame: moving bodies of the scaling series, e.g. 100,500,1000")
        ->delimiter(',');
    benchCmd->add_option("--speed", bench.speeds, "frame: ball speeds of the scaling series, e.g. 1,12,39")
        ->delimiter(',');

    PlayOptions play;
    CLI::App* playCmd = app.add_subcommand("play", "the game in a window (the default)");
    playCmd->add_flag("--fullscreen", play.fullscreen, "full screen");
    playCmd->add_option("--windowed", play.windowed, "window size WxH, e.g. 540x960");

    ScreenshotOptions shot;
    CLI::App* shotCmd = app.add_subcommand("screenshot", "draw the game offscreen at 1080 x 1920 into a PNG");
    shotCmd->add_option("--out", shot.out, "PNG file to write")->required();
    shotCmd->add_option("--script", shot.script, "script to run first (without `start` in it, the game starts)");
    shotCmd->add_option("--seconds", shot.seconds, "game seconds to play after the script");
    shotCmd->add_option("--language", shot.language, "device language: English, ChineseSimplified, ...");

    // `store set`, `store import` and the scripts' store commands refuse what the game could not use.
    engine::StoreCli::SetValueCheck(&SavedValueRules::Check);

    CLI11_PARSE(app, argc, argv);
    engine::Log::SetVerbose(g.verbose);
    engine::Physics2D::SetBallMotion(ballMotion == "box2d" ? engine::BallMotion::Box2D : engine::BallMotion::Swept);

    try
    {
        if (app.got_subcommand(scriptCmd))
            return RunScriptCommand(g, script);
        if (app.got_subcommand(simCmd))
            return RunSimulateCommand(g, sim);
        if (app.got_subcommand(shotCmd))
            return RunScreenshotCommand(g, shot);
        if (app.got_subcommand(benchCmd))
            return RunBenchCommand(bench);
        if (app.get_subcommands().empty() || app.got_subcommand(playCmd))
            return RunPlayCommand(g, play);
    }
    catch (const CLI::Error& e)
    {
        return app.exit(e);
    }
    return 0;
}
