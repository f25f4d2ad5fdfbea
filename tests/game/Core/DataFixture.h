#pragma once
// A game scene reduced to the data layer: a world with a hand-driven clock, an in-memory preferences store,
// the event bus, a localization with a small test dictionary, GameSignals, DataManager and AchievementManager.
// Every signal's raises are counted by name, so tests can see what the screens were told.
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Util/Localization.h"

#include "support/ScopedGameGlobals.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

inline constexpr const char* kTestLanguageText = "BASIC_n=Basic\n"
                                                 "PLASMA_n=Plasma\n"
                                                 "SNIPER_n=Sniper\n"
                                                 "SCATTER_n=Scatter\n"
                                                 "CANNON_n=Cannon\n"
                                                 "POISON_n=Poison\n"
                                                 "BASIC_d=Bounces around\n"
                                                 "pDBallPower=Power x{0} -> x{1}\n"
                                                 "pDUnlockVausLaser=Lasers: {0}\n"
                                                 "puN_CashedUp=Cashed Up\n"
                                                 "puD_DemonCore=Deals {0} damage\n"
                                                 "bsn_Shield=Shield\n"
                                                 "bsd_RestoresHp=Every {0} s restores {1}%\n"
                                                 "bsd_HalfDamage=Half damage from {0}\n"
                                                 "bsd_DoubleDamage=Double damage from {0}\n"
                                                 "bsd_TimeLimit=Win within {0} s\n"
                                                 "bsd_FreezesSniperBall=Every {0} s freezes {1} for {2} s\n"
                                                 "bsd_FreezesBallsInTarget=Every {0} s a target freezes for {1} s\n"
                                                 "bsd_Shield=Every {0} s a shield for {1} s\n"
                                                 "BlockHero_bn=Block Hero\n"
                                                 "MasterMind_bn=Master Mind\n"
                                                 "acDBallDamage=Deal damage\n"
                                                 "acDReachLevel=Reach level {0}\n";

class DataFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildScene();
        baseline = Snapshot();
    }

    void TearDown() override { world.reset(); }

    // Loads the data layer as the game scene does at start.
    void StartGame()
    {
        dm->Init();
        am->InitAchievementDatas();
    }

    // A new game scene over the same store, as after quitting and starting again.
    void Restart()
    {
        sceneGameManager = nullptr;
        scenePlayfield = nullptr;
        world.reset();
        BuildScene();
        StartGame();
    }

    // The screens go: signals are raised to nobody.
    void DropListeners() { links.Clear(); }

    // A GameManager and a GamePlayManager in the scene for the data layer to ask (the chosen prestige bonus, boss
    // pictures, the Cashed Up doubling). Their objects stay inactive: a started GameManager would load the data
    // layer again, a started playfield would build the field.
    GameManager& SceneGameManager()
    {
        if (!sceneGameManager)
            sceneGameManager = InactiveObject("GameManager")->AddComponent<GameManager>();
        return *sceneGameManager;
    }
    GamePlayManager& ScenePlayfield()
    {
        if (!scenePlayfield)
            scenePlayfield = InactiveObject("GamePlayManager")->AddComponent<GamePlayManager>();
        return *scenePlayfield;
    }

    // Moves engine time forward by one frame of the given length.
    void Advance(double seconds) { world->Frame(seconds); }

    std::optional<std::string> Stored(const std::string& key) const
    {
        for (const auto& e : store.Entries())
            if (e.key == key)
                return e.value;
        return std::nullopt;
    }
    int StoredInt(const std::string& key) const { return std::stoi(Stored(key).value_or("-123456")); }

    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> m;
        for (const auto& e : store.Entries())
            m[e.key] = e.value;
        return m;
    }
    // Keys added or changed since the snapshot.
    std::set<std::string> ChangedSince(const std::map<std::string, std::string>& before) const
    {
        std::set<std::string> changed;
        for (const auto& [k, v] : Snapshot())
        {
            auto it = before.find(k);
            if (it == before.end() || it->second != v)
                changed.insert(k);
        }
        return changed;
    }

    engine::MemoryPrefsStore store;
    ScopedGameGlobals globals{&store};
    std::unique_ptr<engine::World> world;
    DataManager* dm = nullptr;
    AchievementManager* am = nullptr;
    Localization* loc = nullptr;
    std::map<std::string, int> events; // event name -> pushes seen
    std::map<std::string, int> raised; // signal name -> raises
    GameSignals* signals = nullptr;
    std::vector<GuideType> guides;
    std::map<std::string, std::string> baseline; // the store right after the scene was built

private:
    engine::Connections links;
    GameManager* sceneGameManager = nullptr;
    GamePlayManager* scenePlayfield = nullptr;

    engine::GameObject* InactiveObject(const char* name)
    {
        engine::GameObject* o = world->CreateGameObject(name);
        o->SetActive(false);
        return o;
    }

    void BuildScene()
    {
        world = std::make_unique<engine::World>();
        world->BeginLoad();
        loc = world->CreateGameObject("Localization")->AddComponent<Localization>();
        loc->languages = {{"English", kTestLanguageText}};
        loc->deviceLanguage = [] { return SystemLanguage::English; };
        world->EndLoad();

        auto* bus = world->CreateGameObject("EventManager")->AddComponent<ZoEvent::EventManager>();
        int key = 0;
        for (const char* name : {"evemtMoneyChange", "eventOnPUC", "eventOnDb"})
        {
            std::string n = name;
            bus->Register(n, ZoEvent::EventManager::EventHandler::Keyed(
                                 this, key++, [this, n](void*, const ZoEvent::Event&) { ++events[n]; }));
        }
        signals = world->CreateGameObject("GameSignals")->AddComponent<GameSignals>();
        dm = world->CreateGameObject("DataManager")->AddComponent<DataManager>();
        am = world->CreateGameObject("AchievementManager")->AddComponent<AchievementManager>();

        auto count = [this](const char* name) { return [this, name] { ++raised[name]; }; };
        links += signals->moneyChanged.Connect(count("moneyChanged"));
        links += signals->blackBricksChanged.Connect(count("blackBricksChanged"));
        links += signals->ballCountChanged.Connect(count("ballCountChanged"));
        links += signals->featuresUnlocked.Connect(count("featuresUnlocked"));
        links += signals->shownBallChanged.Connect(count("shownBallChanged"));
        links += signals->bossCostChanged.Connect(count("bossCostChanged"));
        links += signals->claimableGoldChanged.Connect(count("claimableGoldChanged"));
        links += signals->laserUnlocked.Connect(count("laserUnlocked"));
        links += signals->reachLevelChanged.Connect(count("reachLevelChanged"));
        links += signals->brickBreakCountChanged.Connect(count("brickBreakCountChanged"));
        links += signals->blackBrickBreakCountChanged.Connect(count("blackBrickBreakCountChanged"));
        links += signals->guideDue.Connect([this](GuideType g) { guides.push_back(g); });
    }
};
