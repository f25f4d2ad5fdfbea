#include "app/Commands.h"
#include "app/StopSignal.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/OpenSaveStore.h"
#include "game/Scene/ScriptRunner.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

std::filesystem::path DataDir(const GlobalOptions& g)
{
    return g.dataDir.empty() ? std::filesystem::path(engine::DefaultDataDir()) : std::filesystem::path(g.dataDir);
}

namespace
{
// A fresh folder for a script run without --data-dir; removed when the run ends.
struct TempDir
{
    std::filesystem::path path;
    TempDir()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "tessar-script-XXXXXX").string();
        if (char* p = mkdtemp(templ.data()))
            path = p;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};
} // namespace

int RunScriptCommand(const GlobalOptions& g, const ScriptOptions& o)
{
    std::stringstream text;
    if (o.file == "-")
        text << std::cin.rdbuf();
    else
    {
        std::ifstream in(o.file);
        if (!in)
        {
            std::cerr << "cannot read script " << o.file << "\n";
            return 2;
        }
        text << in.rdbuf();
    }
    auto parsed = game::ParseScript(text.str());
    if (auto* e = std::get_if<game::ScriptError>(&parsed))
    {
        std::cerr << "line " << e->line << ": " << e->message << "\n";
        return 2;
    }
    // From here on a signal stops the run at the end of a frame (the script is read: until then the default
    // action ends the process, with nothing open).
    StopSignal::Install();
    TempDir temp;
    game::SessionDef def;
    def.seed = g.seed;
    std::string saveProblem;
    def.store = engine::OpenSaveStore(g.dataDir.empty() ? temp.path : std::filesystem::path(g.dataDir), &saveProblem);
    if (!def.store)
    {
        std::cerr << "tessar: " << saveProblem << "; the script did not run\n";
        return kExitSaveProblem;
    }
    game::GameSession session(std::move(def));
    StopOnSignal stopper(session.world());
    game::ScriptRunDef run;
    run.fps = o.fps;
    run.stop = [] { return StopSignal::Received() != 0; };
    auto err = game::RunScript(session, std::get<std::vector<game::ScriptCommand>>(parsed), std::cout, run);
    if (StopSignal::Received() != 0)
    {
        // A signal is the player quitting: the game saves what it keeps for that moment.
        session.world().SendApplicationQuit();
        return StopSignal::ReportStopped(session.store().Commit());
    }
    if (err)
    {
        std::cout.flush();
        std::cerr << "line " << err->line << ": " << err->message << "\n";
        return 2;
    }
    return engine::FinishSaving(session.store()) ? 0 : kExitSaveProblem;
}
