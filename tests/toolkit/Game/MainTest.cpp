/*
 * Runs Main's start-up in a small scene and checks the user id, frame rate, logging, network
 * check, game catalogue, start counter and legal pages. StartUp installs a test platform, a
 * preference store and an advertising service whose network answer can be set; StartMain then
 * loads Main and runs one frame. Tests adjust the clock, language or network between those two
 * steps and read the outcome from Main, the message box, the platform and the store. The store is
 * created outside StartUp, so building a second StartUp over it acts as a restart.
 */
#include "toolkit/Game/Main.h"

#include "UI/UITestCanvas.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "toolkit/Game/AppInfo.h"
#include "toolkit/SDK/AdPlatform.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/Util/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>

namespace
{

// An advertising service whose network answer the test sets; it counts the exits it is told of.
class NetworkAds : public AdPlatform
{
public:
    // Connected by default, so a start goes through unless a test sets NotReachable.
    engine::NetworkReachability reach = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    int exits = 0;
    void ShowRewardVideo(Action, bool, const std::string&) override {}
    void FetchInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, Action, bool) override {}
    void ApplicationExit() override { ++exits; }
    engine::NetworkReachability Reachability() const override { return reach; }
};

// The machine's zone for the length of a test.
class ScopedZone
{
public:
    explicit ScopedZone(const char* tz)
    {
        // The old value is copied because the pointer from getenv may no longer be valid after
        // setenv. If TZ was not set, m_old stays empty and the destructor removes the variable
        // again.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect local
        // time conversions.
        tzset();
    }
    ~ScopedZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time, possibly in the middle of another test.
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    std::optional<std::string> m_old;
};

// A start-up scene of the test's own: the message box, the advertising bridge and Main, over a store that
// outlives the scene (so a second StartScene is a restart).
struct StartUp : UITestCanvas
{
    engine::TestPlatform platform;
    NetworkAds ads;
    UIManager* ui = nullptr;
    Main* main = nullptr;

    explicit StartUp(engine::MemoryPrefsStore& store, uint64_t seed = 1)
    {
        engine::PlayerPrefs::SetStore(&store);
        engine::Platform::Set(&platform);
        // Seeded before Main exists, because SeedDrawing counts on Main's random part being the
        // first draw from this generator.
        world->random().Seed(seed);
        ui = MakeUIManager();
        world->CreateGameObject("SDKManagerV2")->AddComponent<SDKManagerV2>()->platform = &ads;
    }
    ~StartUp()
    {
        // The world belongs to the base class, which is destroyed after this struct's own members.
        // Resetting it here lets the components go while ads, the platform and the store are still
        // there for them to use.
        world.reset();
        engine::Platform::Set(nullptr);
        engine::PlayerPrefs::SetStore(nullptr);
        // The verbose flag is global and a debug start turns it on, so it is cleared for the next
        // test.
        engine::Log::SetVerbose(false);
    }
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    void StartMain(bool debug = false)
    {
        // The fields are filled in between BeginLoad and EndLoad so that they are in place when
        // Main starts up in the frame below.
        world->BeginLoad();
        auto* m = world->CreateGameObject("Main")->AddComponent<Main>();
        m->isDebug = debug;
        m->showVersion = " v9.9";
        world->EndLoad();
        main = m;
        world->Frame(0.02);
    }
};

// The first seed whose first draw of 0..999 is `part`: the start then draws exactly that random part.
uint64_t SeedDrawing(int part)
{
    // The search has no upper limit, so part must lie within 0 to 999, the values the draw can
    // give.
    for (uint64_t seed = 1;; ++seed)
    {
        engine::Random r(seed);
        if (r.Range(0, 1000) == part)
            return seed;
    }
}

TEST(MainUtid, FirstStartStoresTheLocalWallClockMillisecondsAndTheRandomPart)
{
    // Eight hours ahead of UTC: the id keeps the local reading, not the true instant 8 hours earlier.
    ScopedZone zone("CST-8");
    engine::MemoryPrefsStore store;
    {
        StartUp s(store, SeedDrawing(7));
        s.platform.now = {2024, 1, 1, 0, 0, 0};
        s.StartMain();
        // Local midnight on 1 January 2024, read as if it were UTC, is 1704067200000 milliseconds,
        // and the random part 7 is appended as a digit, not added. The true instant would have
        // given 1704038400000.
        EXPECT_EQ(engine::PlayerPrefs::GetString("userTimeId"), "17040672000007");
        EXPECT_EQ(s.main->utid, "17040672000007");
    }
    {
        // A later start keeps the id, whatever the clock and the draw.
        StartUp s(store, 99);
        s.platform.now = {2025, 6, 1, 8, 0, 0};
        s.StartMain();
        EXPECT_EQ(s.main->utid, "17040672000007");
        s.main->ResetUtid();
        EXPECT_EQ(engine::PlayerPrefs::GetString("userTimeId"), s.main->utid);
        // Seed 99 was not searched for, so its random part is unknown and only the milliseconds,
        // those of 1 June 2025 at 08:00, are compared.
        EXPECT_TRUE(s.main->utid.starts_with("1748764800000")) << s.main->utid;
    }
}

