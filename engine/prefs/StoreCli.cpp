/*
 * Turns each store command into a result of exit code, stdout text and stderr text, so nothing
 * here prints or exits. WithStore and WithStoreReadOnly open the file, run the passed command on
 * it and close it afterwards; the commands themselves see only the PrefsStore interface. Set and
 * Import share one process-wide value check, which has to be installed before they run for its
 * rules to apply. Input passes through parsing and that check before a setter is called, so a
 * refused value never reaches the store.
 */
#include "engine/prefs/StoreCli.h"

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsValueText.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine
{
namespace
{
std::string Shown(std::string_view text)
{
    return PrefsValueText::NeedsQuoting(text) ? PrefsValueText::Quote(text) : std::string(text);
}

// Takes the message without its line break and adds it here, which keeps err made of whole lines;
// out stays empty.
StoreCliResult Fail(int code, std::string message)
{
    return {code, {}, std::move(message) + "\n"};
}

// The function-local static is built on first use, so a check can be installed even during static
// initialisation of another source file.
StoreCli::ValueCheck& InstalledCheck()
{
    static StoreCli::ValueCheck check;
    return check;
}

// An empty result means accepted. The test for an installed check matters because calling an empty
// std::function throws std::bad_function_call.
std::string CheckValue(std::string_view key, const PrefsValue& value)
{
    const StoreCli::ValueCheck& check = InstalledCheck();
    return check ? check(key, value) : std::string();
}
} // namespace

void StoreCli::SetValueCheck(ValueCheck check)
{
    InstalledCheck() = std::move(check);
}

std::string StoreCli::EntryLine(const PrefsEntry& entry)
{
    const std::string value = entry.type == PrefsType::String ? Shown(entry.value) : entry.value;
    return fmt::format("{}={} ({})", Shown(entry.key), value, PrefsTypeName(entry.type));
}

StoreCliResult StoreCli::List(const PrefsStore& store)
{
    StoreCliResult result;
    for (const PrefsEntry& entry : store.Entries())
        result.out += EntryLine(entry) + "\n";
    return result;
}

StoreCliResult StoreCli::Get(const PrefsStore& store, std::string_view key)
{
    // Held in a local because the iterator found below points into it. Searching the entries also
    // gives the stored type along with the text, so the caller need not name a type.
    const std::vector<PrefsEntry> entries = store.Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const PrefsEntry& e) { return e.key == key; });
    // Absence is an answer rather than an error: the line goes to out, and only the exit code
    // differs from a hit.
    if (it == entries.end())
        return {ExitAbsent, fmt::format("{} absent\n", Shown(key)), {}};
    return {ExitOk, EntryLine(*it) + "\n", {}};
}

StoreCliResult StoreCli::Set(PrefsStore& store, std::string_view key, std::string_view type, std::string_view value)
{
    const std::optional<PrefsType> parsedType = ParsePrefsType(type);
    if (!parsedType)
        return Fail(ExitBadInput,
                    fmt::format("store set: unknown type '{}' (use int, float or string); nothing written", type));
    // The named type decides how the text is read: "5" given as float becomes a float, while "0.5"
    // given as int is refused.
    const std::optional<PrefsValue> parsed = PrefsValueText::Parse(*parsedType, value);
    if (!parsed)
    {
        const char* expected = *parsedType == PrefsType::Int ? "a whole number from -2147483648 to 2147483647"
                                                             : "a finite number such as 0.5 or 1e-3 that fits a float";
        return Fail(ExitBadInput, fmt::format("store set: '{}' is not {} ({}); nothing written", value,
                                              *parsedType == PrefsType::Int ? "an int" : "a float", expected));
    }
    if (const std::string problem = CheckValue(key, *parsed); !problem.empty())
        return Fail(ExitBadInput, fmt::format("store set: {}; nothing written", problem));
    // The alternative held by the variant picks the setter, so the entry is stored with the type
    // that was parsed.
    if (const int* i = std::get_if<int>(&*parsed))
        store.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&*parsed))
        store.SetFloat(key, *f);
    else
        store.SetString(key, std::get<std::string>(*parsed));
    if (!store.Commit())
        return Fail(ExitIoFailure, "store set: the value could not be written (see the log)");
    // Prints the parsed value formatted again, not the argument as typed, so a number written as
    // 1e-3 appears in the form Format gives it.
    return {ExitOk, EntryLine({std::string(key), *parsedType, PrefsValueText::Format(*parsed)}) + "\n", {}};
}

StoreCliResult StoreCli::Export(const PrefsStore& store, const std::filesystem::path& file)
{
    std::string error;
    if (!PrefsTextFile::Export(store, file, error))
        return Fail(ExitIoFailure, "store export: " + error);
    return {ExitOk, fmt::format("exported {} entries to {}\n", store.Entries().size(), file.string()), {}};
}

StoreCliResult StoreCli::Import(PrefsStore& store, const std::filesystem::path& file, PrefsImportMode mode)
{
    // The lambda passes each item's key and typed value to the same check Set uses; a non-empty
    // reason refuses the item.
    const PrefsImportResult imported = PrefsTextFile::Import(
        store, file, mode, [](const PrefsTextFile::Item& item) { return CheckValue(item.key, item.value); });
    if (imported.ok)
        return {ExitOk, fmt::format("imported {} entries from {}\n", imported.applied, file.string()), {}};
    StoreCliResult result;
    result.exitCode = imported.ioFailure ? ExitIoFailure : ExitBadInput;
    for (const std::string& error : imported.errors)
        result.err += fmt::format("store import: {}: {}\n", file.string(), error);
    // Said only for bad input; after an I/O failure the output makes no such promise.
    if (!imported.ioFailure)
        result.err += "store import: nothing was written\n";
    return result;
}

StoreCliResult StoreCli::WithStore(const std::filesystem::path& storeFile,
                                   const std::function<StoreCliResult(PrefsStore&)>& command)
{
    // The store is a local, so it is closed after the command has built its result and before the
    // caller receives it.
    SqlitePrefsStore::OpenReport report;
    std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::Open(storeFile, &report);
    if (!store)
        return Fail(ExitIoFailure,
                    fmt::format("store: cannot open the preferences store {}: {}", storeFile.string(), report.problem));
    return command(*store);
}

StoreCliResult StoreCli::WithStoreReadOnly(const std::filesystem::path& storeFile,
                                           const std::function<StoreCliResult(const PrefsStore&)>& command)
{
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // goes on to OpenReadOnly, which reports a failure instead of showing an empty store.
    if (!std::filesystem::exists(std::filesystem::symlink_status(storeFile, ec)))
        return command(MemoryPrefsStore());
    SqlitePrefsStore::OpenReport report;
    std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::OpenReadOnly(storeFile, &report);
    if (!store)
        return Fail(ExitIoFailure,
                    fmt::format("store: cannot read the preferences store {}: {}", storeFile.string(), report.problem));
    return command(*store);
}

} // namespace engine
