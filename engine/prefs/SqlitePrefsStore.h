#pragma once
// The preferences store kept in an SQLite file (prefs.sqlite3 in the data directory).
//
// Reads come from the in-memory cache; Commit writes the frame's changes in one transaction through the one
// connection this store owns. Only one store may have a file open for writing at a time (a lock file next to it
// makes sure, also across processes): SQLite's WAL mode must never see two writing connections. A store opened
// for reading only takes no lock and writes nothing, so it works on read-only media and beside a running game.
//
// On disk: table prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) with ints as INTEGER, floats as REAL
// and strings as TEXT, so the sqlite3 shell shows readable values; table meta(key TEXT PRIMARY KEY, value) holds
// 'schema_version', 'commit_count' (transactions written over the file's life) and 'content_hash' (a checksum of
// every prefs row, kept with each commit, because SQLite's own check does not look at the values). Triggers on
// prefs set 'content_hash' to 'edited' when another program (the sqlite3 shell) changes a row; such a file is
// trusted as it is and its checksum made anew.
//
// Files next to it:
//   <file>.bak                    the copy made at the last good start
//   <file>.bak-YYYYMMDD           the last good start of each of the last DailyBackups days the game was started
//   <file>.commits                the commit count as last written, to tell when the file lost commits (a damaged
//                                 or missing -wal that SQLite silently left out)
//   <file>.lock                   the writers' lock
//   <file>.corrupt-<time>         a damaged file moved aside (also <file>.bak.corrupt-<time> for a backup)
//   <file>-wal.lost-<time>        the -wal of a start that found commits missing, kept for a closer look
#include "engine/prefs/CachedPrefsStore.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

class SqlitePrefsStore final : public CachedPrefsStore
{
public:
    static constexpr int SchemaVersion = 1;
    // Days whose last good start is kept as a backup, besides the backup of the last start.
    static constexpr int DailyBackups = 3;

    enum class OpenOutcome
    {
        Opened,             // the file passed its check and was used
        Created,            // there was no file; a new empty one was made
        RestoredFromBackup, // the file was damaged, moved aside, and a backup was used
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
        // Every damaged file moved aside: the store file's new name first, then damaged backups.
        std::vector<std::filesystem::path> movedAside;
        // The backup whose contents are used (RestoredFromBackup).
        std::filesystem::path restoredFrom;
        // Stored values that could not be read: they are treated as absent (and left in the file).
        int unreadableValues = 0;
        // The file is older than the last commit this game knows of by this many commits.
        std::uint64_t lostCommits = 0;
        // The file was written by a newer build (Failed, and nothing was touched); its schema version.
        int newerSchemaVersion = 0;
        // The backups were brought up to date from this start.
        bool backupRefreshed = false;
    };
    struct OpenDef
    {
        // The moment that names today's backup (<file>.bak-YYYYMMDD, local time); 0: the clock.
        std::time_t now = 0;
    };

    // Opens the store for the game, creating the file and its parent directory when missing. Checks the file
    // (PRAGMA integrity_check, the schema, the checksum of the values); a damaged one is moved aside and replaced
    // by the newest backup that passes the same check (a damaged backup is moved aside too), else by an empty
    // store, with a Warning saying so. A file of a newer schema is refused and left untouched. After a good start
    // from a file whose every row could be read, the backups are refreshed.
    // Returns nullptr only when no file could be used at all (e.g. the directory is not writable, another process
    // has the store open, a newer build wrote it); the reason is logged as an Error and given in the report.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file, OpenReport* report,
                                                  const OpenDef& def);
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file, OpenReport* report = nullptr)
    {
        return Open(file, report, OpenDef());
    }
    // Opens the store for reading only: no lock, no repair, nothing written (read-only media, a running game).
    // Checked as Open does; when the file is damaged the newest intact backup is read instead (RestoredFromBackup,
    // with a Warning). Commit fails on such a store. A missing file fails.
    static std::unique_ptr<SqlitePrefsStore> OpenReadOnly(const std::filesystem::path& file,
                                                          OpenReport* report = nullptr);

    static std::filesystem::path BackupPath(const std::filesystem::path& file);
    // The backup of the given day (local time).
    static std::filesystem::path DayBackupPath(const std::filesystem::path& file, std::time_t day);
    static std::filesystem::path CommitCountPath(const std::filesystem::path& file);

    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;
    // Writes what is still pending, then closes the file.
    ~SqlitePrefsStore() override;

    const std::filesystem::path& File() const { return file_; }
    // Transactions written by Commit since the store was opened.
    std::uint64_t TransactionCount() const { return transactions_; }
    // Transactions written to the file over its life (what 'commit_count' and <file>.commits hold).
    std::uint64_t CommitNumber() const { return commitNumber_; }
    bool ReadOnly() const { return readOnly_; }
    const std::string& SaveProblem() const override { return saveProblem_; }

protected:
    bool WriteChanges(const ChangeSet& batch) override;

private:
    SqlitePrefsStore(std::filesystem::path file, sqlite3* db, int lockFd, bool readOnly);
    // Sets the journal up, prepares the statements and brings the checksum, the count and the triggers up to date.
    bool Start(std::uint64_t storedCommits, bool checksumKept, int triggers, std::string& problem);
    bool Prepare(std::string& problem);
    // One attempt at a commit: the SQLite result (SQLITE_OK when written), message set when it failed.
    int WriteOnce(const ChangeSet& batch, std::string& message);
    void WriteCommitCount();
    void ReportWriteFailure(std::string why);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    int commitCountFd_ = -1;
    bool readOnly_ = false;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* checksumState_ = nullptr;
    sqlite3_stmt* setMeta_ = nullptr;
    sqlite3_stmt* allRows_ = nullptr;
    std::uint64_t transactions_ = 0;
    std::uint64_t commitNumber_ = 0;
    // The checksum of every row in the file and each text key's share of it, kept in step with every commit.
    std::uint64_t contentHash_ = 0;
    std::unordered_map<std::string, std::uint64_t> rowHashes_;
    std::string saveProblem_;
};

} // namespace engine
