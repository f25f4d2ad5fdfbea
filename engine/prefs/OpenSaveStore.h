#pragma once
// The store a run of the game saves into: prefs.sqlite3 in dataDir, opened as SqlitePrefsStore::Open does
// (checked, repaired from the backup when damaged). Never fails: when no file can be used (the folder is not
// writable, another process has the save open) it logs an Error saying so and returns a memory store, so the run
// goes on and keeps its progress in memory only. An empty dataDir gives a memory store (nothing is saved).
#include "engine/prefs/PrefsStore.h"

#include <filesystem>
#include <memory>

namespace engine
{

std::unique_ptr<PrefsStore> OpenSaveStore(const std::filesystem::path& dataDir);

} // namespace engine
