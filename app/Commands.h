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
    bool developerTools = false; // the balance tool's shortcuts (keys D and G) in the game scene
};

struct ScreenshotOptions
{
    std::string out;
    std::string script;
    double seconds = 0.0;
    std::string language; // device language for the run, e.g. ChineseSimplified
};

struct EditorOptions
{
    int templateIndex = -1; // a layout selected at the start, -1 for none
    std::string cells;      // cells selected at the start, "45,46,47"
    std::string png;        // draw headless into this file instead of opening a window
};

struct BalanceOptions
{
    std::string out; // folder of the CSV files and charts; without it only the catalogue figures are printed
    int powerMulti = 10000;
    int seeds = 8;
    double minutes = 60.0;
    std::string bots = "idle,greedy";
    int jobs = 0;                 // simulations at once; 0: one per core
    double measureSeconds = 20.0; // play per ball kind when measuring its hits per second
    bool play = false;            // open the game in a window with the developer shortcuts instead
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
    int seeds = 32;          // motion: seeds, each played with both ball motions
    double seconds = 60.0;   // motion: game seconds of each run
    int jobs = 0;            // motion: runs side by side (0: one per core)
    bool one = false;        // motion: play one run (the global --seed and --ball-motion) and print its line
};

int RunBenchCommand(const GlobalOptions& g, const BenchOptions& o);
int RunPlayCommand(const GlobalOptions& g, const PlayOptions& o);
int RunScreenshotCommand(const GlobalOptions& g, const ScreenshotOptions& o);
int RunEditorCommand(const GlobalOptions& g, const EditorOptions& o);
int RunBalanceCommand(const GlobalOptions& g, const BalanceOptions& o);
