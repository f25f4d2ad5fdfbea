/*
 * Turns script text into a checked list of commands without touching the game. ParseScript cuts
 * the text into lines and hands each to ParseScriptLine, which splits it with Words, picks a
 * branch by the first word and fills one ScriptCommand, with Number and Cell vetting the figures.
 * An error travels back as a plain string; ParseScript adds the line number and drops what it had
 * gathered. Word counts, ranges and fixed choices are settled here, while object paths and clock
 * moments are only stored as text for the run to check.
 */
#include "game/Scene/ScriptCommands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace game
{

namespace
{
// Seconds from the first moment of year 1 to the last of year 9999: no clock step can be longer.
constexpr double kMaxClockStep = 315537897599.0;
// The longest `advance` or `hold`, about three years of play: the frame count must stay a whole number.
constexpr double kMaxPlaySeconds = 1e8;

// The words are views into `line`, so its text must outlive them. A non-null restAfter2 turns on a
// special fifth word: after four words, what is left becomes one word with its inner spaces kept,
// so `store set name string a b` ends in the single word `a b`. A '\r' counts as a blank, so CRLF
// text splits the same way.
std::vector<std::string_view> Words(std::string_view line, std::string_view* restAfter2 = nullptr)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // Only trailing blanks were left. Without this stop an empty last word would be added and
        // the word counts below would be off by one.
        if (i >= line.size())
            break;
        if (restAfter2 && out.size() == 4)
        {
            // store set KEY TYPE <value: the rest of the line, spaces included>
            std::string_view rest = line.substr(i);
            // The blanks in front were skipped above, so only the end needs trimming. Blanks at
            // either end of a stored string survive only inside quotes.
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r' || rest.back() == '\t'))
                rest.remove_suffix(1);
            *restAfter2 = rest;
            out.push_back(rest);
            return out;
        }
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// True only when the whole word is one finite number. strtod stops at the first character it
// cannot use, so `1.5x` leaves `end` too early and is refused; `inf`, `nan` and an overflowing
// `1e999` are read but fail isfinite. `out` is written on failure too, so look at the result
// first.
bool Number(std::string_view w, double& out)
{
    // strtod needs a terminated string, and a view into the middle of a line has no terminator
    // after its word.
    std::string s(w);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars reports a figure too big for an int through `ec` and stops early on `12a`, which the
// pointer test catches. It does accept a minus sign, so `-1` is turned down by the range test.
bool Cell(std::string_view w, int& out)
{
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size() && out >= 0 && out < 300;
}
} // namespace

// The command's strings are copies, so it may outlive the text it came from. Its `line` stays 0
// until ParseScript fills it in.
std::variant<std::optional<ScriptCommand>, std::string> ParseScriptLine(std::string_view line)
{
    // A store command's value is the rest of its line, '#' included; on every other line '#' starts a comment.
    const std::vector<std::string_view> firstWord = Words(line.substr(0, line.find('#')));
    // The first word is taken from the part before any '#', so `# store set ...` is a comment and
    // not a store line. `store set tint string #ff0` keeps its '#', while `tap cell 5 # left` is
    // cut to `tap cell 5`.
    const bool storeLine = !firstWord.empty() && firstWord.front() == "store";
    if (size_t hash = line.find('#'); hash != std::string_view::npos && !storeLine)
        line = line.substr(0, hash);
    std::string_view rest;
    std::vector<std::string_view> w = Words(line, &rest);
    if (w.empty())
        return std::optional<ScriptCommand>{};
    ScriptCommand c;
    // `n` counts the command word as well: `tap cell K` needs 3. An empty result means the count
    // is right, and only then may a branch read the words after those it has already tested.
    auto need = [&](size_t n, const char* usage) -> std::string {
        return w.size() == n ? std::string() : std::string("expected: ") + usage;
    };
    std::string err;
    const std::string_view cmd = w[0];
    if (cmd == "store")
    {
        if (w.size() >= 2 && w[1] == "set")
        {
            // The value is one word however many spaces it holds, hence exactly five. A missing
            // value leaves four and is refused, so an empty string has to be written as "".
            if (w.size() != 5)
                return std::string("expected: store set KEY int|float|string VALUE");
            c.op = ScriptOp::StoreSet;
            c.key = w[2];
            c.type = w[3];
            c.value = w[4];
            if (c.type != "int" && c.type != "float" && c.type != "string")
                return "unknown store type '" + c.type + "' (int, float or string)";
            // One outer pair of quotes comes off, which lets a string be empty or keep blanks at
            // its ends. The length test spares a lone quote, which is front and back at once.
            // Quotes further in stay, as there is no escape character.
            if (c.type == "string" && c.value.size() >= 2 && c.value.front() == '"' && c.value.back() == '"')
                c.value = c.value.substr(1, c.value.size() - 2);
        }
        else if (w.size() >= 2 && w[1] == "get")
        {
            if (!(err = need(3, "store get KEY")).empty())
                return err;
            c.op = ScriptOp::StoreGet;
            c.key = w[2];
        }
        else
            return std::string("expected: store set|get ...");
    }
    else if (cmd == "start")
    {
        if (!(err = need(1, "start")).empty())
            return err;
        c.op = ScriptOp::Start;
    }
    else if (cmd == "startup")
    {
        if (!(err = need(1, "startup")).empty())
            return err;
        c.op = ScriptOp::StartUp;
    }
    else if (cmd == "loading")
    {
        if (!(err = need(1, "loading")).empty())
            return err;
        c.op = ScriptOp::Loading;
    }
    else if (cmd == "advance")
    {
        if (!(err = need(2, "advance SECONDS")).empty())
            return err;
        c.op = ScriptOp::Advance;
        if (!Number(w[1], c.a) || c.a < 0)
            return "bad number of seconds '" + std::string(w[1]) + "'";
        // At 300 frames a second the limit comes to 3e10 frames: too many for a 32-bit int, but
        // far below where a double stops counting whole numbers exactly.
        if (c.a > kMaxPlaySeconds)
            return "seconds out of range '" + std::string(w[1]) + "' (at most 100000000)";
    }
    else if (cmd == "tap")
    {
        if (w.size() >= 2 && w[1] == "cell")
        {
            if (!(err = need(3, "tap cell K")).empty())
                return err;
            c.op = ScriptOp::TapCell;
            if (!Cell(w[2], c.cell))
                return "bad cell '" + std::string(w[2]) + "' (0 to 299)";
        }
        else if (w.size() >= 2 && (w[1] == "world" || w[1] == "screen"))
        {
            if (!(err = need(4, "tap world|screen X Y")).empty())
                return err;
            c.op = w[1] == "world" ? ScriptOp::TapWorld : ScriptOp::TapScreen;
            if (!Number(w[2], c.a) || !Number(w[3], c.b))
                return std::string("bad coordinates");
        }
        else
            return std::string("expected: tap cell K | tap world X Y | tap screen X Y");
    }
    else if (cmd == "hold")
    {
        if (w.size() != 4 || w[1] != "cell")
            return std::string("expected: hold cell K SECONDS");
        c.op = ScriptOp::HoldCell;
        if (!Cell(w[2], c.cell))
            return "bad cell '" + std::string(w[2]) + "' (0 to 299)";
        if (!Number(w[3], c.a) || c.a < 0)
            return "bad number of seconds '" + std::string(w[3]) + "'";
        if (c.a > kMaxPlaySeconds)
            return "seconds out of range '" + std::string(w[3]) + "' (at most 100000000)";
    }
    else if (cmd == "press" || cmd == "text" || cmd == "shown")
    {
        if (!(err = need(2, "press|text|shown PATH")).empty())
            return err;
        c.op = cmd == "press" ? ScriptOp::Press : cmd == "text" ? ScriptOp::Text : ScriptOp::Shown;
        // A path is a single word, so it cannot contain a space. Whether anything lives there is
        // known only when the command runs.
        c.key = w[1];
    }
    else if (cmd == "clock")
    {
        if (w.size() != 3 || (w[1] != "set" && w[1] != "advance"))
            return std::string("expected: clock set YYYY-MM-DDTHH:MM:SS | clock advance SECONDS");
        if (w[1] == "set")
        {
            c.op = ScriptOp::ClockSet;
            // Kept as text: a malformed moment passes the parse and stops the run at this command,
            // after the earlier ones have taken effect.
            c.key = w[2];
        }
        else
        {
            c.op = ScriptOp::ClockAdvance;
            if (!Number(w[2], c.a))
                return "bad number of seconds '" + std::string(w[2]) + "'";
            // A step may be negative to turn the clock back, so both signs are held to the limit.
            // Whether it fits from the clock's actual reading is for RunScript to decide.
            if (std::fabs(c.a) > kMaxClockStep)
                return "seconds out of range '" + std::string(w[2]) +
                       "' (the clock shows the years 1 to 9999: at most " +
                       std::to_string(static_cast<long long>(kMaxClockStep)) + " seconds either way)";
        }
    }
    else if (cmd == "app")
    {
        if (!(err = need(2, "app focus|unfocus|pause|resume|quit")).empty())
            return err;
        c.op = ScriptOp::App;
        c.key = w[1];
        // RunScript takes a key it does not test for as quit, so a new event word allowed here
        // without a branch there would send the quit event.
        if (c.key != "focus" && c.key != "unfocus" && c.key != "pause" && c.key != "resume" && c.key != "quit")
            return "unknown app event '" + c.key + "' (focus, unfocus, pause, resume or quit)";
    }
    else if (cmd == "ads")
    {
        c.op = ScriptOp::Ads;
        if (w.size() == 2 && (w[1] == "finish" || w[1] == "close"))
            c.key = w[1];
        else if (w.size() == 3 && w[1] == "ready" && (w[2] == "on" || w[2] == "off"))
        {
            c.key = w[1];
            c.value = w[2];
        }
        else
            return std::string("expected: ads finish | ads close | ads ready on|off");
    }
    else if (cmd == "boss")
    {
        if (w.size() != 2 || w[1] != "start")
            return std::string("expected: boss start");
        c.op = ScriptOp::BossStart;
    }
    else if (cmd == "dump")
    {
        if (!(err = need(1, "dump")).empty())
            return err;
        c.op = ScriptOp::Dump;
    }
    else
        return "unknown command '" + std::string(cmd) + "'";
    return std::optional<ScriptCommand>{c};
}

std::variant<std::vector<ScriptCommand>, ScriptError> ParseScript(std::string_view text)
{
    std::vector<ScriptCommand> out;
    int lineNo = 0;
    size_t pos = 0;
    // `<=` admits the empty piece after a final newline, and an empty text, as one more blank
    // line; substr at size() is legal. The break after the last piece is what ends the loop.
    while (pos <= text.size())
    {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        ++lineNo;
        auto r = ParseScriptLine(line);
        if (auto* msg = std::get_if<std::string>(&r))
            return ScriptError{lineNo, *msg};
        // Blank and comment lines add no command but were counted above, so the numbers match
        // those of a text editor, starting from 1.
        if (auto& cmd = std::get<std::optional<ScriptCommand>>(r))
        {
            cmd->line = lineNo;
            out.push_back(*cmd);
        }
        if (nl == std::string_view::npos)
            break;
        pos = nl + 1;
    }
    return out;
}

} // namespace game
