#pragma once
// A text form of the whole store that a player can keep as a backup and read back:
//
//     tessar-prefs 1
//     # comment lines start with '#'; blank lines are ignored
//     int curLevel 12
//     float volume 0.5
//     string money "1.5K"
//
// One entry per line: TYPE KEY VALUE. Strings are in double quotes with \" \\ \n \r \t and \xHH escapes; a key
// is written bare when it is made of letters, digits and _ . : - only, else quoted the same way. Floats are
// written in their shortest exact form, so a round trip gives back the same bits.
// Import checks the whole text first and changes nothing unless every line is right.
#include "engine/prefs/PrefsEntry.h"
#include "engine/prefs/PrefsStore.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class PrefsImportMode
{
    Replace, // the store ends up holding exactly the file's entries (restoring a backup)
    Merge    // the file's entries are set, other keys are kept
};

struct PrefsImportResult
{
    bool ok = false;
    // "line N: what is wrong", or a file or write problem; empty when ok.
    std::vector<std::string> errors;
    // The failure was not in the text: the file could not be read or the store could not be written.
    bool ioFailure = false;
    int applied = 0;
};

class PrefsTextFile
{
public:
    static constexpr int FormatVersion = 1;
    static constexpr std::string_view HeaderWord = "tessar-prefs";
    // Import reports at most this many problems, then a count of the rest.
    static constexpr std::size_t MaxReportedErrors = 20;

    struct Item
    {
        std::string key;
        PrefsValue value;
        int line = 0;
    };
    struct ParseResult
    {
        std::vector<Item> items;
        std::vector<std::string> errors;
    };

    static std::string Write(const std::vector<PrefsEntry>& entries);
    static ParseResult Parse(std::string_view text);

    // Writes through a new temporary file beside it and a rename, so an interrupted export never leaves half a file
    // and a link planted at the temporary's name is never followed (SafeFile::Replace).
    static bool Export(const PrefsStore& store, const std::filesystem::path& file, std::string& error);
    // Why an entry must not be imported, or empty when it may (a line's problem, reported like a parse error).
    using ItemCheck = std::function<std::string(const Item& item)>;

    // On success applies every entry and commits once. An entry the check refuses is a problem like a bad line.
    static PrefsImportResult ImportText(PrefsStore& store, std::string_view text,
                                        PrefsImportMode mode = PrefsImportMode::Replace, const ItemCheck& check = {});
    static PrefsImportResult Import(PrefsStore& store, const std::filesystem::path& file,
                                    PrefsImportMode mode = PrefsImportMode::Replace, const ItemCheck& check = {});
};

} // namespace engine
