// `store set KEY TYPE VALUE` on any three texts (split at the first two NUL bytes of the input; a missing part
// is empty), into the game's SQLite store as the command does. A refused value writes nothing; an accepted one
// reads back, from the cache and from the file itself, as the command reported it.
#include "engine/prefs/PrefsValueText.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/prefs/StoreCli.h"
#include "fuzz/FuzzCheck.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h> // getpid: a save of this process's own

namespace
{
struct Save
{
    std::filesystem::path file;
    std::unique_ptr<engine::SqlitePrefsStore> store;
    sqlite3* reader = nullptr; // a second connection: what the file holds, not the store's cache

    Save()
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::filesystem::path dir =
            std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("tessar-fuzz-store-set-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        file = dir / "prefs.sqlite3";
        store = engine::SqlitePrefsStore::Open(file);
        FUZZ_CHECK(store != nullptr, "the save could not be made");
        FUZZ_CHECK(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK,
                   "the save could not be read");
    }
    ~Save()
    {
        sqlite3_close(reader);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(file.parent_path(), ec);
    }

    // The row of key as the file holds it; nullopt when absent, or when its value is not of its type.
    std::optional<engine::PrefsValue> FileValue(std::string_view key, int& type) const
    {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(reader, "SELECT type, value FROM prefs WHERE key = ?1", -1, &q, nullptr);
        sqlite3_bind_text(q, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::optional<engine::PrefsValue> value;
        if (sqlite3_step(q) == SQLITE_ROW)
        {
            type = sqlite3_column_int(q, 0);
            switch (sqlite3_column_type(q, 1))
            {
            case SQLITE_INTEGER:
                value = static_cast<int>(sqlite3_column_int64(q, 1));
                break;
            case SQLITE_FLOAT:
                value = static_cast<float>(sqlite3_column_double(q, 1));
                break;
            default: {
                const void* blob = sqlite3_column_blob(q, 1);
                value =
                    std::string(static_cast<const char*>(blob), static_cast<std::size_t>(sqlite3_column_bytes(q, 1)));
            }
            }
        }
        sqlite3_finalize(q);
        return value;
    }
};

std::string_view NextPart(std::string_view& rest)
{
    const std::size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Save save;
    engine::PrefsStore& store = *save.store;
    store.DeleteAll();
    store.Commit();

    std::string_view rest = FuzzText(data, size);
    const std::string_view key = NextPart(rest);
    const std::string_view type = NextPart(rest);
    const std::string_view value = rest;

    const engine::StoreCliResult r = engine::StoreCli::Set(store, key, type, value);
    int fileType = -1;
    if (r.exitCode != engine::StoreCli::ExitOk)
    {
        FUZZ_CHECK(r.exitCode == engine::StoreCli::ExitBadInput, "a refused value is bad input");
        FUZZ_CHECK(store.Entries().empty() && !save.FileValue(key, fileType), "a refused value was written");
        return 0;
    }
    const engine::StoreCliResult got = engine::StoreCli::Get(store, key);
    FUZZ_CHECK(got.exitCode == engine::StoreCli::ExitOk && got.out == r.out, "what set reported is not what get shows");
    const std::vector<engine::PrefsEntry> entries = store.Entries();
    FUZZ_CHECK(entries.size() == 1 && entries[0].key == key, "the store holds another key");
    const std::optional<engine::PrefsValue> inFile = save.FileValue(key, fileType);
    FUZZ_CHECK(inFile.has_value(), "an accepted value is not in the file");
    FUZZ_CHECK(fileType == static_cast<int>(entries[0].type) && engine::TypeOf(*inFile) == entries[0].type,
               "the file holds another type");
    const std::optional<engine::PrefsValue> cached = engine::PrefsValueText::Parse(entries[0].type, entries[0].value);
    FUZZ_CHECK(cached && *cached == *inFile, "the file holds another value than the store shows");
    if (entries[0].type == engine::PrefsType::String)
        FUZZ_CHECK(entries[0].value == value, "a string was not kept as it was given");
    return 0;
}
