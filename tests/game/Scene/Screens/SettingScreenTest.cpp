// The settings screen driven by `tessar script` texts on a whole game session, as a player would use it: the
// switches, the language picker switching everything on screen, and the language surviving a restart.
#include "game/Scene/GameSession.h"
#include "game/Scene/ScriptRunner.h"

#include "engine/prefs/OpenSaveStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h> // getpid: a private save folder per test process

using namespace game;

namespace
{

// Runs a script on a session that is already made; the output, or the failing line's message.
std::string RunOn(GameSession& session, const std::string& script)
{
    // The session belongs to the caller and keeps what the script changed. A parse failure returns
    // before any command has run.
    auto parsed = ParseScript(script);
    if (!std::holds_alternative<std::vector<ScriptCommand>>(parsed))
        return "parse error";
    std::ostringstream out;
    // Commands write to the stream as they run, so the output up to a failing command is kept and
    // put before the error.
    auto error = RunScript(session, std::get<std::vector<ScriptCommand>>(parsed), out, ScriptRunDef{60.f});
    return error ? out.str() + "error at line " + std::to_string(error->line) + ": " + error->message : out.str();
}

// Gives each script a new session, with the language fixed because the expected captions are
// English. No store is set here, so the restart test, which needs a save on disk, makes its own
// sessions and calls RunOn directly.
std::string RunText(const std::string& script)
{
    SessionDef def;
    def.language = "English";
    GameSession session(std::move(def));
    return RunOn(session, script);
}

// Put in front of a test's own commands to open the settings from the main panel. It prints
// nothing, so the expected output begins with the test's first query. It contains "start", so
// values a session should begin with must be stored before it. As a plain character pointer it has
// to be wrapped in std::string before a literal can be added to it.
const char* kOpenSettings = "start\n"
                            "advance 0.5\n"
                            "press MainPanel/settingBtn\n";

} // namespace

TEST(SettingScreen, SoundMusicAndTrailButtonsFlipWhatTheStoreKeepsAndTheirLabels)
{
    // Sound and music are each pressed twice, to see them go off and come back on. After each
    // press both the caption and the stored value are read, so a switch that changes only one of
    // them fails.
    const std::string out = RunText(std::string(kOpenSettings) + "shown SettingPanel\n"
                                                                 "text SettingPanel/soundBtn\n"
                                                                 "press SettingPanel/soundBtn\n"
                                                                 "text SettingPanel/soundBtn\n"
                                                                 "store get SoundVesk\n"
                                                                 "press SettingPanel/soundBtn\n"
                                                                 "text SettingPanel/soundBtn\n"
                                                                 "store get SoundVesk\n"
                                                                 "press SettingPanel/musicBtn\n"
                                                                 "text SettingPanel/musicBtn\n"
                                                                 "store get MusicKey\n"
                                                                 "press SettingPanel/musicBtn\n"
                                                                 "text SettingPanel/musicBtn\n"
                                                                 "store get MusicKey\n"
                                                                 "press SettingPanel/trailBtn\n"
                                                                 "text SettingPanel/trailBtn\n"
                                                                 "store get showTrail\n"
                                                                 "press SettingPanel/bgClose\n"
                                                                 "shown SettingPanel\n");
    // For sound and music the store holds 1 for on and 2 for off, not 0. Sound goes from ON to OFF
    // with 2, then back to ON with 1. The trail button is pressed once and ends at ON with 1. The
    // whole output is compared at once, so an extra or missing line fails too.
    EXPECT_EQ(out, "SettingPanel: shown\n"
                   "SettingPanel/soundBtn: Sound: ON\n"
                   "SettingPanel/soundBtn: Sound: OFF\n"
                   "SoundVesk=2 (int)\n"
                   "SettingPanel/soundBtn: Sound: ON\n"
                   "SoundVesk=1 (int)\n"
                   "SettingPanel/musicBtn: Music: OFF\n"
                   "MusicKey=2 (int)\n"
                   "SettingPanel/musicBtn: Music: ON\n"
                   "MusicKey=1 (int)\n"
                   "SettingPanel/trailBtn: Ball trails: ON\n"
                   "showTrail=1 (int)\n"
                   "SettingPanel: hidden\n");
}

