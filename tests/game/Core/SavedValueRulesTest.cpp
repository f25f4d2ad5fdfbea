// The saved keys' rules: what `store set` and `store import` refuse, and how a start holds what it reads to what
// play can reach, saying so and keeping the stored value.
#include "game/Core/SavedValueRules.h"

#include "DataFixture.h"
#include "engine/prefs/PrefsTextFile.h"
#include "engine/prefs/PrefsValueText.h"
#include "engine/prefs/StoreCli.h"
#include "support/LogLines.h"

#include <limits>
#include <string>
#include <vector>

namespace
{

// The two ends of int are used as saved values because a rule that did sums on a value before
// bounding it would overflow there.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The game's rules installed in the store command for as long as it lives.
struct GameRulesInStoreCommand
{
    // The check is set through a static call, so it belongs to the whole command and not to one
    // store. The destructor has to put back an empty check, or tests that run later in the same
    // process would still be held to the game's rules.
    GameRulesInStoreCommand() { engine::StoreCli::SetValueCheck(&SavedValueRules::Check); }
    ~GameRulesInStoreCommand() { engine::StoreCli::SetValueCheck({}); }
};

} // namespace

// Check is called directly, with no store behind it. An accepted value gives an empty text; a
// refused one gives a sentence that starts with the key and contains the fragment in the row.
TEST(SavedValueRulesCheck, RefusesWhatTheGameCannotUseAndSaysWhy)
{
    struct Case
    {
        const char* key;
        // The type held is part of the case: money refuses the int 5, and musicVolume takes 0.5f
        // but refuses the int 1.
        engine::PrefsValue value;
        const char* reason; // empty: accepted
    };
    // Check sees one key at a time, so its ranges are the widest that some game could reach.
    // ballCount3 may be 160 here, although a start without prestige levels holds the same key to
    // 30. Flags take 1 and -1 but refuse 2 and 5, and a key without a rule, such as
    // someoneElsesKey, passes with whatever it holds.
    const std::vector<Case> cases{
        {"money", std::string("1.5K"), ""},
        {"money", std::string("20"), ""},
        {"money", std::string(""), ""},
        {"money", std::string("1234567890123456789012345678901234567890"), ""},
        {"money", std::string("1e6"), "is not an amount"},
        {"money", std::string("+3K"), "is not an amount"},
        {"money", std::string("inf"), "is not an amount"},
        {"money", std::string("1.5e300K"), "is not an amount"},
        {"money", std::string(1 << 20, '9'), "(1048576 bytes)"},
        {"money", std::string("-5K"), "is negative"},
        {"money", 5, "holds an amount (string)"},
        {"money2", std::string("lots"), "is not an amount"},
        {"gameLevel", 57, ""},
        {"gameLevel", 0, "0 is out of range: from 1 to 999999999"},
        {"gameLevel", kIntMax, "out of range"},
        {"gameLevel", std::string("57"), "holds a whole number (int)"},
        {"ballCount3", 30000, "30000 is out of range: from 0 to 160"},
        {"ballCount3", 160, ""},
        {"ballCount3", -1, "out of range"},
        {"speedLevel1", 200000000, "from 1 to 14"},
        {"speedLevel5", 10, ""},
        {"powerLevel4", 20001, "from 1 to 20000"},
        {"rangeLevel2", 9, "from 1 to 8"},
        {"ebLevel4", 8, ""},
        {"prestigeLevel1", 4, "from 0 to 3"},
        {"prestigeLevel4", 26, ""},
        {"laserLevel", 20000000, "from 1 to 19999999"},
        {"showBallIndex", 7, "from 0 to 6"},
        {"goldCount", -5, "from 0 to 999999999"},
        {"acEachBallCount", 11, "from 0 to 10"},
        {"acBallDamage1", 100000001, "from 0 to 100000000"},
        {"showTrail", 1, ""},
        {"showTrail", -1, ""},
        {"showTrail", 2, "no flag"},
        {"isGetSkill43", 5, "no flag"},
        {"pus4", -1, ""},
        {"offlineStartTime", std::string("63839664000"), ""},
        {"offlineStartTime", std::string(""), ""},
        {"offlineStartTime", std::string("-9223372036854775808"), "is not a moment"},
        {"offlineStartTime", std::string("315537897600"), "is not a moment"},
        {"offlineStartTime", std::string("12x"), "is not a moment"},
        {"musicVolume", 0.5f, ""},
        {"musicVolume", 1, "holds a number (float)"},
        {"systemLanguage", std::string("English"), ""},
        {"someoneElsesKey", std::string("anything"), ""},
        {"money.unusable", std::string("1e6"), ""},
    };
    for (const Case& c : cases)
    {
        const std::string why = SavedValueRules::Check(c.key, c.value);
        // The value is cut to 50 characters because one row holds a megabyte of digits, which
        // would flood the trace.
        SCOPED_TRACE(testing::Message() << c.key << " = " << engine::PrefsValueText::Format(c.value).substr(0, 50));
        if (*c.reason == '\0')
        {
            EXPECT_EQ(why, "");
            continue;
        }
        // rfind with position 0 only matches at the start, so this is a prefix test. A wrong type
        // reads "money holds an amount (string)", other refusals read "gameLevel: 0 is out of
        // range", and the prefix is picked by whether " holds " occurs in the text.
        EXPECT_EQ(why.rfind(std::string(c.key) + (why.find(" holds ") == std::string::npos ? ": " : " holds "), 0), 0u)
            << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_LT(why.size(), 300u) << "a long value is cut in the reason";
    }
}

