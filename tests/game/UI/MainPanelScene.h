/*
 * Builds a fresh world before each test and gives the test raw pointers into it. SetUp runs the
 * seedStore hook, then Build creates the managers, the canvas and the screens between BeginLoad
 * and EndLoad and runs one frame. Tests move the clock with FinishStartUp or Advance, act through
 * the pointers, and read results with Shown, FloatingTexts and Sounds. The preference store, the
 * globals and the sound recorder outlive the world, and after TearDown the raw pointers must not
 * be used.
 */
#pragma once
// A game scene reduced to the screens' side: the data layer (DataManager, AchievementManager, GameManager), the
// event bus, sound on a recording back end, a small test dictionary, and the main panel, floating texts and
// hint built by their screen builders on a root canvas. No playfield: the panel's calls into it are skipped.
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameSignals.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/Misc/GuideManager.h"
#include "game/Scene/Screens/FlyTextScreen.h"
#include "game/Scene/Screens/GuideScreen.h"
#include "game/Scene/Screens/MainPanelScreen.h"
#include "game/UI/MainPanel.h"
#include "game/UI/MainPanelBallInfo.h"
#include "game/UI/MainPanelBallItem.h"
#include "game/UI/MainPanelPowerUpItem.h"
#include "support/FloatingTexts.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Game/Core/SoundManagerTestAudio.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/Util/ButtonPress.h"
#include "toolkit/Util/Localization.h"

#include "support/ScopedGameGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One key=value pair per line, joined into a single string. Tests compare against these exact
// words. In levelCompleteReward, {0} is the level, {1} the bonus and {2} their product, while the
// dollar sign is plain text: bonus 5 at level 12 gives "Level 12 cleared! +$60.00 (5 x 12)".
inline constexpr const char* kScreensTestLanguage = "BASIC_n=Basic\n"
                                                    "PLASMA_n=Plasma\n"
                                                    "SNIPER_n=Sniper\n"
                                                    "SCATTER_n=Scatter\n"
                                                    "CANNON_n=Cannon\n"
                                                    "POISON_n=Poison\n"
                                                    "BASIC_d=Bounces around\n"
                                                    "speed=Speed\n"
                                                    "power=Power\n"
                                                    "range=Range\n"
                                                    "extraBallCount=Extra balls\n"
                                                    "maxBallCountTip=Ball limit reached\n"
                                                    "noMoneyTip=Not enough money\n"
                                                    "levelCompleteReward=Level {0} cleared! +${2} ({1} x {0})\n"
                                                    "guide_ClickBrick=Tap a brick\n"
                                                    "guide_PowerUp=Use a power-up\n"
                                                    "guide_Achievement=See achievements\n"
                                                    "puN_CashedUp=Cashed Up\n";

// GoogleTest makes a new fixture object for every test, so no saved value or recorded sound
// carries over. Screen size, canvasMatch and seedStore are read during SetUp; changing them in a
// test body has no effect unless Build runs again.
class MainPanelScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty std::function throws when called, so the hook is tested first. It runs ahead of
        // Build so that saved values are in the store before the managers exist.
        if (seedStore)
            seedStore();
        Build();
    }
    void TearDown() override { world.reset(); }

    void Build()
    {
        world = std::make_unique<engine::World>();
        world->screenWidth = screenWidth;
        world->screenHeight = screenHeight;
        world->BeginLoad();
        loc = world->CreateGameObject("Localization")->AddComponent<Localization>();
        loc->languages = {{"English", kScreensTestLanguage}};
        // Fixed to English so that the texts don't depend on the machine running the tests.
        loc->deviceLanguage = [] { return SystemLanguage::English; };
        world->CreateGameObject("EventManager")->AddComponent<ZoEvent::EventManager>();
        ui = world->CreateGameObject("UIManager")->AddComponent<UIManager>();
        signals = world->CreateGameObject("GameSignals")->AddComponent<GameSignals>();
        dm = world->CreateGameObject("DataManager")->AddComponent<DataManager>();
        world->CreateGameObject("AchievementManager")->AddComponent<AchievementManager>();
        gm = world->CreateGameObject("GameManager")->AddComponent<GameManager>();
        sm = world->CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        canvas = world->CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = canvasMatch;
        panel = BuildMainPanel(*world, canvas);
        fly = BuildFlyTextPanel(*world, canvas);
        // The guide takes the finished panel, so the panel has to be built before it.
        guide = BuildGuideManager(*world, canvas, panel);
        world->EndLoad();
        // This frame is shorter than the panel's 0.1 s start-up delay, so a test begins with the
        // shop still unfilled.
        world->Frame(0.02);
    }

    // Frames of 1/50 s for `seconds`.
    void Advance(double seconds) { world->Advance(seconds, 50.f); }
    // Past the panel's 0.1 s start-up delay.
    void FinishStartUp() { Advance(0.2); }

    // Reads the button's own flag only: a button under a hidden parent still counts as shown.
    bool Shown(engine::Button* b) const { return b->gameObject()->activeSelf(); }
    // Texts flying now in the floating-text layer.
    std::vector<std::string> FloatingTexts() const { return FloatingTextsOf(*fly); }
    // Covers the whole test, since nothing here clears the recording between steps.
    std::vector<std::string> Sounds() const { return audio.backend.StartedClips(); }

    std::function<void()> seedStore; // runs before the scene is built
    int screenWidth = 1080;          // pixels
    int screenHeight = 1920;
    float canvasMatch = 0.5f; // as the game scene's canvas
    engine::MemoryPrefsStore store;
    // Takes the store's address, so the store is declared first: members are built in this order
    // and destroyed in reverse.
    ScopedGameGlobals globals{&store};
    ScopedRecordingAudio audio;
    std::unique_ptr<engine::World> world;
    // The pointers from here on don't own their objects; they are null until Build fills them.
    Localization* loc = nullptr;
    DataManager* dm = nullptr;
    GameManager* gm = nullptr;
    SoundManager* sm = nullptr;
    UIManager* ui = nullptr;
    GameSignals* signals = nullptr;
    engine::GameObject* canvas = nullptr;
    MainPanel* panel = nullptr;
    FlyTextPanel* fly = nullptr;
    GuideManager* guide = nullptr;
};
