#include "engine/prefs/OpenSaveStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine
{

std::unique_ptr<PrefsStore> OpenSaveStore(const std::filesystem::path& dataDir)
{
    if (dataDir.empty())
        return std::make_unique<MemoryPrefsStore>();
    if (auto sqlite = SqlitePrefsStore::Open(dataDir / "prefs.sqlite3"))
        return sqlite;
    Log::Error("the save in {} could not be opened; this run keeps its progress in memory only", dataDir.string());
    return std::make_unique<MemoryPrefsStore>();
}

} // namespace engine