// Both ways of writing from outside are tried on one store: Set refuses single values, and the
// import refuses a whole text when some of its lines are bad.
TEST(SavedValueRulesCheck, StoreSetAndImportRefuseWithTheReasonAndWriteNothing)
{
    // Only the Set calls depend on this object. The import further down is handed the same rules
    // as a callback.
    GameRulesInStoreCommand rules;
    engine::MemoryPrefsStore store;
    // A good amount is in place first, so that a refused Set which wrote anyway, or cleared the
    // key, would show when money is read back.
    store.SetString("money", "2K");
    store.Commit();

    struct Case
    {
        // All three are text, as typed on a command line. The type decides how the value is read,
        // so "5" as an int is refused for money because of its type and not its size.
        const char* key;
        const char* type;
        const char* value;
        const char* reason;
    };
    const Case cases[] = {
        {"money", "string", "1e6", "money: \"1e6\" is not an amount"},
        {"money", "string", "-5K", "is negative"},
        {"money", "int", "5", "money holds an amount (string)"},
        {"ballCount3", "int", "30000", "ballCount3: 30000 is out of range: from 0 to 160"},
        {"offlineStartTime", "string", "-9223372036854775808", "is not a moment"},
    };
    for (const Case& c : cases)
    {
        const engine::StoreCliResult r = engine::StoreCli::Set(store, c.key, c.type, c.value);
        EXPECT_EQ(r.exitCode, engine::StoreCli::ExitBadInput) << c.key << " " << c.value;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
    }
    // After five refusals the old amount is still there, and ballCount3, which was not in the
    // store before, has not been created.
    EXPECT_EQ(store.GetString("money", ""), "2K");
    EXPECT_FALSE(store.HasKey("ballCount3"));
    // A good value through the same call proves that the refusals come from the rules and not from
    // a Set that fails on everything.
    EXPECT_EQ(engine::StoreCli::Set(store, "money", "string", "3.25aa").exitCode, engine::StoreCli::ExitOk);
    EXPECT_EQ(store.GetString("money", ""), "3.25aa");

    const std::string text = "tessar-prefs 1\n"
                             "int gameLevel 57\n"
                             "string money \"1.5e300K\"\n"
                             "int ballCount3 30000\n"
                             "int speedLevel1 3\n";
    const engine::PrefsImportResult imported = engine::PrefsTextFile::ImportText(
        store, text, engine::PrefsImportMode::Replace,
        [](const engine::PrefsTextFile::Item& item) { return SavedValueRules::Check(item.key, item.value); });
    EXPECT_FALSE(imported.ok);
    // Two errors mean that the import goes on checking after the first bad line, so a user sees
    // all the problems of a text at once.
    ASSERT_EQ(imported.errors.size(), 2u);
    EXPECT_EQ(imported.errors[0].rfind("line 3: money: ", 0), 0u) << imported.errors[0];
    EXPECT_EQ(imported.errors[1].rfind("line 4: ballCount3: 30000 is out of range", 0), 0u) << imported.errors[1];
    // The import is all or nothing: gameLevel 57 is valid and stands before the first bad line,
    // yet it is not written, and Replace has not removed the old money.
    EXPECT_EQ(store.GetString("money", ""), "3.25aa");
    EXPECT_FALSE(store.HasKey("gameLevel"));
}

using SavedValueLoad = DataFixture;

