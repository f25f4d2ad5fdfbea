/*
 * Answers reads from an in-memory map and records the name of each key that changes, so Commit can
 * send the current values to WriteChanges as one batch. Writes go through Set or SetString, which
 * leave the store untouched when the value is the same. Because changed_ holds key names and not
 * values, several writes to one key become a single change with the last value.
 */
#include "engine/prefs/CachedPrefsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsValueText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{
namespace
{
// Bitwise, so -0 replacing 0 counts as a change and is saved.
bool SameValue(const PrefsValue& a, const PrefsValue& b)
{
    // std::get below would throw if b held another type.
    if (a.index() != b.index())
        return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::memcmp(fa, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}
} // namespace

int CachedPrefsStore::GetInt(std::string_view key, int def) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return def;
    const int* v = std::get_if<int>(&it->second);
    // A key of another type reads as if it were missing: a stored float gives def here.
    return v ? *v : def;
}

float CachedPrefsStore::GetFloat(std::string_view key, float def) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string CachedPrefsStore::GetString(std::string_view key, std::string_view def) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

void CachedPrefsStore::SetInt(std::string_view key, int value)
{
    Set(key, PrefsValue(value));
}

void CachedPrefsStore::SetFloat(std::string_view key, float value)
{
    if (!std::isfinite(value))
    {
        // Once per store: a caller doing this every frame would otherwise flood the log.
        if (!warnedNonFinite_)
            Log::Warning("preferences: refused to store the non-finite float {} under key '{}'", value, key);
        warnedNonFinite_ = true;
        return;
    }
    Set(key, PrefsValue(value));
}

void CachedPrefsStore::SetString(std::string_view key, std::string_view value)
{
    auto it = values_.find(key);
    if (it != values_.end())
    {
        // Strings are compared in place so an unchanged value costs no allocation.
        if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value)
            return;
        it->second = std::string(value);
        MarkChanged(key);
        return;
    }
    Set(key, PrefsValue(std::string(value)));
}

bool CachedPrefsStore::HasKey(std::string_view key) const
{
    return values_.find(key) != values_.end();
}

void CachedPrefsStore::DeleteKey(std::string_view key)
{
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    MarkChanged(key);
}

void CachedPrefsStore::DeleteAll()
{
    // Not skipped when the cache is empty: the backing storage may hold rows that could not be read.
    values_.clear();
    // deleteAll_ already covers the keys changed so far; a key set after this is marked again and
    // written after the wipe.
    changed_.clear();
    deleteAll_ = true;
}

bool CachedPrefsStore::Commit()
{
    if (!Dirty())
        return true;
    ChangeSet batch;
    batch.deleteAll = deleteAll_;
    batch.changes.reserve(changed_.size());
    for (const std::string& key : changed_)
    {
        // A key in changed_ but not in values_ was deleted. The batch points into both containers,
        // so it holds good only while they stay unchanged, that is during WriteChanges.
        auto it = values_.find(key);
        batch.changes.push_back({key, it == values_.end() ? nullptr : &it->second});
    }
    // On failure changed_ and deleteAll_ stay, so Dirty remains true and the next Commit sends
    // these changes again with whatever came since.
    if (!WriteChanges(batch))
        return false;
    changed_.clear();
    deleteAll_ = false;
    return true;
}

bool CachedPrefsStore::Dirty() const
{
    return deleteAll_ || !changed_.empty();
}

std::vector<PrefsEntry> CachedPrefsStore::Entries() const
{
    std::vector<PrefsEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_)
        out.push_back({key, TypeOf(value), PrefsValueText::Format(value)});
    // The map has no order of its own; sorting gives the same list for the same values.
    std::sort(out.begin(), out.end(), [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return out;
}

void CachedPrefsStore::LoadValue(std::string key, PrefsValue value)
{
    values_.insert_or_assign(std::move(key), std::move(value));
}

void CachedPrefsStore::Set(std::string_view key, PrefsValue value)
{
    auto it = values_.find(key);
    if (it != values_.end())
    {
        // Setting 1 over a stored 1 is no change, but going from 1 to 2 and back to 1 leaves the
        // key marked, and it is written.
        if (SameValue(it->second, value))
            return;
        it->second = std::move(value);
    }
    else
    {
        values_.emplace(std::string(key), std::move(value));
    }
    MarkChanged(key);
}

void CachedPrefsStore::MarkChanged(std::string_view key)
{
    // Looks the key up by view first, so one already marked costs no new string.
    if (changed_.find(key) == changed_.end())
        changed_.emplace(key);
}

} // namespace engine
