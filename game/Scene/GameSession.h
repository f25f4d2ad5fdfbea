#pragma once
// One running game: the engine world with its systems (physics, UI, rendering, the preferences commit), the
// save store, the platform services, and the game scene once started. The window, the script driver, the
// simulation and the benchmarks all run the game through this.
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine
{
class Physics2D;
class SceneManager;
class UISystem;
class RenderSystem;
} // namespace engine

namespace game
{

struct SessionDef
{
    // The save, the session's from then on (engine::OpenSaveStore opens the one in a data folder); null: an
    // in-memory store (nothing is saved).
    std::unique_ptr<engine::PrefsStore> store;
    uint64_t seed = 1;
    // Wall clock: real local time, or a clock that starts at fixedClockStart and moves with engine time.
    bool realClock = false;
    std::string fixedClockStart = "2026-01-01T12:00:00";
    // Device language reported to the game ("English", "ChineseSimplified", ...); empty: the machine's.
    std::string language;
};

// Wall clock of a headless run: a start moment plus the engine time since, plus manual moves.
class SessionPlatform : public engine::PlatformServices
{
public:
    explicit SessionPlatform(const engine::World& world) : m_world(world) {}
    int64_t baseSeconds = 0;
    bool realClock = false;
    std::string language = "English";
    engine::LocalDateTime LocalNow() const override;
    std::string DeviceLanguage() const override { return language; }
    engine::NetworkReachability Reachability() const override
    {
        return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    bool OpenURL(const std::string&) override { return false; }
    // Recorded, and handed to the machine (which ignores it without a window).
    void SetScreenKeptAwake(bool awake) override
    {
        screenKeptAwake = awake;
        m_desktop.SetScreenKeptAwake(awake);
    }
    bool screenKeptAwake = false;
    // Sets the clock so that it reads `moment` now.
    void SetNow(const engine::LocalDateTime& moment);
    void AdvanceSeconds(int64_t s) { baseSeconds += s; }

private:
    const engine::World& m_world;
    engine::DesktopPlatform m_desktop;
};

class GameSession
{
public:
    explicit GameSession(SessionDef def);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::World& world() { return *m_world; }
    engine::PrefsStore& store() { return *m_store; }
    SessionPlatform& platform() { return *m_platform; }
    engine::Physics2D& physics() { return *m_physics; }
    engine::UISystem& ui() { return *m_ui; }

    // Builds the game scene at once (the scripts, the simulation and the tests start here); nothing after StartUp.
    void Start();
    // Starts as a player's launch does: the logo, the privacy consent on a first start, the intro, then the game
    // scene (game/Scene/StartUpScene.h).
    void StartUp();
    bool started() const { return m_started; }
    bool startingUp() const { return m_startingUp; }
    // Runs each time the game scene has been built, with its Canvas root.
    std::function<void(engine::GameObject* canvas)> onGameScene;
    engine::SceneManager& scenes() { return *m_scenes; }
    // One line of JSON: engine time and the state of every manager present.
    std::string Dump();

private:
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<engine::PrefsStore> m_store;
    std::unique_ptr<SessionPlatform> m_platform;
    std::unique_ptr<engine::Physics2D> m_physics;
    std::unique_ptr<engine::UISystem> m_ui;
    std::unique_ptr<engine::System> m_commit;
    std::unique_ptr<engine::SceneManager> m_scenes;
    bool m_started = false;
    bool m_startingUp = false;
};

} // namespace game