// Each case plants values in an empty store, starts the game and reads one figure from the
// managers. A held value must give one warning and a copy under the key with ".unusable" added,
// while the key itself keeps what was planted.
TEST_F(SavedValueLoad, EveryValueIsHeldToWhatPlayCanReachWithAWarningNamingTheKey)
{
    struct Case
    {
        // A case can save several keys because some limits depend on others. With ballCount1 at
        // 20, only 10 of the 30 places are left for ballCount2; prestigeLevel4 at 26 lets 50 balls
        // stand; isGetSkill43 raises the top speed level from 12 to 14.
        std::vector<std::pair<const char*, int>> saved;
        // Empty means that nothing is held, and then the start must not log a line.
        const char* heldKey; // the key warned about and kept aside
        // Plain function pointers are enough because the lambdas capture nothing. Some read a
        // figure worked out from the saved level, which shows that the held value, and not the
        // stored one, went into the sum.
        int (*read)(const DataManager&);
        int expected;
    };
    // Values below the range do not all go to the lower end: gameLevel 0 becomes 1 and pusCount -3
    // becomes 0, but goldCount -7 becomes the maximum, 999999999. The laser row expects 999999950,
    // which is 50 times 19999999, the highest laserLevel that Check accepts.
    const std::vector<Case> cases{
        {{{"ballCount3", 30000}},
         "ballCount3",
         [](const DataManager& d) { return d.ballCountDic.at(BallType::SNIPER); },
         30},
        {{{"ballCount3", 999999999}}, "ballCount3", [](const DataManager& d) { return d.totalBallCount; }, 30},
        {{{"ballCount1", 20}, {"ballCount2", 20}},
         "ballCount2",
         [](const DataManager& d) { return d.ballCountDic.at(BallType::PLASMA); },
         10},
        {{{"ballCount1", 50}, {"prestigeLevel4", 26}}, "", [](const DataManager& d) { return d.totalBallCount; }, 50},
        {{{"speedLevel1", 200000000}},
         "speedLevel1",
         [](const DataManager& d) { return d.GetTempBallData(BallType::BASIC)->speedLevel; },
         12},
        {{{"speedLevel1", 200000000}, {"isGetSkill43", 1}},
         "speedLevel1",
         [](const DataManager& d) { return d.GetTempBallData(BallType::BASIC)->speedLevel; },
         14},
        {{{"powerLevel4", kIntMax}},
         "powerLevel4",
         [](const DataManager& d) { return d.GetTempBallData(BallType::SCATTER)->powerLevel; },
         20000},
        {{{"powerLevel1", kIntMin}},
         "powerLevel1",
         [](const DataManager& d) { return d.GetTempBallData(BallType::BASIC)->power; },
         1},
        {{{"rangeLevel2", -5}},
         "rangeLevel2",
         [](const DataManager& d) { return d.GetTempBallData(BallType::PLASMA)->range; },
         1},
        {{{"ebLevel4", 99}},
         "ebLevel4",
         [](const DataManager& d) { return d.GetTempBallData(BallType::SCATTER)->extraBall; },
         9},
        {{{"gameLevel", 0}}, "gameLevel", [](const DataManager& d) { return d.curLevel; }, 1},
        {{{"gameLevel", kIntMax}}, "gameLevel", [](const DataManager& d) { return d.curLevel; }, 999999999},
        {{{"bossLevel", kIntMin}}, "bossLevel", [](const DataManager& d) { return d.curBossLevel; }, 1},
        {{{"clickDamage", kIntMax}}, "clickDamage", [](const DataManager& d) { return d.clickDamage; }, 999999999},
        {{{"laserLevel", kIntMax}}, "laserLevel", [](const DataManager& d) { return d.laserDamage; }, 999999950},
        {{{"showBallIndex", 99}}, "showBallIndex", [](const DataManager& d) { return d.showBallIndex; }, 6},
        {{{"prestigeLevel2", 5000}},
         "prestigeLevel2",
         [](const DataManager& d) { return d.prestigeBallPowerMultiplier; },
         10000},
        {{{"prestigeLevel4", -1}}, "prestigeLevel4", [](const DataManager& d) { return d.ballMaxCount; }, 30},
        {{{"prestigeLevel3", kIntMax}}, "prestigeLevel3", [](const DataManager& d) { return d.laserCount; }, 4},
        {{{"goldCount", -7}}, "goldCount", [](const DataManager& d) { return d.goldCount; }, 999999999},
        {{{"breakBTotalCount", -1}},
         "breakBTotalCount",
         [](const DataManager& d) { return d.defeatBrickTotalCount; },
         0},
        {{{"pusCount", -3}}, "pusCount", [](const DataManager& d) { return d.powerUpsCount; }, 0},
        {{{"pus2", 7}}, "pus2", [](const DataManager& d) { return d.GetPowerUpState(PowerUpType::DemonCore); }, 1},
        {{{"showTrail", 7}}, "showTrail", [](const DataManager& d) { return d.showTrail ? 1 : 0; }, 1},
        {{{"prestigeC", -2}}, "prestigeC", [](const DataManager& d) { return d.prestigeCount; }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.saved.front().first << " = " << c.saved.front().second);
        // Without this the copies kept by the case before would remain. The first two cases both
        // hold ballCount3, and the second value would then find "ballCount3.unusable" already
        // taken by 30000.
        store.DeleteAll();
        for (const auto& [key, value] : c.saved)
            store.SetInt(key, value);
        // The log has to be listening before Restart, since the warnings are given while the saved
        // values are read.
        LogLines log;
        Restart();
        EXPECT_EQ(c.read(*dm), c.expected);
        if (*c.heldKey == '\0')
        {
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
            continue;
        }
        const std::string kept = std::string(c.heldKey) + ".unusable";
        EXPECT_EQ(log.CountWith({std::string("saved ") + c.heldKey + ":", kept}), 1);
        // One line in all, so neither the other planted keys nor the absent ones cause a warning.
        EXPECT_EQ(log.lines.size(), 1u);
        // The held key need not be the first one saved: in the row with two ball counts it is
        // ballCount2, so its value is looked up by name.
        int planted = 0;
        for (const auto& [key, value] : c.saved)
            if (std::string(key) == c.heldKey)
                planted = value;
        // Flipping the lowest bit gives a different number for every int and cannot overflow, as
        // adding 1 to kIntMax would. For -7 it gives -8, so a missing key can never pass for the
        // planted value.
        const int absent = planted ^ 1; // what an absent key would read as
        EXPECT_EQ(store.GetInt(kept, absent), planted);
        EXPECT_EQ(store.GetInt(c.heldKey, absent), planted) << "the key itself is left for the game to write";
    }
}