TEST(MainUtid, RandomPartHasNoLeadingZeros)
{
    const engine::LocalDateTime t{2024, 1, 1, 0, 0, 0};
    // The random part is appended without padding, so with 13 digits of milliseconds the id is 14
    // to 16 digits long: 0 adds one digit, 42 two and 999 three.
    EXPECT_EQ(Main::MakeUtid(t, 0), "17040672000000");
    EXPECT_EQ(Main::MakeUtid(t, 42), "170406720000042");
    EXPECT_EQ(Main::MakeUtid(t, 999), "1704067200000999");
    // One second after the epoch is 1000 milliseconds, followed by 5.
    EXPECT_EQ(Main::MakeUtid({1970, 1, 1, 0, 0, 1}, 5), "10005");
}

TEST(MainStart, RunsAtThirtyFramesKeepsTheScreenAwakeAndGivesItBackOnQuit)
{
    engine::MemoryPrefsStore store;
    StartUp s(store);
    // A rate far from 30, so the check below can only pass if the start sets it.
    s.world->targetFrameRate = 300;
    s.StartMain(true);
    EXPECT_EQ(s.world->targetFrameRate, 30);
    EXPECT_TRUE(engine::Log::Verbose());
    EXPECT_EQ(s.main->startShowVersion, " v9.9");
    EXPECT_TRUE(s.main->gameObject()->dontDestroyOnLoad);
    EXPECT_TRUE(s.platform.screenKeptAwake);
    EXPECT_FALSE(s.ui->messageBoxUI->IsShow());

    // Quitting has to run the hook that lets the screen sleep again and tells the advertising
    // service exactly once.
    s.world->SendApplicationQuit();
    EXPECT_FALSE(s.platform.screenKeptAwake);
    EXPECT_EQ(s.ads.exits, 1);
}

TEST(MainStart, LogStaysOffWithoutDebug)
{
    engine::MemoryPrefsStore store;
    StartUp s(store);
    // Turned on first, so the start has to switch it off itself; a start that left the flag alone
    // would fail.
    engine::Log::SetVerbose(true);
    s.StartMain(false);
    EXPECT_FALSE(engine::Log::Verbose());
}

TEST(MainNetwork, NoNetworkShowsTheBoxInTheDevicesLanguageAndItsButtonQuits)
{
    struct Case
    {
        const char* deviceLanguage;
        const char* text;
        const char* button;
    };
    // The three Chinese settings get the Chinese text; Japanese stands for the other languages,
    // which fall back to English.
    const Case cases[] = {{"English", Main::kNoNetworkEn, Main::kNoNetworkOkEn},
                          {"Japanese", Main::kNoNetworkEn, Main::kNoNetworkOkEn},
                          {"Chinese", Main::kNoNetworkZh, Main::kNoNetworkOkZh},
                          {"ChineseSimplified", Main::kNoNetworkZh, Main::kNoNetworkOkZh},
                          {"ChineseTraditional", Main::kNoNetworkZh, Main::kNoNetworkOkZh}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.deviceLanguage);
        engine::MemoryPrefsStore store;
        StartUp s(store);
        s.platform.language = c.deviceLanguage;
        s.ads.reach = engine::NetworkReachability::NotReachable;
        s.StartMain();
        MessageBoxUI* box = s.ui->messageBoxUI;
        ASSERT_TRUE(box->IsShow());
        EXPECT_EQ(box->contentText->text(), c.text);
        EXPECT_EQ(box->okText->text(), c.button);
        // With cancel hidden, the box offers only the button that quits.
        EXPECT_FALSE(box->cancelButton->gameObject()->activeSelf());
        EXPECT_TRUE(s.main->startFailed);
        // A failed start does not quit by itself; the request comes only from pressing the button.
        EXPECT_FALSE(s.world->quitRequested);

        ASSERT_TRUE(box->okButton->Press());
        EXPECT_TRUE(s.world->quitRequested);
        // The quit hook ran: the platform was told and the screen may sleep again.
        EXPECT_EQ(s.ads.exits, 1);
        EXPECT_FALSE(s.platform.screenKeptAwake);
    }
}

