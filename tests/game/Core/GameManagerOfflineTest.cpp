// The offline moment: stored when the game loses focus, pauses or quits; checked when focus comes back.
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "support/LogLines.h"

using playfield_test::PlayfieldScene;

TEST(GameManagerOffline, StoresTheMomentInWholeSecondsSinceYearOneOnFocusLossPauseAndQuit)
{
    PlayfieldScene s;
    // This date is 738885 days after the start of year one, times 86400 gives 63839664000; the
    // later expectations add the 90 and then the 10 seconds advanced.
    s.platform.now = {2024, 1, 1, 0, 0, 0};
    s.world->SendApplicationFocus(false);
    EXPECT_EQ(engine::PlayerPrefs::GetString("offlineStartTime", ""), "63839664000");
    s.platform.Advance(90);
    s.world->SendApplicationPause(true);
    EXPECT_EQ(engine::PlayerPrefs::GetString("offlineStartTime", ""), "63839664090");
    s.platform.Advance(10);
    s.world->SendApplicationPause(false); // resuming stores nothing
    EXPECT_EQ(engine::PlayerPrefs::GetString("offlineStartTime", ""), "63839664090");
    s.world->SendApplicationQuit();
    EXPECT_EQ(engine::PlayerPrefs::GetString("offlineStartTime", ""), "63839664100");
}

TEST(GameManagerOffline, PaysOnlyTheTimeBeyondTheFirstTenMinutesFromLevelTwoOn)
{
    const struct
    {
        int level;
        int64_t away;
        // The first 600 seconds are deducted, so 7200 pays 6600 and exactly 600 gives 0, which is
        // distinct from -1. Level 1 gets -1 however long the absence, and a negative one stands
        // for a clock set back.
        int64_t payable; // -1: nothing
    } cases[] = {{2, 599, -1}, {2, 600, 0}, {2, 7200, 6600}, {1, 7200, -1}, {50, -300, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " away " << c.away);
        PlayfieldScene s({{"gameLevel", c.level}});
        s.world->SendApplicationFocus(false);
        s.platform.Advance(c.away);
        s.world->SendApplicationFocus(true);
        EXPECT_EQ(s.gm().lastOfflinePayableSeconds, c.payable);
    }
}

TEST(GameManagerOffline, AMissingOrUnreadableMomentPaysNothing)
{
    // The last two begin with digits, so a parser that stops at the first bad character would take
    // them for 12 and 1; the whole text must be a number.
    for (const char* stored : {"", "abc", "12x", "1.5"})
    {
        PlayfieldScene s({{"gameLevel", 20}}, {{"offlineStartTime", stored}});
        // Far beyond the ten minutes and at a sufficient level, so only the stored text can be
        // what prevents payment.
        s.platform.Advance(100000);
        s.gm().GetOfflineStartTime();
        EXPECT_EQ(s.gm().lastOfflinePayableSeconds, -1) << stored;
    }
}

TEST(GameManagerOffline, AMomentOutsideTheYearsAClockShowsIsReportedKeptAndPaysNothing)
{
    // Both int64 limits, where a careless subtraction would overflow, then the nearest value on
    // each side of the valid range: -1, and 3652059 days of 86400 seconds, the start of year
    // 10000.
    for (const char* stored : {"-9223372036854775808", "9223372036854775807", "-1", "315537897600"})
    {
        // Created before the scene so that it also catches lines logged while the scene is being
        // built.
        LogLines log;
        PlayfieldScene s({{"gameLevel", 20}}, {{"offlineStartTime", stored}});
        s.gm().GetOfflineStartTime();
        EXPECT_EQ(s.gm().lastOfflinePayableSeconds, -1) << stored;
        EXPECT_GE(log.CountWith({"saved offlineStartTime:", "offlineStartTime.unusable"}), 1) << stored;
        EXPECT_EQ(engine::PlayerPrefs::GetString("offlineStartTime.unusable", ""), stored);
    }
}
