#pragma once
// SIGTERM and SIGINT end a command the way a player quitting ends the game. The handler only records the
// signal (nothing else is safe inside it); the command's frame loops see the record at the end of the frame,
// stop, let the game save what it keeps for the moment of leaving, commit the store and exit with
// 128 + the signal's number (143 for SIGTERM, 130 for SIGINT). A second signal of the same kind ends the
// process at once, as the default action does.
#include "engine/core/System.h"

namespace engine
{
class World;
}

class StopSignal
{
public:
    // Catches SIGTERM and SIGINT from now on. Call it before the command opens the save, and before SDL starts:
    // SDL takes over only signals still left to their default action (and turns them into a quit event that a
    // command without an event loop never reads).
    static void Install();
    // Leaves SIGTERM and SIGINT to their default action, which ends the process at once with 128 + the signal's
    // number, and keeps SDL from taking them over: for a command with nothing to save.
    static void LeaveDefault();
    // 0, or the number of the first signal caught.
    static int Received();
    // 128 + Received().
    static int ExitCode();
    // "SIGTERM", "SIGINT", or "a signal" for any other.
    static const char* Name(int signal);
    // Tells stderr that the command stopped and whether its last commit reached the disk; returns ExitCode().
    static int ReportStopped(bool saved);
};

// Ends the world's frame loops (World::Advance, the window's loop) at the end of the frame in which a signal
// was caught. The command then runs the quit and the commit itself. Added to the world for its lifetime.
class StopOnSignal : public engine::System
{
public:
    explicit StopOnSignal(engine::World& world);
    ~StopOnSignal() override;
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

    int Order() const override { return 1001; } // after the preferences commit of the frame
    void EndFrame() override;

private:
    engine::World& m_world;
};
