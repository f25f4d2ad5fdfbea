// Boss fights driven by `tessar script` texts on a fresh game session: `boss start` pays and starts the fight of
// the boss level, the overlay shows it, its buttons and the main panel's exit button work by path, and the dump
// reports the fight.
#include "game/Scene/ScriptCommands.h"
#include "game/Scene/ScriptRunner.h"

#include "support/ScriptText.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

using namespace game;

namespace
{

using script_test::RunText;

// The value of "key" in the dump's "bossFight" object, as written.
std::string BossField(const std::string& out, const std::string& key)
{
    const size_t fight = out.find("\"bossFight\":{");
    if (fight == std::string::npos)
        return "<no bossFight>";
    // The first closing brace ends the search, so the bossFight object may hold arrays but no
    // nested objects.
    const size_t end = out.find('}', fight);
    const size_t at = out.find("\"" + key + "\":", fight);
    // A key found beyond the end belongs to a later part of the dump and counts as missing.
    if (at == std::string::npos || at > end)
        return "<no " + key + ">";
    // The 3 skips the two quotes and the colon: for hp, "hp": is 2 + 3 = 5 characters.
    const size_t from = at + key.size() + 3;
    size_t to = from;
    int depth = 0;
    // A comma ends the value only outside brackets. In ["CANNON","SNIPER"] the depth is 1 at the
    // comma, so the whole array is returned; strings keep their quotes.
    while (to < end && (depth > 0 || out[to] != ','))
    {
        depth += out[to] == '[' ? 1 : out[to] == ']' ? -1 : 0;
        ++to;
    }
    return out.substr(from, to - from);
}

// Save values shared by the tests, written before the start command so that the session loads
// them. A later store set of the same key wins, as in the dump test, which changes bossLevel from
// 1 to 2.
const std::string kLevel30 = "store set gameLevel int 30\n"
                             "store set bossLevel int 1\n"
                             "store set cuGoldCount int 3\n";

} // namespace

TEST(BossFightScript, BossStartPaysAndShowsTheBossWithItsOverlayAndTheExitButtonEndsIt)
{
    // The script reads the overlay before the fight, during it and after the exit, so each shown
    // or hidden state is seen to change. The half second after start lets the session get going
    // before the boss command.
    const std::string out = RunText(kLevel30 + "store set money2 string 2.5K\n"
                                               "start\n"
                                               "advance 0.5\n"
                                               "shown BossBrickUI\n"
                                               "boss start\n"
                                               "text MainPanel/blackBrickCountText\n"
                                               "shown BossBrickUI\n"
                                               "text BossBrickUI/bossName\n"
                                               "text BossBrickUI/hpText\n"
                                               "text BossBrickUI/timeLimitText\n"
                                               "shown MainPanel/exitBossBtn\n"
                                               "shown MainPanel/levelText\n"
                                               "text BossBrickUI/disableItemList[3]/descText\n"
                                               "press BossBrickUI/disableItemList[3]/btn\n"
                                               "shown BossBrickUI/timeLimitRoot\n"
                                               "shown BossBrickUI/disableItemList[3]\n"
                                               "boss start\n"
                                               "text MainPanel/blackBrickCountText\n"
                                               "press MainPanel/exitBossBtn\n"
                                               "shown BossBrickUI\n"
                                               "shown MainPanel/exitBossBtn\n"
                                               "shown MainPanel/levelText\n"
                                               "store get cuGoldCount\n"
                                               "store get bossLevel\n");
    // Commands such as store set, advance and press print nothing here, so the expected text holds
    // only answers and queries. The first boss costs 1K, leaving 1.5K of the 2.5K. At the end
    // cuGoldCount has gone from 3 to 0, while bossLevel is still 1 because the fight was left, not
    // won.
    EXPECT_EQ(out, "BossBrickUI: hidden\n"
                   "boss start: fighting\n"
                   "MainPanel/blackBrickCountText: BB:1.5K\n"
                   "BossBrickUI: shown\n"
                   "BossBrickUI/bossName: Block Hero\n"
                   "BossBrickUI/hpText: 649.99K\n"
                   "BossBrickUI/timeLimitText: 06:00\n"
                   "MainPanel/exitBossBtn: shown\n"
                   "MainPanel/levelText: hidden\n"
                   "BossBrickUI/disableItemList[3]/descText: Remove time limit\n"
                   "BossBrickUI/timeLimitRoot: hidden\n"
                   "BossBrickUI/disableItemList[3]: hidden\n"
                   // A second fight while one runs: refused, nothing charged.
                   "boss start: refused\n"
                   "MainPanel/blackBrickCountText: BB:1.5K\n"
                   "BossBrickUI: hidden\n"
                   "MainPanel/exitBossBtn: hidden\n"
                   "MainPanel/levelText: shown\n"
                   "cuGoldCount=0 (int)\n"
                   "bossLevel=1 (int)\n");
}

