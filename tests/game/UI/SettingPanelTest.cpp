// The settings pop-up in the real game scene: the switches and what they keep, the pages it opens, the support
// button, and its labels on every opening.
#include "game/UI/SettingPanel.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/UI/AdRewardBtn.h"
#include "game/UI/AdRewardPanel.h"

#include "engine/core/Log.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/AppInfo.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Game/Core/SoundManagerTestAudio.h"
#include "toolkit/Util/Util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using playfield_test::PlayfieldScene;

// The scene with its sounds recorded; the settings opened from the main panel as a player opens them.
struct SettingsScene
{
    // Saved integers go to the scene before anything is pressed, so a test sets its starting state
    // here. The opening press is itself recorded as one click, which is why tests take a count
    // first and compare differences.
    explicit SettingsScene(std::vector<std::pair<std::string, int>> ints = {}) : s(std::move(ints))
    {
        Press("MainPanel/settingBtn");
    }

    // Returns void because gtest's fatal assertions need that, and it keeps them out of the
    // constructor, where they cannot be used. A missing path ends only this helper: the failure is
    // recorded and the calling test goes on.
    void Press(const char* path)
    {
        engine::GameObject* o = s.world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        s.ui->ClickOn(o);
        // One frame runs after the click, so every check that follows a press sees the state after
        // that frame.
        s.Frame();
    }
    // Dereferences without a check, so the panel must exist; the first test asserts that.
    SettingPanel& panel() const { return *s.gm().settingPanel; }
    // A missing object or text component gives a marker string holding the path instead of a
    // crash, so the failed comparison says which label was not found.
    std::string Text(const char* path) const
    {
        engine::GameObject* o = s.world->Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + std::string(path) + ">";
    }
    // Counts over the whole life of the recorder, the click of the opening press included. Other
    // sounds are passed over.
    size_t Clicks() const
    {
        size_t n = 0;
        for (const auto& c : audio.backend.started)
            n += c.clip == "Sound/Click";
        return n;
    }

    // Must stay declared before the scene: members are destroyed in reverse order, so the recorder
    // outlives the scene that plays into it.
    ScopedRecordingAudio audio;
    PlayfieldScene s;
};

// Walks up the parents. The root counts as under itself, and a null object gives false.
bool IsUnder(const engine::GameObject* o, const engine::GameObject* root)
{
    for (; o != nullptr; o = o->parent())
        if (o == root)
            return true;
    return false;
}

TEST(SettingPanel, OpensFromTheMainPanelWithEveryLabelWritten)
{
    SettingsScene t;
    ASSERT_NE(t.s.gm().settingPanel, nullptr);
    EXPECT_TRUE(t.panel().IsShow());
    EXPECT_EQ(t.Text("SettingPanel/titleText"), "SETTINGS");
    EXPECT_EQ(t.Text("SettingPanel/soundText"), "Sound: ON");
    EXPECT_EQ(t.Text("SettingPanel/musicText"), "Music: ON");
    EXPECT_EQ(t.Text("SettingPanel/trailText"), "Ball trails: OFF");
    EXPECT_EQ(t.Text("SettingPanel/qText"), "Player Group");
    EXPECT_EQ(t.Text("SettingPanel/ysText"), "Privacy Policy");
    EXPECT_EQ(t.Text("SettingPanel/yhText"), "User Agreement");
    EXPECT_EQ(t.Text("SettingPanel/supportText"), "Support Us");
    EXPECT_EQ(t.Text("SettingPanel/ChangeLanguagePanel/languageNameText"), "English");
    EXPECT_EQ(t.Text("SettingPanel/gameNameText"), "Tessar" + AppInfo::Settings().showVersion);
    // Built and labelled, never shown: it does nothing in this version.
    EXPECT_EQ(t.panel().wipeAllText->text(), "Wipe All Data");
    EXPECT_FALSE(t.panel().wipeAllDataBtn->gameObject()->activeInHierarchy());
}

TEST(SettingPanel, SoundAndMusicButtonsFlipTheirSwitchAndLabelAfterTheirClick)
{
    struct Case
    {
        const char* button;
        const char* label;
        const char* key;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {"SettingPanel/soundBtn", "SettingPanel/soundText", "SoundVesk", "Sound: ON", "Sound: OFF"},
        {"SettingPanel/musicBtn", "SettingPanel/musicText", "MusicKey", "Music: ON", "Music: OFF"},
    };
    for (const Case& c : cases)
    {
        // A new scene for each switch, since the expected state depends on the number of presses
        // made from ON.
        SettingsScene t;
        for (int press = 1; press <= 3; ++press)
        {
            const size_t clicks = t.Clicks();
            t.Press(c.button);
            // Odd presses switch off and even ones on: 1 gives OFF, 2 ON, 3 OFF again. The third
            // shows that the switch still works after a full round.
            const bool off = press % 2 == 1;
            EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 0), off ? SoundManager::SOUND_MUTE : SoundManager::SOUND_OPEN)
                << c.key << " press " << press;
            EXPECT_EQ(t.Text(c.label), off ? c.off : c.on) << c.key << " press " << press;
            // Exactly one click for each press, also for the one that mutes the sound.
            EXPECT_EQ(t.Clicks(), clicks + 1) << c.key << " press " << press;
        }
    }
    // The click is asked for before the switch: going off it still sounds, going on it started while muted.
    SettingsScene t;
    t.Press("SettingPanel/soundBtn");
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // played.
    ASSERT_FALSE(t.audio.backend.started.empty());
    EXPECT_GT(t.audio.backend.started.back().volume, 0.f);
    t.Press("SettingPanel/soundBtn");
    EXPECT_EQ(t.audio.backend.started.back().volume, 0.f);
}

