// Script lines: ParseScript on any text and ParseScriptLine on each of its lines, then the commands that need
// no running game (store, clock, ads, app events, lookups that fail without a scene) run on a game session that
// is never started. Properties: the whole-script parse agrees with the line parses; blanks before a command do
// not change it; running those commands does not fail (a refusal is a reported error, not a fault).
#include "fuzz/FuzzCheck.h"
#include "game/Scene/GameSession.h"
#include "game/Scene/ScriptCommands.h"
#include "game/Scene/ScriptRunner.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
bool SameCommand(const game::ScriptCommand& a, const game::ScriptCommand& b)
{
    auto same = [](double x, double y) { return x == y || (x != x && y != y); };
    return a.op == b.op && a.key == b.key && a.type == b.type && a.value == b.value && a.cell == b.cell &&
           same(a.a, b.a) && same(a.b, b.b);
}

bool NeedsAGame(game::ScriptOp op)
{
    switch (op)
    {
    case game::ScriptOp::Start:
    case game::ScriptOp::Advance:
    case game::ScriptOp::HoldCell:
    case game::ScriptOp::TapScreen: // runs frames
        return true;
    default:
        return false;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static game::GameSession session{game::SessionDef{}};
    const std::string_view text = FuzzText(data, size);

    std::vector<std::string_view> lines;
    for (std::size_t pos = 0;;)
    {
        const std::size_t nl = text.find('\n', pos);
        lines.push_back(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
        if (nl == std::string_view::npos)
            break;
        pos = nl + 1;
    }
    int firstBad = 0;
    std::vector<game::ScriptCommand> fromLines;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        auto one = game::ParseScriptLine(lines[i]);
        // An indented `store` line takes '#' for a comment, an unindented one keeps it in the value.
        const bool indentOpen = FuzzSkips("script-store-indent") && lines[i].find("store") != std::string_view::npos &&
                                lines[i].find('#') != std::string_view::npos;
        auto indented = game::ParseScriptLine(indentOpen ? std::string(lines[i]) : " \t" + std::string(lines[i]));
        FUZZ_CHECK(one.index() == indented.index(), "blanks before a line change whether it parses");
        if (std::holds_alternative<std::string>(one))
        {
            FUZZ_CHECK(!std::get<std::string>(one).empty(), "a refused line says why");
            if (firstBad == 0)
                firstBad = static_cast<int>(i) + 1;
            continue;
        }
        const auto& cmd = std::get<std::optional<game::ScriptCommand>>(one);
        const auto& cmd2 = std::get<std::optional<game::ScriptCommand>>(indented);
        FUZZ_CHECK(cmd.has_value() == cmd2.has_value() && (!cmd || SameCommand(*cmd, *cmd2)),
                   "blanks before a line change its command");
        if (cmd && firstBad == 0)
        {
            fromLines.push_back(*cmd);
            fromLines.back().line = static_cast<int>(i) + 1;
        }
    }

    auto parsed = game::ParseScript(text);
    if (firstBad != 0)
    {
        FUZZ_CHECK(std::holds_alternative<game::ScriptError>(parsed), "a script with a bad line parsed");
        FUZZ_CHECK(std::get<game::ScriptError>(parsed).line == firstBad, "the error names another line");
        return 0;
    }
    FUZZ_CHECK(std::holds_alternative<std::vector<game::ScriptCommand>>(parsed), "a script of good lines failed");
    const auto& commands = std::get<std::vector<game::ScriptCommand>>(parsed);
    FUZZ_CHECK(commands.size() == fromLines.size(), "the script and its lines give other commands");
    for (std::size_t i = 0; i < commands.size(); ++i)
        FUZZ_CHECK(SameCommand(commands[i], fromLines[i]) && commands[i].line == fromLines[i].line,
                   "the script and its lines give other commands");

    std::vector<game::ScriptCommand> runnable;
    for (const game::ScriptCommand& c : commands)
    {
        // `clock advance` casts its seconds unchecked and adds them without a bound.
        const bool clockOpen = c.op == game::ScriptOp::ClockAdvance && !(c.a > -1e12 && c.a < 1e12);
        if (!NeedsAGame(c.op) && !(clockOpen && FuzzSkips("script-clock-range")))
            runnable.push_back(c);
    }
    session.store().DeleteAll();
    session.world().quitRequested = false;
    session.platform().baseSeconds = 0;
    std::ostringstream out;
    game::RunScript(session, runnable, out);
    return 0;
}
