#pragma once
// Runs a `tessar script` text on a fresh game session and returns what it printed. A line that does not parse or
// cannot run fails the calling test.
#include "game/Scene/GameSession.h"
#include "game/Scene/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace script_test
{

// English, at 60 frames per second of `advance`; def gives the seed, the store or another language.
inline std::string RunText(const std::string& script, game::SessionDef def, float fps = 60.f)
{
    auto parsed = game::ParseScript(script);
    EXPECT_TRUE(std::holds_alternative<std::vector<game::ScriptCommand>>(parsed));
    if (!std::holds_alternative<std::vector<game::ScriptCommand>>(parsed))
        return {};
    if (def.language.empty())
        def.language = "English";
    game::GameSession session(std::move(def));
    std::ostringstream out;
    const auto error =
        game::RunScript(session, std::get<std::vector<game::ScriptCommand>>(parsed), out, game::ScriptRunDef{fps});
    EXPECT_FALSE(error) << (error ? "line " + std::to_string(error->line) + ": " + error->message : "");
    return out.str();
}

inline std::string RunText(const std::string& script, uint64_t seed = 1)
{
    game::SessionDef def;
    def.seed = seed;
    return RunText(script, std::move(def));
}

} // namespace script_test
