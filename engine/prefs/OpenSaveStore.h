#pragma once
// The store a run of the game saves into, and its last save when the run ends.
#include "engine/prefs/PrefsStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine
{

// prefs.sqlite3 in dataDir, opened as SqlitePrefsStore::Open does (checked, repaired from a backup when damaged).
// nullptr when no file can be used (the folder is not writable, another copy of the game has the save open, a
// directory stands in its place, a newer build wrote it): problem then says why, in words for the player, and
// the run must not go on, since nothing it did would be saved. An empty dataDir gives a memory store (nothing is
// saved, by choice).
std::unique_ptr<PrefsStore> OpenSaveStore(const std::filesystem::path& dataDir, std::string* problem = nullptr);

// The last commit of a run. False when it failed: what changed since the last commit that worked is lost; an
// Error says so and why, and the run should end with a failure status.
bool FinishSaving(PrefsStore& store);

} // namespace engine
