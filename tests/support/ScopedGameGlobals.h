#pragma once
// The engine's process-wide settings a game test needs (the preferences store, the platform services), put in
// place for the test and taken away again. Declare it before the test's world: members go in reverse order, so
// the world (whose components may still save on the way out) is gone before the store is unset.
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

class ScopedGameGlobals
{
public:
    explicit ScopedGameGlobals(engine::PrefsStore* store, engine::PlatformServices* platform = nullptr)
    {
        engine::PlayerPrefs::SetStore(store);
        if (platform)
            engine::Platform::Set(platform);
    }
    ~ScopedGameGlobals()
    {
        engine::Platform::Set(nullptr);
        engine::PlayerPrefs::SetStore(nullptr);
    }
    ScopedGameGlobals(const ScopedGameGlobals&) = delete;
    ScopedGameGlobals& operator=(const ScopedGameGlobals&) = delete;
};
