/*
 * Checks what the application's settings lead to: which addresses get opened, which are refused
 * with a warning, and how the shown name is put together. The fixture stands a recording platform
 * and a log sink in place of the real ones, so a test changes AppInfo::Settings(), calls AppInfo
 * and then reads openedUrls and warnings. The settings, the sink and the globals are shared by the
 * process, so they are put back after each test.
 */
#include "toolkit/Game/AppInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "toolkit/Util/Localization.h"

#include "support/ScopedGameGlobals.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{

// The platform that records what it was asked to open, a log that records warnings, and the settings put back
// afterwards.
class AppInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink holds a pointer to this fixture, so TearDown has to remove it before warnings
        // is destroyed.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning)
                warnings.emplace_back(line);
        });
    }
    void TearDown() override
    {
        engine::Log::SetSink({});
        // The tests write straight into the shared settings. Without this, an address or name set
        // in one test would still be there in the next.
        AppInfo::Settings() = AppInfo::Defaults();
    }

    engine::MemoryPrefsStore store;
    engine::TestPlatform platform;
    // Declared after store and platform because it takes their addresses. Being destroyed before
    // them, it unsets both while they still exist.
    ScopedGameGlobals globals{&store, &platform};
    std::vector<std::string> warnings;
};

} // namespace

TEST_F(AppInfoTest, OpensOnlyWebAddressesAndNamesWhatItRefuses)
{
    struct Case
    {
        const char* url;
        bool opened;
    };
    // The refused rows cover other schemes, a leading space and an empty address.
    const Case cases[] = {
        {"https://pages.example.org/privacy", true},
        {"http://pages.example.org/agreement", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=tessar", false},
        {" https://pages.example.org/", false}, // a stray space is no web address
        {"", false},
    };
    for (const Case& c : cases)
    {
        // Both records are emptied for each row, so the counts below belong to this address alone.
        platform.openedUrls.clear();
        warnings.clear();
        AppInfo::Settings().privacyUrl = c.url;
        EXPECT_EQ(AppInfo::OpenPrivacy(), c.opened) << c.url;
        if (c.opened)
        {
            EXPECT_EQ(platform.openedUrls, std::vector<std::string>{c.url});
            EXPECT_TRUE(warnings.empty()) << c.url;
        }
        else
        {
            EXPECT_TRUE(platform.openedUrls.empty()) << c.url;
            ASSERT_EQ(warnings.size(), 1u) << c.url;
            // The quotes are part of the search, so the empty address is checked too: its warning
            // must contain a pair of quotes with nothing between them.
            EXPECT_NE(warnings[0].find(std::string("\"") + c.url + "\""), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(AppInfoTest, EachLegalPageOpensItsOwnSetting)
{
    // Two different addresses, opened in the opposite order to their assignment, show up a page
    // that reads the other one's setting.
    AppInfo::Settings().privacyUrl = "https://a.example/privacy";
    AppInfo::Settings().userAgreementUrl = "https://a.example/terms";
    EXPECT_TRUE(AppInfo::OpenUserAgreement());
    EXPECT_TRUE(AppInfo::OpenPrivacy());
    EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{"https://a.example/terms", "https://a.example/privacy"}));
}

TEST_F(AppInfoTest, TheDefaultsAreWebPagesAndAVersionNumber)
{
    const AppInfoDef d = AppInfo::Defaults();
    // Nothing is assigned here, so the pages opened come from the settings in force, which must
    // match the defaults.
    EXPECT_TRUE(AppInfo::OpenPrivacy());
    EXPECT_TRUE(AppInfo::OpenUserAgreement());
    EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{d.privacyUrl, d.userAgreementUrl}));
    // " v" and then dotted numbers: the project's version.
    ASSERT_GT(d.showVersion.size(), 2u);
    EXPECT_EQ(d.showVersion.substr(0, 2), " v");
    // std::isdigit is undefined for negative values, and char may be signed, hence the cast.
    for (char c : d.showVersion.substr(2))
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || c == '.') << d.showVersion;
}

TEST_F(AppInfoTest, TheNameFollowsTheLanguageOfTheTexts)
{
    engine::World world;
    auto* loc = world.CreateGameObject("Localization")->AddComponent<Localization>();
    // Texts exist for English and both forms of Chinese but not for Japanese, which gives the last
    // row below its meaning.
    loc->languages = {{"English", "a=b\n"}, {"Chinese", "a=c\n"}, {"ChineseT", "a=d\n"}};
    AppInfo::Settings().gameName = "中文名";
    AppInfo::Settings().gameNameEn = "Name";
    AppInfo::Settings().showVersion = " v9";
    struct Case
    {
        SystemLanguage language;
        const char* shown;
    };
    const Case cases[] = {
        {SystemLanguage::English, "Name v9"},
        {SystemLanguage::Chinese, "中文名 v9"},
        {SystemLanguage::ChineseTraditional, "中文名 v9"},
        {SystemLanguage::Japanese, "Name v9"}, // no texts of its own: the other-language name
    };
    for (const Case& c : cases)
    {
        loc->SetLanguage(c.language);
        EXPECT_EQ(AppInfo::NameAndVersion(), c.shown) << Localization::LanguageName(c.language);
    }
}