TEST(MainNetwork, EitherKindOfNetworkLetsTheStartGoOn)
{
    for (auto reach : {engine::NetworkReachability::ReachableViaCarrierDataNetwork,
                       engine::NetworkReachability::ReachableViaLocalAreaNetwork})
    {
        engine::MemoryPrefsStore store;
        StartUp s(store);
        s.ads.reach = reach;
        s.StartMain();
        EXPECT_FALSE(s.ui->messageBoxUI->IsShow());
        EXPECT_FALSE(s.main->startFailed);
        EXPECT_FALSE(s.world->quitRequested);
    }
}

TEST(MainCatalogue, CurrentGameRandomOtherGameAndDisplayNames)
{
    engine::MemoryPrefsStore store;
    StartUp s(store);
    s.StartMain();
    Main& m = *s.main;
    ASSERT_EQ(m.veskGameDataList.size(), 4u);
    const VeskGameData* cur = m.GetCurVeskGameData();
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(cur->gameType, EGameType::Tessar);
    EXPECT_EQ(m.curGameData.nameEn, "Tessar");
    EXPECT_EQ(m.GetVeskGameData(EGameType::None), nullptr);
    // Development runs only store the name.
    EXPECT_EQ(engine::PlayerPrefs::GetString("CurGameName", "-"), "-");

    std::set<EGameType> drawn;
    // The generator has a fixed seed, so the draws are the same on every run, and 200 of them are
    // plenty to meet each of the three other games.
    for (int i = 0; i < 200; ++i)
    {
        const VeskGameData* other = m.GetRandomVeskGameData();
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other->gameType, EGameType::Tessar);
        drawn.insert(other->gameType);
    }
    EXPECT_EQ(drawn.size(), 3u); // every other game comes up

    // The names depend on the Localization component's language: English picks the En fields, and
    // each of the three Chinese settings picks the plain ones.
    auto* loc = s.world->CreateGameObject("Localization")->AddComponent<Localization>();
    loc->curLanguage = SystemLanguage::English;
    EXPECT_EQ(cur->GameName(), cur->nameEn);
    EXPECT_EQ(cur->GameIntroduce(), cur->introduceEn);
    for (SystemLanguage l :
         {SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional})
    {
        loc->curLanguage = l;
        EXPECT_EQ(cur->GameName(), cur->name);
        EXPECT_EQ(cur->GameIntroduce(), cur->introduce);
    }

    // A catalogue of this game alone has no other game to offer.
    std::erase_if(m.veskGameDataList, [](const VeskGameData& d) { return d.gameType != EGameType::Tessar; });
    // With no candidate left the method must return null, not draw on until it finds a different
    // game.
    EXPECT_EQ(m.GetRandomVeskGameData(), nullptr);
}

TEST(MainCatalogue, DevelopmentRunStoresTheCurrentGamesName)
{
    engine::MemoryPrefsStore store;
    StartUp s(store);
    s.StartMain();
    // StartMain leaves this flag at its default, so it is set afterwards and the catalogue step is
    // called directly.
    s.main->developmentRun = true;
    s.main->InitZoGameData();
    EXPECT_EQ(engine::PlayerPrefs::GetString("CurGameName"), s.main->GetCurVeskGameData()->name);
}

TEST(MainEnterGameNumber, CountsEveryCallAcrossRestarts)
{
    engine::MemoryPrefsStore store;
    for (int start = 1; start <= 3; ++start)
    {
        StartUp s(store);
        s.StartMain();
        // Main's own count reads 0 after each start even when the store holds more. On the third
        // start the store holds 2, and the call below brings both to 3.
        EXPECT_EQ(s.main->EnterGameNumber(), 0); // no flow counts on its own
        s.main->SetEnterGameNumber();
        EXPECT_EQ(s.main->EnterGameNumber(), start);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("EnterGameNumber_u"), start);
    }
}

TEST(MainLegalPages, OpenTheConfiguredAddresses)
{
    engine::MemoryPrefsStore store;
    StartUp s(store);
    s.StartMain();
    EXPECT_TRUE(s.main->OpenPrivacy());
    EXPECT_TRUE(s.main->OpenUserAgreement());
    // The pages are recorded in call order, privacy first, and compared with the settings so that
    // changing an address does not break the test.
    ASSERT_EQ(s.platform.openedUrls.size(), 2u);
    EXPECT_EQ(s.platform.openedUrls[0], AppInfo::Settings().privacyUrl);
    EXPECT_EQ(s.platform.openedUrls[1], AppInfo::Settings().userAgreementUrl);
}

} // namespace
