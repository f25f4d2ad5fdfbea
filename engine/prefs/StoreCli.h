#pragma once
// What `tessar store` does, without the command-line parsing: each command returns its output and exit code.
//
// Exit codes: 0 done; 1 `get` found no such key (prints "KEY absent"), so scripts can test for a key;
// 2 bad input (unknown type, a number that does not parse or fit, an import file with problems): nothing written;
// 3 the store or a file could not be opened, read or written.
//
// `set` and `import` also ask the value check the application installs (the game's rules for its keys) and refuse
// what it refuses, with its reason, writing nothing.
//
// Lines show entries as KEY=VALUE (TYPE). A string value, or a key, is shown in double quotes with escapes
// (as in the text file) when it would otherwise be ambiguous: empty, blanks at either end, quotes, backslashes
// or control characters such as line breaks.
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTextFile.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine
{

struct StoreCliResult
{
    int exitCode = 0;
    std::string out; // for stdout, whole lines
    std::string err; // for stderr, whole lines
};

class StoreCli
{
public:
    // Why value cannot be stored under key, or empty when it can.
    using ValueCheck = std::function<std::string(std::string_view key, const PrefsValue& value)>;
    // Replaces the check; an empty function accepts every value.
    static void SetValueCheck(ValueCheck check);

    static constexpr int ExitOk = 0;
    static constexpr int ExitAbsent = 1;
    static constexpr int ExitBadInput = 2;
    static constexpr int ExitIoFailure = 3;

    static std::string EntryLine(const PrefsEntry& entry);

    static StoreCliResult List(const PrefsStore& store);
    static StoreCliResult Get(const PrefsStore& store, std::string_view key);
    // type is "int", "float" or "string"; the value is checked before anything is set, and committed at once.
    static StoreCliResult Set(PrefsStore& store, std::string_view key, std::string_view type, std::string_view value);
    static StoreCliResult Export(const PrefsStore& store, const std::filesystem::path& file);
    static StoreCliResult Import(PrefsStore& store, const std::filesystem::path& file,
                                 PrefsImportMode mode = PrefsImportMode::Replace);

    // Opens the SQLite store at storeFile (as the game does: checked, repaired from the backup if damaged),
    // runs the command on it and closes it. Fails with exit 3 when the store cannot be opened, e.g. while the
    // game is running.
    static StoreCliResult WithStore(const std::filesystem::path& storeFile,
                                    const std::function<StoreCliResult(PrefsStore&)>& command);
    // For commands that only read (list, get, export): the store is opened for reading only (no lock, nothing
    // written, nothing repaired), so this works beside a running game and on read-only media. A missing file reads
    // as an empty store; a damaged one as its newest intact backup, with a warning.
    static StoreCliResult WithStoreReadOnly(const std::filesystem::path& storeFile,
                                            const std::function<StoreCliResult(const PrefsStore&)>& command);
};

} // namespace engine
