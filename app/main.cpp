// tessar: the game's one executable. Initialise (options, data folder) → run the chosen command → shut down.
#include "app/Commands.h"
#include "app/DesktopShell.h"
#include "app/StoreCommand.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/StoreCli.h"
#include "game/Core/SavedValueRules.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

// Declares the whole command line with CLI11, parses it, applies the process-wide settings and
// runs one command, whose return value becomes the exit code. The options are bound to local
// structs that the parse fills, and the chosen Run function gets its own struct, in most cases
// together with the global options. `store` is the exception: it works inside a callback during
// the parse. The order therefore matters: every subcommand and the store's value check must be set
// up before ParseCommandLine, and logging, assets and ball motion before a command runs.
int main(int argc, char** argv)
{
    CLI::App app{"Tessar: an idle brick-breaking game"};
    app.set_version_flag("--version", std::string("tessar ") + TESSAR_VERSION);
    GlobalOptions g;
    app.add_option("--data-dir", g.dataDir, "folder of the save (default: the per-user data folder)");
    app.add_option("--seed", g.seed, "seed of the random generator, so a run can be repeated exactly");
    app.add_flag("--verbose", g.verbose, "diagnostic log lines on stderr");
    // "swept" stays when neither the option nor the environment variable gives a value; an option
    // on the command line wins over the variable.
    std::string ballMotion = "swept";
    app.add_option("--ball-motion", ballMotion, "swept (the engine's integrator) or box2d (Box2D's own step)")
        ->envname("TESSAR_BALL_MOTION")
        ->check(CLI::IsMember({"swept", "box2d"}));
    // Zero is allowed so that a bare `tessar` parses; the last branch of the dispatch below then
    // plays the game.
    app.require_subcommand(0, 1);
    // Global options may also follow the command (tessar play --data-dir D): each command hands what it does not
    // know up to here. Set before the commands are made, which take it over.
    app.fallthrough();

    // The lambda holds g by reference because --data-dir is not parsed yet. Without that option
    // DataDir gives the per-user folder that `play` uses, whereas `simulate` then keeps nothing
    // and `script` works in a temporary folder.
    AddStoreCommand(app, [&g] { return DataDir(g) / "prefs.sqlite3"; });

    // CLI11 keeps references to these fields and writes into them during the parse, so each
    // options struct has to stay in main's own scope and not move into a nested block.
    ScriptOptions script;
    CLI::App* scriptCmd = app.add_subcommand("script", "drive the game headless, one command per line");
    scriptCmd->add_option("file", script.file, "script file, or - for standard input")->required();
    scriptCmd->add_option("--fps", script.fps, "frames per second of `advance` (default 300)");

    SimulateOptions sim;
    CLI::App* simCmd = app.add_subcommand("simulate", "play headless as fast as the machine allows");
    // No range check here: RunSimulateCommand refuses 0 or less itself, with exit code 2.
    simCmd->add_option("--minutes", sim.minutes, "game minutes to play")->required();
    simCmd->add_option("--bot", sim.bot, "idle or greedy")->check(CLI::IsMember({"idle", "greedy"}));
    // RunSimulateCommand takes 0 or less as 50.
    simCmd->add_option("--fps", sim.fps, "frames per game second (default 50)");

    BenchOptions bench;
    CLI::App* benchCmd = app.add_subcommand("bench", "measure the engine and the game");
    benchCmd->add_option("what", bench.what, "physics, frame, render or motion")
        ->required()
        ->check(CLI::IsMember({"physics", "frame", "render", "motion"}));
    benchCmd->add_option("--steps", bench.steps, "fixed steps to time per case");
    benchCmd->add_option("--png", bench.png, "render: also save the last frame drawn as a PNG file");
    // CLI11 splits the argument at the commas, so 100,500,1000 arrives as three values.
    benchCmd->add_option("--balls", bench.balls, "frame: moving bodies of the scaling series, e.g. 100,500,1000")
        ->delimiter(',');
    benchCmd->add_option("--speed", bench.speeds, "frame: ball speeds of the scaling series, e.g. 1,12,39")
        ->delimiter(',');
    // Both ends of a CLI11 Range are allowed values, here 1 and 100000.
    benchCmd->add_option("--seeds", bench.seeds, "motion: seeds, each played with both ball motions (default 32)")
        ->check(CLI::Range(1, 100000));
    benchCmd->add_option("--seconds", bench.seconds, "motion: game seconds of each run (default 60)")
        ->check(CLI::Range(0.1, 86400.0));
    benchCmd->add_option("--jobs", bench.jobs, "motion: runs side by side (default: one per core)")
        ->check(CLI::Range(1, 1024));
    // The empty group name hides the option from the help; it is still parsed.
    benchCmd->add_flag("--one", bench.one, "motion: one run with --seed and --ball-motion")->group("");

    PlayOptions play;
    CLI::App* playCmd = app.add_subcommand("play", "the game in a window (the default)");
    playCmd->add_flag("--fullscreen", play.fullscreen, "full screen");
    // Only text to the parser: RunPlayCommand splits it into width and height and returns 2 when
    // that fails.
    playCmd->add_option("--windowed", play.windowed, "window size WxH, e.g. 540x960");

    ScreenshotOptions shot;
    CLI::App* shotCmd = app.add_subcommand("screenshot", "draw the game offscreen at 1080 x 1920 into a PNG");
    shotCmd->add_option("--out", shot.out, "PNG file to write")->required();
    // `startup` counts as well as `start`: if the script has neither command, RunScreenshotCommand
    // starts the session and advances it by half a second before the script runs.
    shotCmd->add_option("--script", shot.script, "script to run first (without `start` in it, the game starts)");
    // Skipped when the script fails or a signal arrives; 0 or less adds no time.
    shotCmd->add_option("--seconds", shot.seconds, "game seconds to play after the script");
    shotCmd->add_option("--language", shot.language, "device language: English, ChineseSimplified, ...");

    EditorOptions editor;
    CLI::App* editorCmd = app.add_subcommand("editor", "the level editor: tap cells, A prints them, L selects T4");
    editorCmd->add_option("--template", editor.templateIndex, "select layout N (0-9) at the start")
        ->check(CLI::Range(0, 9));
    // No delimiter is set, so CLI11 does not split this value at its commas.
    editorCmd->add_option("--cells", editor.cells, "select these cells at the start, e.g. 45,46,47");
    editorCmd->add_option("--png", editor.png, "draw the grid headless into this PNG file instead of a window");

    BalanceOptions balance;
    CLI::App* balanceCmd =
        app.add_subcommand("balance", "balance figures; with --out, CSV files and charts of kinds and simulated runs");
    balanceCmd->add_option("--out", balance.out, "folder for the CSV files and PNG charts");
    balanceCmd->add_option("--power-multi", balance.powerMulti, "power multiplier of the max-level table (10000)")
        ->check(CLI::PositiveNumber);
    balanceCmd->add_option("--seeds", balance.seeds, "simulated runs per bot (8)")->check(CLI::Range(1, 1000));
    balanceCmd->add_option("--minutes", balance.minutes, "game minutes per run (60)")->check(CLI::PositiveNumber);
    balanceCmd->add_option("--bots", balance.bots, "bots to run, comma-separated (idle,greedy)");
    balanceCmd->add_option("--jobs", balance.jobs, "runs at once (default: one per core)")->check(CLI::Range(1, 1024));
    balanceCmd->add_option("--measure-seconds", balance.measureSeconds, "game seconds per kind for hits per second")
        ->check(CLI::PositiveNumber);
    balanceCmd->add_flag("--play", balance.play, "play the game in a window with the developer shortcuts D and G");

    IconOptions icon;
    AddIconCommand(app, icon);

    // `store set`, `store import` and the scripts' store commands refuse what the game could not use.
    engine::StoreCli::SetValueCheck(&SavedValueRules::Check);

    // The window's keys, in the help of the whole program and of `play`.
    app.footer(WindowKeysHelp());
    playCmd->footer(WindowKeysHelp());
    // `store` runs in here, which is why its value check is installed above. A status of 0 or more
    // is an exit code and ends the program; a negative one lets the chosen command run.
    if (const int status = ParseCommandLine(app, argc, argv); status >= 0)
        return status;
    engine::Log::SetVerbose(g.verbose);
    UseInstalledAssets();
    // The membership check admits two names, so whatever is not box2d is swept. This comes before
    // the dispatch because the commands create their worlds there.
    engine::Physics2D::SetBallMotion(ballMotion == "box2d" ? engine::BallMotion::Box2D : engine::BallMotion::Swept);

    try
    {
        if (app.got_subcommand(scriptCmd))
            return RunScriptCommand(g, script);
        if (app.got_subcommand(simCmd))
            return RunSimulateCommand(g, sim);
        if (app.got_subcommand(shotCmd))
            return RunScreenshotCommand(g, shot);
        if (app.got_subcommand(editorCmd))
            return RunEditorCommand(g, editor);
        if (app.got_subcommand(balanceCmd))
            return RunBalanceCommand(g, balance);
        if (app.got_subcommand(benchCmd))
            return RunBenchCommand(g, bench);
        // main keeps no pointer to this subcommand, so it is looked up by name.
        if (app.got_subcommand("icon"))
            return RunIconCommand(icon);
        if (app.get_subcommands().empty() || app.got_subcommand(playCmd))
            return RunPlayCommand(g, play);
    }
    catch (const CLI::Error& e)
    {
        // For an error thrown by a command, CLI11 prints what belongs to it and gives its exit
        // code. Exceptions of other types are not caught here.
        return app.exit(e);
    }
    // A successful `store` ends here: it matches no branch above, and its work was done during the
    // parse.
    return 0;
}
