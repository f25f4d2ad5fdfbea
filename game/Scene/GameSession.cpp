/*
 * Wires the world, the save store, the wall clock, the systems and the scene loaders together, and
 * takes them apart in the order their dependencies need. The constructor only registers scenes;
 * Start loads the game scene directly while StartUp goes through the logo, and whichever runs
 * first shuts out the other. The store and the platform are installed in static hooks that the
 * destructor clears, so two sessions must not overlap.
 */
#include "game/Scene/GameSession.h"

#include "engine/audio/Audio.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsCommitSystem.h"
#include "engine/ui/UISystem.h"
#include "game/Core/DataStateDump.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/LaserManager.h"
#include "game/Scene/GameScene.h"
#include "game/Scene/StartUpScene.h"

#include <cmath>

namespace game
{

engine::LocalDateTime SessionPlatform::LocalNow() const
{
    if (realClock)
        return m_desktop.LocalNow();
    return engine::FromSecondsSinceYear1(baseSeconds + static_cast<int64_t>(std::floor(m_world.time())));
}

void SessionPlatform::SetNow(const engine::LocalDateTime& moment)
{
    realClock = false;
    // Subtracting the engine time already elapsed lets LocalNow add it back and read exactly
    // moment. At engine time 90.7, setting 12:00:00 stores 11:58:30, and the clock turns to
    // 12:00:01 at 91.0.
    baseSeconds = engine::SecondsSinceYear1(moment) - static_cast<int64_t>(std::floor(m_world.time()));
}

GameSession::GameSession(SessionDef def)
{
    m_world = std::make_unique<engine::World>();
    m_world->random().Seed(def.seed);

    m_store = def.store ? std::move(def.store) : std::make_unique<engine::MemoryPrefsStore>();
    engine::PlayerPrefs::SetStore(m_store.get());

    m_platform = std::make_unique<SessionPlatform>(*m_world);
    m_platform->realClock = def.realClock;
    engine::LocalDateTime start;
    // A start string that does not parse falls back to noon on 1 January 2026 instead of failing.
    if (!engine::ParseIsoLocal(def.fixedClockStart, start))
        start = {2026, 1, 1, 12, 0, 0};
    m_platform->baseSeconds = engine::SecondsSinceYear1(start);
    engine::DesktopPlatform desktop;
    m_platform->language = def.language.empty() ? desktop.DeviceLanguage() : def.language;
    engine::Platform::Set(m_platform.get());

    m_physics = std::make_unique<engine::Physics2D>(*m_world);
    m_ui = std::make_unique<engine::UISystem>(*m_world);
    m_world->AddSystem(m_ui.get());
    m_commit = std::make_unique<engine::PrefsCommitSystem>(*m_store);
    m_world->AddSystem(m_commit.get());

    m_scenes = std::make_unique<engine::SceneManager>(*m_world);
    m_scenes->Register(kGameSceneName, [this](engine::World& w) {
        // Set by the loader rather than by Start, so a game scene reached through the intro counts
        // as started too.
        m_started = true;
        engine::GameObject* canvas = BuildGameScene(w, m_ui.get());
        if (onGameScene)
            onGameScene(canvas);
    });
    RegisterStartUpScenes(*m_scenes);
}

GameSession::~GameSession()
{
    // Commits first, while the store and everything that uses it still exist.
    if (m_store)
        m_store->Commit();
    // The scene goes before the services it uses; the physics must go before its world.
    m_world->RemoveSystem(m_ui.get());
    m_world->RemoveSystem(m_commit.get());
    m_scenes.reset();
    m_world->UnloadScene();
    m_physics.reset();
    m_world.reset();
    engine::Platform::Set(nullptr);
    engine::PlayerPrefs::SetStore(nullptr);
}

void GameSession::Start()
{
    // During the start-up the intro loads the game scene itself; a second one beside the logo would mix them.
    if (m_started || m_startingUp)
        return;
    m_scenes->LoadSceneNow(kGameSceneName, false);
}

void GameSession::StartUp()
{
    if (m_started || m_startingUp)
        return;
    m_startingUp = true;
    m_scenes->LoadSceneNow(kLogoSceneName, false);
}

std::string GameSession::Dump()
{
    engine::JsonWriter w;
    w.BeginObject();
    w.Field("engineTime", m_world->time());
    // Until the game scene loads, the dump holds engineTime alone.
    if (m_started)
    {
        DumpDataState(w);
        DumpPlayState(w);
        DumpLaserState(w);
    }
    w.EndObject();
    return w.str();
}

} // namespace game
