// The scenes before the game as a player's launch runs them, headless: the logo and its gate, the privacy consent
// of a first start with its clickable phrases, the intro and its skip, over saves that live across restarts.
#include "game/Scene/StartUpScene.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/OpenSaveStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/Scene/GameSession.h"
#include "support/LogLines.h"
#include "support/TempDir.h"
#include "toolkit/Game/AppInfo.h"
#include "toolkit/Game/Main.h"
#include "toolkit/Game/UI/PrivacyUI.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/SplashVideo.h"
#include "toolkit/Util/Util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace
{

using SaveFolder = TempDir; // a save folder of its own, removed afterwards

// One launch of the game: a session over the save in `folder` (none: a memory save) in `language`.
struct Launch
{
    game::GameSession session;

    explicit Launch(const SaveFolder* folder = nullptr, const std::string& language = "English",
                    const std::string& clock = "2026-01-01T12:00:00")
        : session(Def(folder, language, clock))
    {}

    static game::SessionDef Def(const SaveFolder* folder, const std::string& language, const std::string& clock)
    {
        game::SessionDef def;
        def.language = language;
        def.fixedClockStart = clock;
        if (folder)
            def.store = engine::OpenSaveStore(folder->Path());
        return def;
    }

    engine::World& world() { return session.world(); }
    const std::string& scene() { return session.scenes().activeScene(); }
    void Run(double seconds) { world().Advance(seconds, 60.f); }
    bool Shown(const char* path) { return world().Find(path) != nullptr; }
    std::string TextAt(const char* path)
    {
        engine::GameObject* o = world().FindAny(path);
        engine::Text* t = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text() : "<no text at " + std::string(path) + ">";
    }
    // A tap on the object, through the UI's pointer handling.
    void Tap(const char* path)
    {
        engine::GameObject* o = world().Find(path);
        ASSERT_NE(o, nullptr) << path << " is not shown";
        session.ui().ClickOn(o);
        world().Frame(1.0 / 60.0);
    }
    std::string Tr(const char* key) { return Localization::Instance()->GetString(key); }
};

} // namespace

