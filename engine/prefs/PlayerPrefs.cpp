/*
 * Passes the static calls on to one store kept in a global pointer: a call goes through Store()
 * and then to the store's own method. Store() fills in the memory fallback when nothing is
 * installed.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine
{
namespace
{
PrefsStore* g_store = nullptr;

PrefsStore& Fallback()
{
    // Built on first use and kept until the process ends, so its values are still there if
    // SetStore(nullptr) brings it back.
    static MemoryPrefsStore fallback;
    return fallback;
}
} // namespace

void PlayerPrefs::SetStore(PrefsStore* store)
{
    g_store = store;
}

PrefsStore& PlayerPrefs::Store()
{
    if (!g_store)
    {
        Log::Info("no preferences store installed: values are kept in memory for this run only");
        // Remembered so the message is logged once, until SetStore(nullptr) clears the pointer
        // again.
        g_store = &Fallback();
    }
    return *g_store;
}

int PlayerPrefs::GetInt(std::string_view key, int def)
{
    return Store().GetInt(key, def);
}

float PlayerPrefs::GetFloat(std::string_view key, float def)
{
    return Store().GetFloat(key, def);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def)
{
    return Store().GetString(key, def);
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
    Store().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    Store().SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    Store().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    return Store().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    Store().DeleteKey(key);
}

void PlayerPrefs::DeleteAll()
{
    Store().DeleteAll();
}

bool PlayerPrefs::Save()
{
    return Store().Commit();
}

} // namespace engine