// Totals above the goal come down to it: 50 becomes 10. A negative total also goes up to the goal,
// unlike breakBTotalCount, where -1 becomes 0.
TEST_F(SavedValueLoad, AchievementTotalsAreHeldToTheirGoals)
{
    store.SetInt("acEachBallCount", 50);
    store.SetInt("acBallDamage1", -1); // an overflowed total: it had passed the goal
    LogLines log;
    StartGame();
    EXPECT_EQ(am->GetAchievementData(AchievementType::EachBallHaveCount)->curCount, 10);
    EXPECT_EQ(am->achievementDatas.front()->curCount, 100000000);
    EXPECT_EQ(log.CountWith({"saved acEachBallCount:", "acEachBallCount.unusable"}), 1);
    EXPECT_EQ(log.CountWith({"saved acBallDamage1:", "acBallDamage1.unusable"}), 1);
}

// No conversion is tried between types: the text "57" does not become level 57, and the int 5000
// does not become money. The copy keeps the type it was saved with, so each one is read back with
// the getter of that type.
TEST_F(SavedValueLoad, AValueOfAnotherTypeGivesTheDefaultAndIsKept)
{
    store.SetString("gameLevel", "57");
    store.SetFloat("clickDamage", 3.5f);
    store.SetInt("money", 5000);
    LogLines log;
    StartGame();
    EXPECT_EQ(dm->curLevel, 1);
    EXPECT_EQ(dm->clickDamage, 1);
    EXPECT_TRUE(dm->moneyCount.IsZero());
    EXPECT_EQ(store.GetString("gameLevel.unusable", ""), "57");
    EXPECT_EQ(store.GetFloat("clickDamage.unusable", 0.f), 3.5f);
    EXPECT_EQ(store.GetInt("money.unusable", 0), 5000);
    // One warning for each of the three keys, and none for the rest.
    EXPECT_EQ(log.lines.size(), 3u);
}

// Three starts meet the texts 1e6, 2e6 and 1e6 again. The first is kept under ".unusable", the
// second differs and gets ".unusable2", and the third is already kept, so no ".unusable3" appears.
// Repeated starts with the same bad text therefore do not fill the store.
TEST_F(SavedValueLoad, AKeptValueIsNeverOverwrittenByAnother)
{
    // Collects the warnings that these starts are bound to give; the test does not look at them.
    LogLines warnings;
    store.SetString("money", "1e6");
    StartGame();
    store.SetString("money", "2e6");
    Restart();
    store.SetString("money", "1e6");
    Restart();
    EXPECT_EQ(store.GetString("money.unusable", ""), "1e6");
    EXPECT_EQ(store.GetString("money.unusable2", ""), "2e6");
    EXPECT_FALSE(store.HasKey("money.unusable3"));
}
