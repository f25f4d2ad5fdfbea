#pragma once
// The preferences store: int, float and string values by key, each read with a default.
// A key has one type, the type it was last written with; reading it as another type gives the default.
// Writes are kept until Commit(), which the engine calls at the end of every frame in which something changed,
// so a frame's changes reach the disk together or not at all.
#include "engine/prefs/PrefsEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class PrefsStore
{
public:
    virtual ~PrefsStore() = default;

    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0.f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;

    // Setting a key that holds another type replaces the type. A float that is not finite is refused
    // (logged, key unchanged): it could not be stored or read back.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes every change since the last Commit in one transaction. Returns false when the write failed;
    // the changes are then kept and the next Commit tries again. Costs next to nothing when nothing changed.
    virtual bool Commit() = 0;
    // True while there are changes Commit has not written yet.
    virtual bool Dirty() const = 0;
    // Why the last Commit failed, in words for the player ("the disk is full (...)"); empty while saving works.
    // The game shows it: progress made meanwhile is not saved.
    virtual const std::string& SaveProblem() const
    {
        static const std::string none;
        return none;
    }

    // Every key, sorted by key.
    virtual std::vector<PrefsEntry> Entries() const = 0;
};

} // namespace engine
