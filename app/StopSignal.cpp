/*
 * Turns the first SIGTERM or SIGINT into a number that frame loops can act on. The handler stores
 * it in g_received, StopOnSignal passes it on as the world's quitRequested at the end of a frame,
 * and the command that ran the loop then saves and gives the outcome to ReportStopped, whose
 * return value is the exit code.
 */
#include "app/StopSignal.h"

#include "engine/core/World.h"

#include <SDL_hints.h>

#include <csignal>
#include <cstdio>
#include <signal.h> // sigaction: SA_RESETHAND, so a second signal ends the process at once

namespace
{
volatile std::sig_atomic_t g_received = 0;

extern "C" void RecordStopSignal(int signal)
{
    // SA_RESETHAND resets only the signal that was caught, so a SIGINT after a SIGTERM still gets
    // here; the first one keeps deciding the exit code.
    if (g_received == 0)
        g_received = signal;
}

void SetAction(void (*handler)(int), int flags)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    // Restarted system calls: a signal must not cut a write of the save or of the output short.
    action.sa_flags = SA_RESTART | flags;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
} // namespace

void StopSignal::Install()
{
    SetAction(RecordStopSignal, SA_RESETHAND);
}

void StopSignal::LeaveDefault()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SetAction(SIG_DFL, 0);
}

int StopSignal::Received()
{
    return g_received;
}

int StopSignal::ExitCode()
{
    return 128 + Received();
}

const char* StopSignal::Name(int signal)
{
    switch (signal)
    {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        return "a signal";
    }
}

int StopSignal::ReportStopped(bool saved)
{
    std::fflush(stdout);
    std::fprintf(stderr, "tessar: stopped by %s; %s\n", Name(Received()),
                 saved ? "progress saved" : "the last progress could not be written to the save");
    return ExitCode();
}

StopOnSignal::StopOnSignal(engine::World& world) : m_world(world)
{
    m_world.AddSystem(this);
}

StopOnSignal::~StopOnSignal()
{
    m_world.RemoveSystem(this);
}

void StopOnSignal::EndFrame()
{
    if (StopSignal::Received() != 0)
        m_world.quitRequested = true;
}
