#pragma once
// What the desktop expects of the `tessar` executable around its commands: command-line mistakes answered with
// one line and status 2, the window's keys in --help, the installed data found next to the executable, and
// `tessar icon`, which paints the application icon the install puts into the desktop's icon theme.
#include <string>

namespace CLI
{
class App;
}

// Status of a command line that could not be used (unknown option, missing value, value out of range).
inline constexpr int kExitUsage = 2;

// The keys of the game window, for --help.
std::string WindowKeysHelp();

// Parses the command line. -1 when the program goes on; otherwise the status to exit with: 0 after --help or
// --version (printed), kExitUsage after a mistake, which is said in one line on stderr naming the help to read
// ("tessar: --minutes is required; see tessar simulate --help").
int ParseCommandLine(CLI::App& app, int argc, char** argv);

// Where the executable is installed as <prefix>/bin/tessar with its data in <prefix>/share/tessar (language files
// in lang/, sounds in Sound/), the game reads them from there, wherever it is started from; TESSAR_ASSETS_DIR set
// by the user still wins. Run from the build tree, the game keeps reading the tree's own assets.
void UseInstalledAssets();
// The data folder of an executable at exePath when it is installed as above, else empty.
std::string InstalledDataDir(const std::string& exePath);

// `tessar icon --size N --out FILE.png`: the application icon as a PNG of N × N pixels.
struct IconOptions
{
    int size = 256;
    std::string out;
};
void AddIconCommand(CLI::App& app, IconOptions& options);
int RunIconCommand(const IconOptions& o);
