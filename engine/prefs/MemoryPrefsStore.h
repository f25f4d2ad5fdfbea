#pragma once
// A store that keeps everything in memory: for tests, and the fallback when no store is installed.
#include "engine/prefs/CachedPrefsStore.h"

namespace engine
{

class MemoryPrefsStore : public CachedPrefsStore
{
public:
    // Number of Commit calls that had something to write.
    int CommitCount() const { return commitCount_; }

protected:
    bool WriteChanges(const ChangeSet& batch) override;

private:
    int commitCount_ = 0;
};

} // namespace engine
