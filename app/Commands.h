#pragma once
// The tessar commands other than `store` (app/StoreCommand.h). Each returns the process exit code.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct GlobalOptions
{
    std::string dataDir;
    uint64_t seed = 1;
    bool verbose = false;
};

struct ScriptOptions
{
    std::string file;
    float fps = 300.f;
};

struct SimulateOptions
{
    double minutes = 0.0;
    std::string bot = "greedy";
    float fps = 50.f;
};

struct PlayOptions
{
    bool fullscreen = false;
    std::string windowed;
};

struct ScreenshotOptions
{
    std::string out;
    std::string script;
    double seconds = 0.0;
    std::string language; // device language for the run, e.g. ChineseSimplified
};

// Exit status of a run whose save could not be opened, or whose last changes could not be saved.
inline constexpr int kExitSaveProblem = 3;

// --data-dir, or the per-user data folder.
std::filesystem::path DataDir(const GlobalOptions& g);

int RunScriptCommand(const GlobalOptions& g, const ScriptOptions& o);
int RunSimulateCommand(const GlobalOptions& g, const SimulateOptions& o);
struct BenchOptions
{
    std::string what;
    int steps = 0;
    std::string png;
    std::vector<int> balls;  // frame: the scaling series' moving bodies
    std::vector<int> speeds; // frame: the scaling series' ball speeds
};

int RunBenchCommand(const BenchOptions& o);
int RunPlayCommand(const GlobalOptions& g, const PlayOptions& o);
int RunScreenshotCommand(const GlobalOptions& g, const ScreenshotOptions& o);
