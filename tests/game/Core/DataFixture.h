#pragma once
// A game scene reduced to the data layer: a world with a hand-driven clock, an in-memory preferences store,
// the event bus, a localization with a small test dictionary, DataManager and AchievementManager. The screens'
// hooks count their calls, so tests can see what the screens were told.
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/DataLinks.h"
#include "game/Core/DataManager.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Util/Localization.h"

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
        engine::PlayerPrefs::SetStore(&store);
        BuildScene();
        baseline = Snapshot();
    }

    void TearDown() override
    {
        world.reset();
        DataLinks::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // Loads the data layer as the game scene does at start.
    void StartGame()
    {
        dm->Init();
        am->InitAchievementDatas();
    }

    // A new game scene over the same store, as after quitting and starting again.
    void Restart()
    {
        world.reset();
        BuildScene();
        StartGame();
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
    std::unique_ptr<engine::World> world;
    DataManager* dm = nullptr;
    AchievementManager* am = nullptr;
    Localization* loc = nullptr;
    std::map<std::string, int> events;    // event name -> pushes seen
    std::map<std::string, int> hookCalls; // hook name -> calls
    std::vector<GuideType> guides;
    std::map<std::string, std::string> baseline; // the store right after the scene was built

private:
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
        dm = world->CreateGameObject("DataManager")->AddComponent<DataManager>();
        am = world->CreateGameObject("AchievementManager")->AddComponent<AchievementManager>();

        DataLinks::Reset();
        auto count = [this](const char* name) { return [this, name] { ++hookCalls[name]; }; };
        DataLinks::updateMoneyText = count("updateMoneyText");
        DataLinks::updateBlackBrickCount = count("updateBlackBrickCount");
        DataLinks::updateBallCount = count("updateBallCount");
        DataLinks::updateSystemBtnShow = count("updateSystemBtnShow");
        DataLinks::updateShowBall = count("updateShowBall");
        DataLinks::updateBossCostBar = count("updateBossCostBar");
        DataLinks::updateCanClaimGold = count("updateCanClaimGold");
        DataLinks::updateShowLaser = count("updateShowLaser");
        DataLinks::achievementReachLevel = count("achievementReachLevel");
        DataLinks::achievementBreakBrickCount = count("achievementBreakBrickCount");
        DataLinks::achievementBlackBrickCount = count("achievementBlackBrickCount");
        DataLinks::showGuide = [this](GuideType g) { guides.push_back(g); };
    }
};
