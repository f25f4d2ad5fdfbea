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

// A fresh folder under /tmp for the children's outputs, removed with everything in it when this goes.
class ScratchFolder
{
public:
    explicit ScratchFolder(const char* prefix); // /tmp/<prefix>-XXXXXX
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool made() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The number of children to run at once: `requested` when above 0, otherwise one per core.
int ChildJobs(int requested);

// The report and exit status of a batch of children that did not all run: "what: error" on stderr, and the status
// of the stop signal that cut it short when there was one.
int ChildRunsFailed(const char* what, const std::string& error);
