#pragma once
// The preferences store kept in an SQLite file (prefs.sqlite3 in the data directory).
//
// Reads come from the in-memory cache; Commit writes the frame's changes in one transaction through the one
// connection this store owns. Only one store may have a file open at a time (a lock file next to it makes sure,
// also across processes): SQLite's WAL mode must never see two writing connections.
//
// On disk: table prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) with ints as INTEGER, floats as REAL
// and strings as TEXT, so the sqlite3 shell shows readable values; table meta(key TEXT PRIMARY KEY, value) holds
// 'schema_version'. Files next to it: <file>.bak (the copy made at the last good start), <file>.lock,
// and <file>.corrupt-<YYYYmmdd-HHMMSS> for a damaged file that was moved aside.
#include "engine/prefs/CachedPrefsStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

class SqlitePrefsStore final : public CachedPrefsStore
{
public:
    static constexpr int SchemaVersion = 1;

    enum class OpenOutcome
    {
        Opened,             // the file passed its check and was used
        Created,            // there was no file; a new empty one was made
        RestoredFromBackup, // the file was damaged, moved aside, and the backup was used
        StartedEmpty,       // the file was damaged, moved aside, and there was no usable backup
        Failed              // nothing could be opened (no store returned); the file, if any, was left as it was
    };
    struct OpenReport
    {
        OpenOutcome outcome = OpenOutcome::Failed;
        // What was wrong with the file (damaged or could not be opened); empty when it opened cleanly.
        std::string problem;
        // Where the damaged file was moved; empty when nothing was moved.
        std::filesystem::path movedTo;
        // Stored values that could not be read: they are treated as absent (and left in the file).
        int unreadableValues = 0;
    };

    // Opens the store, creating the file and its parent directory when missing. Checks the file (integrity and
    // schema); a damaged one is moved aside and replaced by the backup if that passes the check, else by an
    // empty store, with a Warning saying so. After a good start the backup is refreshed.
    // Returns nullptr only when no file could be used at all (e.g. the directory is not writable, or another
    // process has the store open); the reason is logged as an Error and given in the report.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file, OpenReport* report = nullptr);

    static std::filesystem::path BackupPath(const std::filesystem::path& file);

    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;
    // Writes what is still pending, then closes the file.
    ~SqlitePrefsStore() override;

    const std::filesystem::path& File() const { return file_; }
    // Transactions written by Commit since the store was opened.
    std::uint64_t TransactionCount() const { return transactions_; }

protected:
    bool WriteChanges(const ChangeSet& batch) override;

private:
    SqlitePrefsStore(std::filesystem::path file, sqlite3* db, int lockFd);
    bool Prepare(std::string& problem);
    void ReportWriteFailure(std::string_view what);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::uint64_t transactions_ = 0;
    bool writeFailing_ = false;
};

} // namespace engine
