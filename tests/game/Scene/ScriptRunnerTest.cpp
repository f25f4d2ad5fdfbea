/*
 * Runs whole scripts against a headless game session and compares the text they print, or the
 * error that ends them. RunText parses the script, builds a new session with a fixed language and
 * seed, and hands both to RunScript, which carries out the commands in order. Since no session is
 * shared, each script must set up its own state, usually store values first, then start and a
 * short advance before it touches the screens. The test of the stop callback calls RunScript
 * directly, because it also looks at the session afterwards.
 */
#include "game/Scene/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace game;

namespace
{
struct ScriptRun
{
    // Holds what was printed up to the end of the run, also when an error cut it short.
    std::string out;
    // Empty when no command failed; otherwise it carries the line of the failing command.
    std::optional<ScriptError> error;
};

// The script must parse: the check inside cannot leave a function that returns a value, so after a
// parse error std::get throws. The language is fixed because the tests compare the English
// captions, and the 60 frames a second are fixed so that equal scripts advance in equal steps.
ScriptRun RunText(const std::string& script, uint64_t seed = 1)
{
    auto parsed = ParseScript(script);
    EXPECT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
    SessionDef def;
    def.seed = seed;
    def.language = "English";
    GameSession session(std::move(def));
    std::ostringstream out;
    ScriptRun r;
    r.error = RunScript(session, std::get<std::vector<ScriptCommand>>(parsed), out, ScriptRunDef{60.f});
    r.out = out.str();
    return r;
}
} // namespace

// The first purchase is refused at 20.00 and leaves the money alone. Five taps bring it to 25.00,
// the second purchase takes it to 0.00, and the ball count reads 1/30. A line break inside a
// caption is printed as a backslash and an n, which keeps each answer on one line.
TEST(ScriptRunner, BuyingAndTappingShowWhatAPlayerWouldSee)
{
    ScriptRun r = RunText("start\n"
                          "advance 0.5\n"
                          "press MainPanel/ballItemList[0]/buyBtn\n"
                          "text MainPanel/moneyText\n"
                          "text flyTextPanel\n"
                          "tap cell 45\n"
                          "tap cell 46\n"
                          "tap cell 47\n"
                          "tap cell 48\n"
                          "tap cell 49\n"
                          "text MainPanel/moneyText\n"
                          "press MainPanel/ballItemList[0]/buyBtn\n"
                          "text MainPanel/moneyText\n"
                          "text MainPanel/totalBallCount\n"
                          "shown MainPanel/powerUpsBtn\n");
    ASSERT_FALSE(r.error) << r.error->message;
    EXPECT_EQ(r.out, "MainPanel/moneyText: $:20.00\n"
                     "flyTextPanel: Not enough money!\n"
                     "MainPanel/moneyText: $:25.00\n"
                     "MainPanel/moneyText: $:0.00\n"
                     "MainPanel/totalBallCount: BALLS\\n1/30\n"
                     "MainPanel/powerUpsBtn: hidden\n");
}

// The second skill is tried first, while the point is still unspent, so the refusal can only be
// about the missing previous skill. Learning the first skill takes the point from 1 to 0 and hides
// the buy button. Selecting the second skill shows it again, and now the refusal is about points.
// The fight then costs 3K of 3K, leaves 0.00 and closes the panel.
TEST(ScriptRunner, TheSkillTreeAndTheBossGateAnswerAsAPlayerWouldSeeThem)
{
    // One point, boss level 3 and exactly its price in black bricks.
    ScriptRun r = RunText("store set gameLevel int 121\n"
                          "store set skillPointCount int 1\n"
                          "store set bossLevel int 3\n"
                          "store set money2 string \"3K\"\n"
                          "start\n"
                          "advance 0.5\n"
                          "press MainPanel/skillsBtn\n"
                          "text BossPanel/fightCostText\n"
                          "press BossPanel/treeList[0]/treeItemList[1]/btn\n"
                          "press BossPanel/buyBtn\n"
                          "advance 0.1\n"
                          "text flyTextPanel\n"
                          "advance 3\n"
                          "press BossPanel/treeList[0]/treeItemList[0]/btn\n"
                          "press BossPanel/buyBtn\n"
                          "text BossPanel/skillPointText\n"
                          "shown BossPanel/buyBtn\n"
                          "press BossPanel/treeList[0]/treeItemList[1]/btn\n"
                          "shown BossPanel/buyBtn\n"
                          "press BossPanel/buyBtn\n"
                          "advance 0.1\n"
                          "text flyTextPanel\n"
                          "press BossPanel/fightBossBtn\n"
                          "shown BossPanel\n"
                          "text MainPanel/blackBrickCountText\n");
    ASSERT_FALSE(r.error) << r.error->message;
    EXPECT_EQ(r.out, "BossPanel/fightCostText: BB:3K\n"
                     "flyTextPanel: Learn the previous skill of this branch first!\n"
                     "BossPanel/skillPointText: Skill points: 0\n"
                     "BossPanel/buyBtn: hidden\n"
                     "BossPanel/buyBtn: shown\n"
                     "flyTextPanel: Not enough skill points!\n"
                     "BossPanel: hidden\n"
                     "MainPanel/blackBrickCountText: BB:0.00\n");
}

