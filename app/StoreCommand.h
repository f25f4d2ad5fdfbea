#pragma once
// `tessar store`: read and change the preferences store from the command line.
//   store list                          every key as KEY=VALUE (TYPE), sorted by key
//   store get KEY                       KEY=VALUE (TYPE), or "KEY absent" with exit code 1
//   store set KEY int|float|string VALUE
//   store export FILE                   the whole store as a text file (a backup a player can keep)
//   store import [--merge] FILE         restores such a file: checked first, nothing written if any line is wrong;
//                                       replaces the store unless --merge
// Exit codes: 0 done, 1 key absent, 2 bad input (nothing written), 3 store or file could not be used.
// A string value that starts with '-' goes after "--": store set note string -- -x
#include <filesystem>
#include <functional>

namespace CLI
{
class App;
}

// storeFile is asked only when a store command runs, after all options (such as --data-dir) are parsed.
void AddStoreCommand(CLI::App& root, std::function<std::filesystem::path()> storeFile);