TEST(StartUpScene, AFirstStartHoldsTheLogoOnTheConsentUntilAgreeThenTheIntroAndTheGame)
{
    Launch l;
    l.session.StartUp();
    EXPECT_EQ(l.scene(), kLogoSceneName);
    l.Run(1.f);
    EXPECT_TRUE(l.Shown("LogoPanel"));
    EXPECT_FALSE(l.Shown("PrivacyUI/root"));
    EXPECT_EQ(l.TextAt("LogoPanel/tagline"), l.Tr("logo_tagline"));

    // At the end of the logo's time the consent opens and the logo stays, however long the player waits.
    l.Run(1.5f);
    EXPECT_TRUE(l.Shown("PrivacyUI/root"));
    l.Run(30.f);
    EXPECT_EQ(l.scene(), kLogoSceneName);
    EXPECT_TRUE(l.Shown("PrivacyUI/okButton"));

    // "Not now": the toast says why, the consent stays, nothing is recorded.
    l.Tap("PrivacyUI/cancelButton");
    l.Run(0.1f);
    EXPECT_TRUE(l.Shown("ToastUI/root"));
    EXPECT_EQ(l.TextAt("ToastUI/messageText"), l.Tr("privacy_need_agree"));
    EXPECT_TRUE(l.Shown("PrivacyUI/root"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstEnterGame", 0), 0);
    EXPECT_EQ(l.scene(), kLogoSceneName);
    // The toast is short and goes by itself.
    l.Run(2.5f);
    EXPECT_FALSE(l.Shown("ToastUI/root"));

    // Agree records the first start and goes on to the intro at the end of that frame.
    l.Tap("PrivacyUI/okButton");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstEnterGame", 0), 1);
    EXPECT_EQ(l.scene(), kSplashSceneName);
    EXPECT_FALSE(l.Shown("LogoPanel"));
    EXPECT_TRUE(l.Shown("SplashVideo"));
    // What outlives scenes is still there (the message box, the toasts, the services).
    EXPECT_NE(Find<UIManager>(), nullptr);

    // The intro plays to its end (24 frames at 12 a second), then the game.
    l.Run(1.f);
    EXPECT_EQ(l.scene(), kSplashSceneName);
    l.Run(1.5f);
    EXPECT_EQ(l.scene(), kGameSceneName);
    EXPECT_TRUE(l.session.started());
    EXPECT_FALSE(l.Shown("SplashVideo"));
    EXPECT_TRUE(l.Shown("MainPanel"));
}

TEST(StartUpScene, ALaterStartSkipsTheConsentAndATapSkipsTheIntro)
{
    SaveFolder folder;
    {
        Launch first(&folder);
        first.session.StartUp();
        first.Run(2.5f);
        first.Tap("PrivacyUI/okButton");
        first.Run(0.1f);
    }
    Launch again(&folder);
    again.session.StartUp();
    again.Run(1.9f);
    EXPECT_EQ(again.scene(), kLogoSceneName);
    again.Run(0.2f);
    EXPECT_FALSE(again.Shown("PrivacyUI/root"));
    EXPECT_EQ(again.scene(), kSplashSceneName);

    again.Run(0.3f);
    auto* splash = again.world().FindObjectOfType<SplashVideo>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->playing());
    const int frame = splash->frameIndex();
    EXPECT_GT(frame, 0);
    again.Tap("SplashVideo");
    EXPECT_EQ(again.scene(), kGameSceneName);
    again.Run(0.5f);
    EXPECT_TRUE(again.Shown("MainPanel"));
}

TEST(StartUpScene, TheIntroSaysItCanBeSkippedInEveryLanguage)
{
    const struct
    {
        const char* language;
        const char* caption;
    } cases[] = {{"English", "Tap to skip"}, {"ChineseSimplified", "点击跳过"}, {"ChineseTraditional", "點擊跳過"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        Launch l(nullptr, c.language);
        engine::PlayerPrefs::SetInt("IsFirstEnterGame", 1);
        l.session.StartUp();
        l.Run(2.2f);
        ASSERT_EQ(l.scene(), kSplashSceneName);
        EXPECT_TRUE(l.Shown("SplashVideo/skipHint"));
        EXPECT_EQ(l.TextAt("SplashVideo/skipHint"), c.caption);
    }
}

TEST(StartUpScene, WithoutAMovieTheIntroGoesStraightToTheGame)
{
    for (const char* url : {"", "generated:no-such-movie"})
    {
        SCOPED_TRACE(url);
        Launch l;
        const std::string name = std::string("Splash of ") + url;
        l.session.scenes().Register(name, [url](engine::World& w) {
            BuildSplashScene(w);
            w.FindObjectOfType<SplashVideo>(true)->videoUrl = url;
        });
        l.session.scenes().LoadSceneNow(name, false);
        l.world().Frame(1.0 / 60.0);
        EXPECT_EQ(l.scene(), kGameSceneName);
    }
}

TEST(StartUpScene, EachLinkOfTheConsentOpensItsPageThroughThePlatform)
{
    for (const char* language : {"English", "ChineseSimplified", "ChineseTraditional"})
    {
        SCOPED_TRACE(language);
        Launch l;
        engine::TestPlatform platform; // records what it is asked to open
        platform.language = language;
        engine::Platform::Set(&platform);
        l.session.StartUp();
        l.Run(2.5f);
        ASSERT_TRUE(l.Shown("PrivacyUI/root"));

        // Every tap area opens exactly one of the two pages, and both pages have one.
        std::set<std::string> opened;
        int areas = 0;
        for (int i = 0; i < 8; ++i)
        {
            const std::string path = "PrivacyUI/privacyText/link[" + std::to_string(i) + "]";
            if (!l.Shown(path.c_str()))
                continue;
            ++areas;
            const size_t before = platform.openedUrls.size();
            l.Tap(path.c_str());
            ASSERT_EQ(platform.openedUrls.size(), before + 1) << path;
            opened.insert(platform.openedUrls.back());
        }
        EXPECT_GE(areas, 2);
        EXPECT_EQ(opened,
                  (std::set<std::string>{AppInfo::Settings().privacyUrl, AppInfo::Settings().userAgreementUrl}));
        // A link is not an answer: the consent stays and nothing is recorded.
        EXPECT_TRUE(l.Shown("PrivacyUI/root"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstEnterGame", 0), 0);
        engine::Platform::Set(nullptr);
    }
}

TEST(StartUpScene, TheConsentNamesTheGameInTheCurrentLanguage)
{
    const struct
    {
        const char* language;
        const char* name;
    } cases[] = {{"English", "Tessar"}, {"ChineseSimplified", "泰沙"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        Launch l(nullptr, c.language);
        l.session.StartUp();
        l.Run(2.5f);
        const std::string text = l.TextAt("PrivacyUI/privacyText");
        EXPECT_EQ(text.find(PrivacyUI::kGameNameWord), std::string::npos) << text;
        EXPECT_NE(text.find(c.name), std::string::npos) << text;
    }
}

TEST(StartUpScene, EveryGameOfTheCatalogueHasItsIconAndAMissingOneIsAnError)
{
    Launch l;
    l.session.StartUp();
    l.Run(0.1f);
    Main* main = Find<Main>();
    UIManager* ui = Find<UIManager>();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(ui, nullptr);
    ASSERT_FALSE(main->veskGameDataList.empty());
    std::set<std::string> names;
    for (const VeskGameData& game : main->veskGameDataList)
    {
        SCOPED_TRACE(game.iconName);
        auto icon = ui->GetGameIcon(game.iconName);
        ASSERT_TRUE(icon.has_value());
        EXPECT_TRUE(icon->valid());
        EXPECT_GT(icon->width, 0);
        EXPECT_EQ(icon->width, icon->height);
        names.insert(icon->name);
        // Asked again, the same picture (not a new one each time).
        EXPECT_EQ(ui->GetGameIcon(game.iconName)->textureId, icon->textureId);
    }
    EXPECT_EQ(names.size(), main->veskGameDataList.size()) << "each game its own icon";

    LogLines log;
    for (const char* missing : {"", "nosuchgame", "../tessar", "TESSAR"})
    {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(ui->GetGameIcon(missing).has_value());
    }
    EXPECT_EQ(log.CountWith({"no icon at UI/Art/ICON/"}), 4);
}

// The two first-start checks, each call in a launch of its own over one save on disk: a restart in between
// every time, the clock of each launch set as the player's device would read it.
TEST(StartUpFirstStart, FirstEnterTrueOnceAcrossRestartsTodayFirstOncePerLocalDay)
{
    SaveFolder folder;
    const struct
    {
        const char* clock;
        bool first;
        bool todayFirst;
    } launches[] = {
        {"2026-03-09T08:00:00", true, true},   // the very first start
        {"2026-03-09T23:59:30", false, false}, // later the same day
        {"2026-03-10T00:00:10", false, true},  // just after midnight
        {"2026-03-10T18:00:00", false, false}, // same day again
        {"2027-03-10T09:00:00", false, true},  // same month and day, another year
    };
    for (const auto& c : launches)
    {
        SCOPED_TRACE(c.clock);
        Launch l(&folder, "English", c.clock);
        EXPECT_EQ(Util::IsFirstEnterGame(), c.first);
        EXPECT_EQ(Util::IsTodayFirstEnterGame(), c.todayFirst);
        l.world().Frame(1.0 / 60.0); // the frame's end saves
    }
}