TEST(ScriptRunner, SameScriptAndSeedGiveTheSameDump)
{
    const std::string script = "store set money string 100\nstart\nadvance 0.5\ntap cell 45\n"
                               "press MainPanel/ballItemList[0]/buyBtn\nadvance 8\ndump\n";
    // The 100 in the store covers the purchase, so each run has a ball in flight for 8 seconds.
    // Runs a and b share seed 7 and must match in full; c differs from them in nothing but its
    // seed.
    ScriptRun a = RunText(script, 7), b = RunText(script, 7), c = RunText(script, 8);
    ASSERT_FALSE(a.error);
    // Comparing through EXPECT_TRUE keeps two long dumps out of the failure message.
    EXPECT_TRUE(a.out == b.out) << "same seed, different dumps";
    EXPECT_TRUE(a.out != c.out) << "the ball's launch direction comes from the seed";
    // Cutting the dump at its balls entry keeps a BASIC that appears earlier from satisfying the
    // next check. If the entry were absent, substr would throw.
    const std::string balls = a.out.substr(a.out.find("\"balls\""));
    EXPECT_NE(balls.find("\"ballType\":\"BASIC\""), std::string::npos) << balls;
}

// These scripts all parse; they fail when a command meets the state of the session or a value that
// is checked only on running. The 30th of February and the 1.5 for an int are of the second kind.
TEST(ScriptRunner, CommandsThatCannotRunNameTheirLine)
{
    struct Case
    {
        const char* script;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"tap cell 3\n", 1, "no playfield"},
        {"start\nadvance 0.5\npress MainPanel/nothingHere\n", 3, "no object"},
        {"start\nadvance 0.5\npress MainPanel/moneyText\n", 3, "not a button"},
        {"start\nstart\n", 2, "already started"},
        {"clock set 2024-02-30T00:00:00\n", 1, "bad moment"},
        {"store set k int 1.5\n", 1, "not an int"},
        {"start\nadvance 0.5\nads finish\n", 3, "no video is showing"},
        {"ads ready off\nads close\n", 2, "no video is showing"},
        // The clock starts in 2026; 9e10 seconds are about 2852 years.
        {"clock advance 9e10\nclock advance 9e10\nclock advance 9e10\n", 3, "leave the years 1 to 9999"},
        {"clock advance -7e10\n", 1, "leave the years 1 to 9999"},
    };
    for (const Case& c : cases)
    {
        ScriptRun r = RunText(c.script);
        ASSERT_TRUE(r.error) << c.script;
        EXPECT_EQ(r.error->line, c.line) << c.script;
        EXPECT_NE(r.error->message.find(c.fragment), std::string::npos) << r.error->message;
    }
}

namespace
{

TEST(ScriptRunner, ShownTellsWhetherAScreenIsOpen)
{
    // The video screen's own object is in the scene while no video plays; the screen itself is closed.
    ScriptRun r = RunText("start\nadvance 0.5\nshown SimulatedVideoUI\nshown MainPanel\n");
    // A closed screen is an answer and not an error, so the run goes on to the next line.
    ASSERT_FALSE(r.error) << r.error->message;
    EXPECT_NE(r.out.find("SimulatedVideoUI: hidden"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("MainPanel: shown"), std::string::npos) << r.out;
}

} // namespace

TEST(ScriptRunner, TheClockStepsUpToTheLastMomentOfYear9999AndAnIndentedStoreValueKeepsItsHash)
{
    ScriptRun r = RunText("clock set 9999-12-31T23:59:00\n"
                          "clock advance 59\n"
                          "  store set note string a#b\n"
                          "store get note\n"
                          "clock advance 1\n");
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->line, 5);
    EXPECT_NE(r.error->message.find("it reads 9999-12-31T23:59:59"), std::string::npos) << r.error->message;
    EXPECT_EQ(r.out, "note=a#b (string)\n");
}

// A stop is a normal end: RunScript returns no error, and what the earlier commands did and
// printed remains.
TEST(ScriptRunner, AStopEndsTheRunBeforeTheNextCommand)
{
    // Run to its end, the script fails on its last line (the game is already started).
    auto parsed = ParseScript("store set a int 1\nstore get a\nstart\nadvance 1\nstore get a\nstart\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    for (int runBefore : {0, 2, 4, 5})
    {
        GameSession session(SessionDef{});
        std::ostringstream out;
        int asked = 0;
        ScriptRunDef def;
        def.fps = 60.f;
        // The callback says stop on call number runBefore + 1, just before the command with index
        // runBefore. With 2, the store set and the first store get run and start does not; with 5,
        // only the failing last start is left out.
        def.stop = [&] { return asked++ == runBefore; };
        EXPECT_FALSE(RunScript(session, commands, out, def)) << runBefore;
        EXPECT_EQ(asked, runBefore + 1) << "asked once before each command, the stopped one included";
        // Start has index 2 and advance index 3, so the session has started from runBefore 3 on,
        // and its time has moved from 4 on.
        EXPECT_EQ(session.started(), runBefore > 2) << runBefore;
        EXPECT_EQ(session.world().time() > 0.0, runBefore > 3) << runBefore;
        // The two store gets have indexes 1 and 4: nothing is printed for 0, one line for 2 and 4,
        // and both lines for 5.
        const std::string expectedOut = runBefore == 5 ? "a=1 (int)\na=1 (int)\n" : runBefore >= 2 ? "a=1 (int)\n" : "";
        EXPECT_EQ(out.str(), expectedOut) << runBefore;
    }
}

// Both start and startup count as starting the session, so whichever comes second is refused, in
// either order. Loading needs its panel, which a session that has not started does not have.
TEST(ScriptRunner, StartUpAndLoadingRefuseWhereTheyCannotRun)
{
    const struct
    {
        const char* script;
        const char* fragment;
    } cases[] = {
        {"loading\n", "no loading panel"},
        {"start\nstartup\n", "already started"},
        {"startup\nstartup\n", "already started"},
        {"startup\nstart\n", "already started"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        ScriptRun r = RunText(c.script);
        ASSERT_TRUE(r.error);
        EXPECT_NE(r.error->message.find(c.fragment), std::string::npos) << r.error->message;
    }
}
