// `tessar play`: the game in a window. Without a display it says why and plays the headless simulation.
#include "app/Commands.h"

#include <cstdio>

int RunPlayCommand(const GlobalOptions& g, const PlayOptions&)
{
    std::fprintf(stderr, "tessar: the window is not available in this build; playing the headless simulation.\n");
    SimulateOptions sim;
    sim.minutes = 5;
    return RunSimulateCommand(g, sim);
}
