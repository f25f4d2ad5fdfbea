#include "game/Scene/GameSession.h"

#include "engine/audio/Audio.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/UISystem.h"
#include "game/Core/DataStateDump.h"
#include "game/Core/GamePlayManager.h"
#include "game/Scene/GameScene.h"

#include <cmath>

namespace game
{

namespace
{
// Writes the frame's changes to the save in one transaction, last thing in the frame.
class PrefsCommitSystem : public engine::System
{
public:
    explicit PrefsCommitSystem(engine::PrefsStore& store) : m_store(store) {}
    int Order() const override { return 1000; }
    void EndFrame() override
    {
        if (m_store.Dirty())
            m_store.Commit();
    }

private:
    engine::PrefsStore& m_store;
};
} // namespace

engine::LocalDateTime SessionPlatform::LocalNow() const
{
    if (realClock)
        return m_desktop.LocalNow();
    return engine::FromSecondsSinceYear1(baseSeconds + static_cast<int64_t>(std::floor(m_world.time())));
}

void SessionPlatform::SetNow(const engine::LocalDateTime& moment)
{
    realClock = false;
    baseSeconds = engine::SecondsSinceYear1(moment) - static_cast<int64_t>(std::floor(m_world.time()));
}

GameSession::GameSession(const SessionDef& def)
{
    m_world = std::make_unique<engine::World>();
    m_world->random().Seed(def.seed);

    if (def.dataDir.empty())
        m_store = std::make_unique<engine::MemoryPrefsStore>();
    else
    {
        auto sqlite = engine::SqlitePrefsStore::Open(def.dataDir / "prefs.sqlite3");
        if (sqlite)
            m_store = std::move(sqlite);
        else
        {
            engine::Log::Error("the save in {} could not be opened; this run keeps its progress in memory only",
                               def.dataDir.string());
            m_store = std::make_unique<engine::MemoryPrefsStore>();
        }
    }
    engine::PlayerPrefs::SetStore(m_store.get());

    m_platform = std::make_unique<SessionPlatform>(*m_world);
    m_platform->realClock = def.realClock;
    engine::LocalDateTime start;
    if (!engine::ParseIsoLocal(def.fixedClockStart, start))
        start = {2026, 1, 1, 12, 0, 0};
    m_platform->baseSeconds = engine::SecondsSinceYear1(start);
    engine::DesktopPlatform desktop;
    m_platform->language = def.language.empty() ? desktop.DeviceLanguage() : def.language;
    engine::Platform::Set(m_platform.get());

    m_physics = std::make_unique<engine::Physics2D>(*m_world);
    m_ui = std::make_unique<engine::UISystem>(*m_world);
    m_world->AddSystem(m_ui.get());
    m_commit = std::make_unique<PrefsCommitSystem>(*m_store);
    m_world->AddSystem(m_commit.get());
}

GameSession::~GameSession()
{
    if (m_store)
        m_store->Commit();
    // The scene goes before the services it uses; the physics must go before its world.
    m_world->RemoveSystem(m_ui.get());
    m_world->RemoveSystem(m_commit.get());
    m_world->UnloadScene();
    m_physics.reset();
    m_world.reset();
    engine::Platform::Set(nullptr);
    engine::PlayerPrefs::SetStore(nullptr);
}

void GameSession::Start()
{
    if (m_started)
        return;
    m_started = true;
    BuildGameScene(*m_world, m_ui.get());
}

std::string GameSession::Dump()
{
    engine::JsonWriter w;
    w.BeginObject();
    w.Field("engineTime", m_world->time());
    if (m_started)
    {
        DumpDataState(w);
        DumpPlayState(w);
    }
    w.EndObject();
    return w.str();
}

} // namespace game