TEST(SettingPanel, TheTrailButtonFlipsTheSavedSettingAndTheTrailsInPlaySilently)
{
    SettingsScene t({{"ballCount1", 2}, {"ballCount2", 1}});
    // Two balls of one kind and one of another make three. Without this check an empty list would
    // let the loop over the trails pass without testing anything.
    ASSERT_EQ(t.s.gpm().ballList.size(), 3u);
    const size_t clicks = t.Clicks();
    for (int press = 1; press <= 2; ++press)
    {
        t.Press("SettingPanel/trailBtn");
        const bool on = press == 1;
        // The fallback 0 is neither of the expected values, so a setting that was never saved
        // fails too.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("showTrail", 0), on ? 1 : -1); // the store keeps "off" as -1
        EXPECT_EQ(t.Text("SettingPanel/trailText"), on ? "Ball trails: ON" : "Ball trails: OFF");
        for (BaseBall* ball : t.s.gpm().ballList)
            EXPECT_EQ(ball->trail->enabled(), on) << "press " << press;
    }
    // Compared once after both presses, so a click on either of them would show.
    EXPECT_EQ(t.Clicks(), clicks);
}

TEST(SettingPanel, LinkButtonsOpenTheirSettingsAndRefuseWhatIsNoWebPage)
{
    SettingsScene t;
    // This address is static and outlives the scene, so it is kept here and put back at the end
    // for the tests that follow.
    const std::string savedGroup = Util::joinQQUrl;
    AppInfo::Settings().privacyUrl = "https://legal.example.org/privacy";
    AppInfo::Settings().userAgreementUrl = "https://legal.example.org/terms";
    Util::joinQQUrl = "https://group.example.org/join";
    t.Press("SettingPanel/ysBtn");
    t.Press("SettingPanel/yhBtn");
    t.Press("SettingPanel/qBtn");
    // Compares the whole list, so order matters and an extra or repeated opening fails as well.
    EXPECT_EQ(t.s.platform.openedUrls,
              (std::vector<std::string>{"https://legal.example.org/privacy", "https://legal.example.org/terms",
                                        "https://group.example.org/join"}));
    EXPECT_EQ(t.Clicks(), 4u); // the opening's and the three links'

    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(line);
    });
    AppInfo::Settings().privacyUrl = "file:///etc/passwd";
    t.Press("SettingPanel/ysBtn");
    // The sink holds a reference to the local vector, so it is removed right after the one press
    // it watches, before any assertion can leave the test.
    engine::Log::SetSink({});
    // Still the three from before: the refused address never reached the platform.
    EXPECT_EQ(t.s.platform.openedUrls.size(), 3u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("file:///etc/passwd"), std::string::npos);

    AppInfo::Settings() = AppInfo::Defaults();
    Util::joinQQUrl = savedGroup;
}

TEST(SettingPanel, TheSupportButtonOpensTheMoneyOfferOverTheSettingsSilently)
{
    // Level 2 offers the money button; the support button opens the dialog whether it counts down or not.
    for (int level : {1, 2})
    {
        SettingsScene t({{"gameLevel", level}, {"ballCount1", 1}});
        AdRewardPanel* ads = t.s.gm().adRewardPanel;
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(ads->btnMoney->cdTime > 0, level == 2);
        const size_t clicks = t.Clicks();
        t.Press("SettingPanel/_supportBtn");
        EXPECT_TRUE(ads->IsShow()) << level;
        EXPECT_EQ(ads->rewardType, AdRewardType::Money);
        EXPECT_TRUE(t.panel().IsShow()) << "the settings stay open below the offer";
        EXPECT_EQ(t.Clicks(), clicks);
        // The dialog is over the settings: a tap on a settings row reaches the dialog's backdrop instead.
        engine::Graphic* hit = t.s.ui->Raycast(engine::UISystem::ScreenCenterOf(t.panel().soundBtn->gameObject()));
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(IsUnder(hit->gameObject(), ads->rewardPanelRoot)) << hit->gameObject()->name;
    }
}

TEST(SettingPanel, BothClosePathsHideItWithAClick)
{
    for (const char* close : {"SettingPanel/btnClose", "SettingPanel/bgClose"})
    {
        // A new scene for each way of closing, because the first one leaves the panel hidden.
        SettingsScene t;
        const size_t clicks = t.Clicks();
        t.Press(close);
        EXPECT_FALSE(t.panel().IsShow()) << close;
        EXPECT_EQ(t.Clicks(), clicks + 1) << close;
    }
}

TEST(SettingPanel, EveryOpeningRereadsTheSwitches)
{
    SettingsScene t;
    // Both settings are then changed directly, not through the panel's buttons, while it is
    // closed. The expected labels are the opposite of those at the first opening, so text left
    // over from it would fail.
    t.Press("SettingPanel/btnClose");
    SoundManager::Instance()->StopMusic();
    t.s.dm().UpdateShowTrail(true);
    t.Press("MainPanel/settingBtn");
    EXPECT_EQ(t.Text("SettingPanel/musicText"), "Music: OFF");
    EXPECT_EQ(t.Text("SettingPanel/trailText"), "Ball trails: ON");
}

} // namespace
