/*
 * Commits at the end of a frame when the store is dirty; after a failed write it stays dirty, so
 * the next frame tries again.
 */
#include "engine/prefs/PrefsCommitSystem.h"

#include "engine/prefs/PrefsStore.h"

namespace engine
{

void PrefsCommitSystem::EndFrame()
{
    if (store_.Dirty())
        store_.Commit();
}

} // namespace engine
