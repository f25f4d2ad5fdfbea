#pragma once
// The command language of `tessar script`: one command per line, '#' starts a comment. Parsing is separate from
// running so that a whole script is checked before anything runs, and a bad line is reported by number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game
{

enum class ScriptOp
{
    StoreSet,     // store set KEY int|float|string VALUE
    StoreGet,     // store get KEY
    Start,        // start
    StartUp,      // startup   (the logo, the consent on a first start, the intro, then the game)
    Loading,      // loading   (the loading cover with its line, in front of everything)
    Advance,      // advance SECONDS
    TapCell,      // tap cell K
    TapWorld,     // tap world X Y
    TapScreen,    // tap screen X Y   (pixels of the 1080 × 1920 screen, origin top-left)
    HoldCell,     // hold cell K SECONDS
    Press,        // press PATH
    Text,         // text PATH
    Shown,        // shown PATH
    ClockSet,     // clock set YYYY-MM-DDTHH:MM:SS
    ClockAdvance, // clock advance SECONDS
    App,          // app focus|unfocus|pause|resume|quit
    Ads,          // ads finish | ads close | ads ready on|off
    BossStart,    // boss start   (the fight button: pays the black bricks and starts the fight)
    Dump,         // dump
};

struct ScriptCommand
{
    int line = 0;
    ScriptOp op = ScriptOp::Dump;
    std::string key;   // store key, object path, value type, app event, ads action or clock text
    std::string type;  // store set: int|float|string
    std::string value; // store set: the value text as written
    int cell = -1;
    double a = 0.0; // seconds, or x
    double b = 0.0; // y
};

struct ScriptError
{
    int line = 0;
    std::string message;
};

// Parses a whole script. On the first bad line returns its error and no commands.
std::variant<std::vector<ScriptCommand>, ScriptError> ParseScript(std::string_view text);
// Parses one line (without its line number); nullopt for a blank or comment line.
std::variant<std::optional<ScriptCommand>, std::string> ParseScriptLine(std::string_view line);

} // namespace game
