/*
 * Checks the platform layer's calendar arithmetic, ISO time parsing, locale mapping, test clock
 * and URL filter, mostly by tables of inputs and expected results.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(WallClockSeconds, CountsFromTheFirstOfJanuaryOfYearOne)
{
    struct Case
    {
        LocalDateTime t;
        int64_t seconds;
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1, 1, 2, 0, 0, 1}, 86401},
        {{2024, 1, 1, 0, 0, 0}, 63839664000},
        {{1970, 1, 1, 0, 0, 0}, 62135596800},
        {{2000, 2, 29, 23, 59, 59}, 63087465599},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SecondsSinceYear1(c.t), c.seconds) << FormatIsoLocal(c.t);
        // The way back is compared as text, so each date must survive the round trip in every
        // field.
        EXPECT_EQ(FormatIsoLocal(FromSecondsSinceYear1(c.seconds)), FormatIsoLocal(c.t));
    }
}

TEST(WallClockSeconds, ParsesOnlyValidMoments)
{
    LocalDateTime t;
    EXPECT_TRUE(ParseIsoLocal("2024-02-29T12:30:05", t));
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.second, 5);
    // Each entry breaks one rule, such as 29 February outside a leap year, a space for the T, hour
    // 24 or a zone suffix.
    for (const char* bad : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01 00:00:00", "2024-01-01T24:00:00",
                            "2024-01-01T00:00:00Z", "", "yesterday"})
        EXPECT_FALSE(ParseIsoLocal(bad, t)) << bad;
}

TEST(DeviceLanguage, MapsLocaleNames)
{
    struct Case
    {
        const char* locale;
        const char* language;
    };
    // For Chinese the region picks the script; an unlisted language gives "Unknown" rather than
    // English.
    for (Case c : {Case{"zh_CN.UTF-8", "ChineseSimplified"}, Case{"zh_TW.UTF-8", "ChineseTraditional"},
                   Case{"zh_HK", "ChineseTraditional"}, Case{"en_US.UTF-8", "English"}, Case{"C", "English"},
                   Case{"ja_JP", "Japanese"}, Case{"xx_YY", "Unknown"}})
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(TestPlatformClock, AdvancesAcrossMonthEnds)
{
    TestPlatform p;
    p.now = {2024, 1, 31, 23, 59, 50};
    // Ten seconds reach midnight and ten more remain, carrying into both day and month.
    p.Advance(20);
    EXPECT_EQ(FormatIsoLocal(p.LocalNow()), "2024-02-01T00:00:10");
}

TEST(DesktopOpenURL, RefusesAnythingButWebAddresses)
{
    DesktopPlatform d;
    EXPECT_FALSE(d.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(d.OpenURL("; rm -rf /"));
}
