#pragma once
// The part every store shares: all values live in memory (game code reads keys many times per second),
// changes are remembered per key until Commit hands them to WriteChanges in one batch.
#include "engine/prefs/PrefsStore.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine
{

class CachedPrefsStore : public PrefsStore
{
public:
    int GetInt(std::string_view key, int def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.f) const override;
    std::string GetString(std::string_view key, std::string_view def = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Commit() final;
    bool Dirty() const override;
    std::vector<PrefsEntry> Entries() const override;

protected:
    // One key's pending change: the new value, or nullptr when the key was deleted.
    struct Change
    {
        std::string_view key;
        const PrefsValue* value;
    };
    // Everything since the last successful Commit: if deleteAll, every stored key goes first,
    // then the changes apply in order.
    struct ChangeSet
    {
        bool deleteAll = false;
        std::vector<Change> changes;
    };
    // Persists the batch; returns false to keep it pending. Called only when there is something to write.
    virtual bool WriteChanges(const ChangeSet& batch) = 0;
    // Puts a value read from the backing storage into the cache without marking it changed.
    void LoadValue(std::string key, PrefsValue value);

private:
    struct KeyHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    void Set(std::string_view key, PrefsValue value);
    void MarkChanged(std::string_view key);

    std::unordered_map<std::string, PrefsValue, KeyHash, std::equal_to<>> values_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> changed_;
    bool deleteAll_ = false;
    bool warnedNonFinite_ = false;
};

} // namespace engine
