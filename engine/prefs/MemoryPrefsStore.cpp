/*
 * Counts the batches Commit hands over and reports success, so Commit clears its pending changes.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine
{

bool MemoryPrefsStore::WriteChanges(const ChangeSet&)
{
    ++commitCount_;
    return true;
}

} // namespace engine