TEST(BossFightScript, BossStartIsRefusedWithoutTheBlackBricksOfTheBossLevel)
{
    struct Case
    {
        int bossLevel;
        const char* blackBricks;
        const char* answer;
        const char* left;
    };
    // The price is 1K for each boss level. At level 1, 999 is one short and exactly 1K is enough,
    // leaving 0. At level 3, 2.5K is refused and stays whole, while 3.5K pays 3K and leaves 500.
    const Case cases[] = {
        {1, "999", "refused", "BB:999.00"},
        {1, "1K", "fighting", "BB:0.00"},
        {3, "2.5K", "refused", "BB:2.5K"},
        {3, "3.5K", "fighting", "BB:500.00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bossLevel) + " " + c.blackBricks);
        // Each case runs its own script on a fresh session, so no money or running fight carries
        // over to the next.
        const std::string out =
            RunText("store set bossLevel int " + std::to_string(c.bossLevel) + "\nstore set money2 string " +
                    c.blackBricks + "\nstart\nadvance 0.5\nboss start\ntext MainPanel/blackBrickCountText\n");
        EXPECT_EQ(out, std::string("boss start: ") + c.answer + "\nMainPanel/blackBrickCountText: " + c.left + "\n");
    }
}

TEST(BossFightScript, TheDumpReportsTheFightInProgress)
{
    // Without a fight the object is still in the dump, with inFight false and its other values
    // null.
    const std::string before = RunText(kLevel30 + "start\nadvance 0.5\ndump\n");
    EXPECT_EQ(BossField(before, "inFight"), "false");
    EXPECT_EQ(BossField(before, "bossLevel"), "null");
    EXPECT_EQ(BossField(before, "timeLeft"), "null");

    // The 2K exactly cover the second boss. Advancing 10.1 s goes just past the moment the shield
    // comes up at 10 s.
    const std::string during = RunText(kLevel30 + "store set bossLevel int 2\n"
                                                  "store set money2 string 2K\n"
                                                  "start\n"
                                                  "advance 0.5\n"
                                                  "boss start\n"
                                                  "advance 10.1\n"
                                                  "dump\n");
    EXPECT_EQ(BossField(during, "inFight"), "true");
    EXPECT_EQ(BossField(during, "bossLevel"), "2");
    EXPECT_EQ(BossField(during, "hp"), "\"844.99K\"");
    EXPECT_EQ(BossField(during, "shield"), "true"); // Octopus: shielded from 10 s on
    EXPECT_EQ(BossField(during, "half"), "[\"CANNON\",\"SNIPER\"]");
    EXPECT_EQ(BossField(during, "double"), "[\"PLASMA\",\"BASIC\"]");
    // Here null goes with a running fight, so a null timeLeft must not be read as no fight;
    // inFight tells the two apart.
    EXPECT_EQ(BossField(during, "timeLeft"), "null"); // no time limit
}

TEST(BossFightScript, BossTakesOnlyStart)
{
    // A missing word, a wrong word and one word too many must all give the same message. The lines
    // are only parsed, so no session is needed.
    for (const char* line : {"boss\n", "boss stop\n", "boss start now\n"})
    {
        auto parsed = ParseScript(line);
        // The assertion has to come before std::get, which throws if the script was accepted and
        // the variant holds no error.
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << line;
        EXPECT_EQ(std::get<ScriptError>(parsed).message, "expected: boss start");
    }
}