TEST(SettingScreen, TheLanguageButtonSwitchesEverythingOnScreenAndTheChoiceSurvivesARestart)
{
    // The process id keeps test processes running at the same time out of each other's save
    // folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tessar-setting-test-" + std::to_string(getpid()));
    // Process ids are reused, so a folder left by an earlier run that was cut short could
    // otherwise supply a stored language and spoil the first session's English start.
    std::filesystem::remove_all(dir);
    // What the player sees: the settings, the main panel's captions and the ball name it writes itself, and the
    // tutorial hint over the field.
    const std::string look = "text SettingPanel/titleText\n"
                             "text SettingPanel/soundBtn\n"
                             "text SettingPanel/ChangeLanguagePanel/languageBtn\n"
                             "text SettingPanel/_supportBtn\n"
                             "text SettingPanel/ysBtn\n"
                             "text MainPanel/upgradesBtn\n"
                             "text MainPanel/ballItemList[0]/nameText\n"
                             "text GuideManager/guideRoot\n";
    // The answers to the eight queries above, in the same order. Both sessions are compared with
    // this one text, so a query added or moved there needs the same change here.
    const std::string chinese = "SettingPanel/titleText: 设置\n"
                                "SettingPanel/soundBtn: 音效：开\n"
                                "SettingPanel/ChangeLanguagePanel/languageBtn: 简体中文\n"
                                "SettingPanel/_supportBtn: 支持我们\n"
                                "SettingPanel/ysBtn: 隐私政策\n"
                                "MainPanel/upgradesBtn: 升级\n"
                                "MainPanel/ballItemList[0]/nameText: 基础球\n"
                                "GuideManager/guideRoot: 点击砖块，打破它来赚钱！\n";
    {
        // The block ends this session before the next one opens the same folder, so the second can
        // know the choice only from the save.
        SessionDef def;
        def.language = "English";
        def.store = engine::OpenSaveStore(dir);
        GameSession session(std::move(def));
        // Two captions are read in English first, to show that the press is what changes them. No
        // time is advanced between the press and the queries, so the new language must be on
        // screen at once. The store keeps the language as a name, "Chinese", and not as a number.
        EXPECT_EQ(RunOn(session, std::string(kOpenSettings) +
                                     "text SettingPanel/titleText\n"
                                     "text MainPanel/ballItemList[0]/nameText\n"
                                     "press SettingPanel/ChangeLanguagePanel/languageBtn\n" +
                                     look + "store get systemLanguage\n"),
                  "SettingPanel/titleText: SETTINGS\n"
                  "MainPanel/ballItemList[0]/nameText: Basic\n" +
                      chinese + "systemLanguage=Chinese (string)\n");
    }
    {
        // The device still says English: the stored choice wins.
        SessionDef def;
        def.language = "English";
        def.store = engine::OpenSaveStore(dir);
        GameSession session(std::move(def));
        // The queries come before any press, so the Chinese captions can come only from the stored
        // choice. The picker then steps from simplified to traditional Chinese and from there to
        // English. With the step from English to simplified in the first session, that makes a
        // full circle of three. The last query shows that the store follows the picker back to
        // English.
        EXPECT_EQ(RunOn(session, std::string(kOpenSettings) + look +
                                     // The picker goes on from the language on screen.
                                     "press SettingPanel/ChangeLanguagePanel/languageBtn\n"
                                     "text SettingPanel/ChangeLanguagePanel/languageBtn\n"
                                     "text SettingPanel/titleText\n"
                                     "press SettingPanel/ChangeLanguagePanel/languageBtn\n"
                                     "text SettingPanel/titleText\n"
                                     "store get systemLanguage\n"),
                  chinese + "SettingPanel/ChangeLanguagePanel/languageBtn: 繁體中文\n"
                            "SettingPanel/titleText: 設定\n"
                            "SettingPanel/titleText: SETTINGS\n"
                            "systemLanguage=English (string)\n");
    }
    // Both sessions are gone by now, so neither still uses the folder. The checks above are
    // EXPECTs, so a failed one does not skip this removal.
    std::filesystem::remove_all(dir);
}

TEST(SettingScreen, TheSupportButtonOpensTheMoneyOfferOverTheSettings)
{
    // The ball count goes in front of the opening commands because it must be stored before
    // "start". Both panels are queried after each press, to tell which of them it affected.
    const std::string out = RunText("store set ballCount1 int 2\n" + std::string(kOpenSettings) +
                                    "press SettingPanel/_supportBtn\n"
                                    "shown AdRewardPanel/rewardPanelRoot\n"
                                    "shown SettingPanel\n"
                                    "press AdRewardPanel/cancelBtn\n"
                                    "shown AdRewardPanel/rewardPanelRoot\n"
                                    "shown SettingPanel\n");
    // The offer opens without closing the settings, and cancelling it closes the offer alone, so
    // the player is back in the settings.
    EXPECT_EQ(out, "AdRewardPanel/rewardPanelRoot: shown\n"
                   "SettingPanel: shown\n"
                   "AdRewardPanel/rewardPanelRoot: hidden\n"
                   "SettingPanel: shown\n");
}

TEST(SettingScreen, TheEffectsButtonReducesTheFieldsEffectsAndTheStoreKeepsIt)
{
    // The caption is read before the first press as well, to show that effects are not reduced by
    // default.
    const std::string out = RunText(std::string(kOpenSettings) + "text SettingPanel/effectsBtn\n"
                                                                 "press SettingPanel/effectsBtn\n"
                                                                 "text SettingPanel/effectsBtn\n"
                                                                 "store get reduceEffects\n"
                                                                 "press SettingPanel/effectsBtn\n"
                                                                 "text SettingPanel/effectsBtn\n"
                                                                 "store get reduceEffects\n");
    // The button's ON means that effects are reduced. The store holds 1 for that and -1 for off,
    // unlike the sound and music switches, which use 2 for off.
    EXPECT_EQ(out, "SettingPanel/effectsBtn: Reduce effects: OFF\n"
                   "SettingPanel/effectsBtn: Reduce effects: ON\n"
                   "reduceEffects=1 (int)\n"
                   "SettingPanel/effectsBtn: Reduce effects: OFF\n"
                   "reduceEffects=-1 (int)\n");
    // A saved choice is read at the start and shown when the panel opens.
    EXPECT_EQ(
        RunText("store set reduceEffects int 1\n" + std::string(kOpenSettings) + "text SettingPanel/effectsBtn\n"),
        "SettingPanel/effectsBtn: Reduce effects: ON\n");
}
