/*
 * Picks the store at the start of a run and makes the last commit at its end.
 */
#include "engine/prefs/OpenSaveStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine
{

std::unique_ptr<PrefsStore> OpenSaveStore(const std::filesystem::path& dataDir, std::string* problem)
{
    if (dataDir.empty())
        return std::make_unique<MemoryPrefsStore>();
    const std::filesystem::path file = dataDir / "prefs.sqlite3";
    SqlitePrefsStore::OpenReport report;
    // Ownership passes to the caller; on failure report carries the reason, which becomes part of
    // problem.
    if (auto sqlite = SqlitePrefsStore::Open(file, &report))
        return sqlite;
    if (problem)
        *problem = fmt::format("the save {} cannot be used: {}", file.string(), report.problem);
    return nullptr;
}

bool FinishSaving(PrefsStore& store)
{
    if (store.Commit())
        return true;
    // SaveProblem is empty for a store that does not override it, so the message then points to
    // the earlier log lines.
    Log::Error("the last changes could not be saved ({}): the progress since the last successful save is lost",
               store.SaveProblem().empty() ? std::string("see above") : store.SaveProblem());
    return false;
}

} // namespace engine
