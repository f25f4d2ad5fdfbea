/*
 * Checks how script text turns into a list of typed commands, without running them. ParseScript
 * takes a whole script and gives back either the commands in order or one ScriptError with a line
 * number and a message. ParseScriptLine does the same for a single line, but wraps its command in
 * an optional, because a line may be valid and hold none. Each test first asks which alternative
 * the variant holds and only then reads it, since std::get on the wrong one throws.
 */
#include "game/Scene/ScriptCommands.h"

#include <gtest/gtest.h>

using namespace game;

TEST(ScriptParse, ReadsEveryCommandForm)
{
    const char* script = "# a comment line\n"
                         "store set money string 1.5K\n"
                         "store set name string two words\n"
                         "store get money\n"
                         "start\n"
                         "advance 2.5   # trailing comment\n"
                         "tap cell 45\n"
                         "tap world 1.5 -2\n"
                         "tap screen 540 960\n"
                         "hold cell 299 1\n"
                         "press MainPanel/ballItemList[0]/buyBtn\n"
                         "text MainPanel/moneyText\n"
                         "shown MainPanel\n"
                         "clock set 2024-01-01T00:00:00\n"
                         "clock advance 600\n"
                         "app unfocus\n"
                         "\n"
                         "dump\n"
                         "ads ready off\n"
                         "ads finish\n";
    auto r = ParseScript(script);
    // The message after << is evaluated only when the check fails, so reading the ScriptError
    // there cannot throw on a good parse.
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(r)) << std::get<ScriptError>(r).message;
    const auto& cmds = std::get<std::vector<ScriptCommand>>(r);
    ASSERT_EQ(cmds.size(), 18u);
    EXPECT_EQ(cmds[0].op, ScriptOp::StoreSet);
    EXPECT_EQ(cmds[0].value, "1.5K");
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[1].value, "two words");
    EXPECT_EQ(cmds[4].op, ScriptOp::Advance);
    EXPECT_DOUBLE_EQ(cmds[4].a, 2.5);
    EXPECT_EQ(cmds[5].cell, 45);
    EXPECT_DOUBLE_EQ(cmds[6].b, -2.0);
    EXPECT_EQ(cmds[9].key, "MainPanel/ballItemList[0]/buyBtn");
    EXPECT_EQ(cmds[12].key, "2024-01-01T00:00:00");
    EXPECT_EQ(cmds[14].key, "unfocus");
    EXPECT_EQ(cmds[15].op, ScriptOp::Dump);
    EXPECT_EQ(cmds[15].line, 18);
    EXPECT_EQ(cmds[16].op, ScriptOp::Ads);
    EXPECT_EQ(cmds[16].key, "ready");
    EXPECT_EQ(cmds[16].value, "off");
    EXPECT_EQ(cmds[17].key, "finish");
}

TEST(ScriptParse, ABadLineIsReportedByNumber)
{
    struct Case
    {
        const char* script;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"start\nadvnce 1\n", 2, "unknown command 'advnce'"},
        {"tap cell 300\n", 1, "bad cell"},
        {"tap cell -1\n", 1, "bad cell"},
        {"start\n\nadvance soon\n", 3, "bad number"},
        {"store set k double 1\n", 1, "unknown store type"},
        {"store set k int\n", 1, "expected: store set"},
        {"app sleep\n", 1, "unknown app event"},
        {"hold cell 3\n", 1, "expected: hold cell"},
        {"dump now\n", 1, "expected: dump"},
        {"startup now\n", 1, "expected: startup"},
        {"loading soon\n", 1, "expected: loading"},
        {"advance -1\n", 1, "bad number"},
        {"ads\n", 1, "expected: ads finish"},
        {"ads ready maybe\n", 1, "expected: ads finish"},
        {"ads finish now\n", 1, "expected: ads finish"},
        {"clock advance 1e300\n", 1, "seconds out of range"},
        {"clock advance -1e300\n", 1, "seconds out of range"},
        {"clock advance 9e18\n", 1, "seconds out of range"},
        {"clock advance 315537897600\n", 1, "seconds out of range"},
        {"advance 1e300\n", 1, "seconds out of range"},
        {"hold cell 3 100000001\n", 1, "seconds out of range"},
    };
    for (const Case& c : cases)
    {
        auto r = ParseScript(c.script);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(r)) << c.script;
        const auto& e = std::get<ScriptError>(r);
        EXPECT_EQ(e.line, c.line) << c.script;
        EXPECT_NE(e.message.find(c.fragment), std::string::npos) << e.message;
    }
}

// The value of a store set is the rest of the line with its outer blanks trimmed, so a '#' in it
// is data. Leading spaces or a tab must not hide the command from that rule.
TEST(ScriptParse, AStoreValueKeepsItsHashWhereverTheLineStarts)
{
    struct Case
    {
        const char* line;
        const char* value;
    };
    const Case cases[] = {
        {"store set k string a#b", "a#b"},
        {"  store set k string a#b", "a#b"},
        {"\tstore set k string a # b  ", "a # b"},
        {"store set k string #", "#"},
    };
    for (const Case& c : cases)
    {
        auto r = ParseScriptLine(c.line);
        ASSERT_TRUE(std::holds_alternative<std::optional<ScriptCommand>>(r)) << c.line;
        const auto& cmd = std::get<std::optional<ScriptCommand>>(r);
        ASSERT_TRUE(cmd.has_value()) << c.line;
        EXPECT_EQ(cmd->value, c.value) << c.line;
    }
    // Elsewhere '#' still starts a comment, indented or not.
    for (const char* line : {"  advance 1 # a note", "advance 1#note", "  # only a note"})
    {
        // The last of these lines has no command to look at, so the check goes no further than the
        // absence of an error.
        auto r = ParseScriptLine(line);
        ASSERT_TRUE(std::holds_alternative<std::optional<ScriptCommand>>(r)) << line;
    }
}
