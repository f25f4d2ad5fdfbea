#pragma once
// Runs parsed script commands on a game session: prints what `store get`, `text`, `shown` and `dump` report
// to out, and stops at the first command that cannot run (returning its line and reason).
#include "game/Scene/GameSession.h"
#include "game/Scene/ScriptCommands.h"

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace game
{

struct ScriptRunDef
{
    float fps = 300.f; // frames per second of `advance`
    // Asked before each command; true ends the run there, with the commands left unrun and no error (a run
    // stopped from outside, as by a signal; whatever interrupts a command's frames must also end them).
    std::function<bool()> stop = nullptr;
};

// nullopt when every command ran.
std::optional<ScriptError> RunScript(GameSession& session, const std::vector<ScriptCommand>& commands,
                                     std::ostream& out, const ScriptRunDef& def = {});

} // namespace game
