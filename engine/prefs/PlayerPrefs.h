#pragma once
// The game's way to the preferences store: engine::PlayerPrefs::GetInt("curLevel", 1).
// Forwards to the installed store. The application installs the SQLite store at start; until then, or when it
// could not be opened, a memory store is installed on first use so nothing crashes (values then live only
// for this run).
#include "engine/prefs/PrefsStore.h"

#include <string>
#include <string_view>

namespace engine
{

class PlayerPrefs
{
public:
    // Does not take ownership: the caller keeps the store alive until it installs another one or nullptr.
    // nullptr goes back to the built-in memory store.
    static void SetStore(PrefsStore* store);
    static PrefsStore& Store();

    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.f);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes now; the engine also does this at the end of every frame with changes.
    static bool Save();
};

} // namespace engine
