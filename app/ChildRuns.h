#pragma once
// Copies of this program run side by side on the machine's cores (the balance tool's simulations, the ball motion
// comparison): each with its own arguments, its standard output kept in a file, its errors discarded.
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

struct ChildRun
{
    std::vector<std::string> args; // after the program's own path
    std::string output;            // file that receives its standard output
    std::string label;             // names it in an error
    pid_t pid = -1;
    std::chrono::steady_clock::time_point started;
    double seconds = 0.0; // wall time it took
    int status = 0;       // as waitpid reports it
};

// This program's path, empty when it cannot be told.
std::string ExecutablePath();

// Runs every child, at most `jobs` at a time, with "what: d/n runs done (t s)" on stderr. False, with the reason in
// `error`, when one cannot start or fails, or when a stop signal arrives (the running ones finish first).
bool RunChildren(std::vector<ChildRun>& runs, int jobs, const char* what, std::string& error);
