#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsValueText.h"
#include "engine/prefs/SafeFile.h"

#include <fcntl.h> // open: the lock file, the commit count
#include <sqlite3.h>
#include <sys/file.h>    // flock
#include <sys/statvfs.h> // statvfs: telling a full disk from other write errors
#include <unistd.h>      // close, pwrite

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

// Sections: helpers (handles, the content checksum, files beside the store) · checking a file · recovery and
// backups · Open and OpenReadOnly · the store (start, commit, close).

namespace engine
{
namespace fs = std::filesystem;

namespace
{
struct DbCloser
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer
{
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// A waiting reader from the sqlite3 shell must not stall a frame for long.
constexpr int kBusyTimeoutMs = 200;
// The WAL is folded back into the file every kWalCheckpointPages pages and cut back to kWalSizeLimit bytes after
// that. A WAL left to grow to SQLite's default of 1000 pages before its first checkpoint fails every commit on a
// nearly full disk long before it gets there.
constexpr int kWalCheckpointPages = 8;
constexpr int kWalSizeLimit = 32 * 1024;
// What the triggers on prefs write into meta's 'content_hash' when another program changes a row.
constexpr std::string_view kEditedMark = "edited";

// The statements the store writes with. Keys and values are always bound as parameters, never put into SQL text.
constexpr const char* kUpsertSql = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kChecksumStateSql = "SELECT typeof(value) = 'integer' FROM meta WHERE key = 'content_hash'";
constexpr const char* kSetMetaSql = "INSERT INTO meta(key, value) VALUES('content_hash', ?1), ('commit_count', ?2) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kAllRowsSql = "SELECT key, type, value FROM prefs";

// The schema this build makes, as sqlite_schema keeps it. A file whose definitions differ was damaged (or changed
// by hand beyond its values): it would store values under other rules (a column's affinity) or refuse writes. The
// triggers mark rows changed by another program (the sqlite3 shell) for the checksum to be made anew.
struct Definition
{
    const char* type;
    const char* name;
    const char* sql;
};
constexpr Definition kTables[] = {
    {"table", "meta", "CREATE TABLE meta(key TEXT PRIMARY KEY, value)"},
    {"table", "prefs", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"},
};
// Named after the change each one marks.
constexpr std::pair<const char*, const char*> kTriggers[] = {
    {"prefs_edited_insert", "INSERT"},
    {"prefs_edited_update", "UPDATE"},
    {"prefs_edited_delete", "DELETE"},
};

std::string TriggerSql(const std::pair<const char*, const char*>& trigger, bool ifNotExists)
{
    return fmt::format("CREATE TRIGGER {}{} AFTER {} ON prefs BEGIN UPDATE meta SET value = '{}' WHERE key = "
                       "'content_hash'; END",
                       ifNotExists ? "IF NOT EXISTS " : "", trigger.first, trigger.second, kEditedMark);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix)
{
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

StmtPtr PrepareStmt(sqlite3* db, const char* sql, int& rc)
{
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return StmtPtr(stmt);
}

std::string ColumnText(sqlite3_stmt* stmt, int col)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    if (!text)
        return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

int Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int StepAndReset(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text)
{
    // SQLITE_STATIC: the text outlives the statement's step (it is reset right after).
    sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The content checksum. SQLite checks its pages' structure, not the values in them: a damaged byte inside a
// stored value reads back as another valid value. So every row has a share (a hash of its three columns, each
// tagged with its storage class), the checksum is the sum of the shares plus a share of the commit count, and a
// commit updates it from the rows it writes alone. FNV-1a, then splitmix64's finaliser so that one changed bit
// changes about half the bits of the share.
class RowHasher
{
public:
    void Tag(char tag) { Byte(static_cast<unsigned char>(tag)); }
    void Int(std::int64_t v)
    {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<unsigned char>(static_cast<std::uint64_t>(v) >> (8 * i)));
    }
    void Real(double v)
    {
        std::int64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Int(bits);
    }
    void Bytes(const void* data, std::size_t size)
    {
        Int(static_cast<std::int64_t>(size));
        for (std::size_t i = 0; i < size; ++i)
            Byte(static_cast<const unsigned char*>(data)[i]);
    }
    void Text(std::string_view text) { Bytes(text.data(), text.size()); }
    std::uint64_t Done() const
    {
        std::uint64_t z = h_ + 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    void Byte(unsigned char b) { h_ = (h_ ^ b) * 0x100000001b3ULL; }
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// One column as the file holds it. Must run before anything reads the column in another type (which converts it).
void HashColumn(RowHasher& h, sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col))
    {
    case SQLITE_INTEGER:
        h.Tag('i');
        h.Int(sqlite3_column_int64(stmt, col));
        break;
    case SQLITE_FLOAT:
        h.Tag('r');
        h.Real(sqlite3_column_double(stmt, col));
        break;
    case SQLITE_TEXT:
        h.Tag('t');
        h.Text(ColumnText(stmt, col));
        break;
    case SQLITE_BLOB:
        h.Tag('b');
        h.Bytes(sqlite3_column_blob(stmt, col), static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
        break;
    default:
        h.Tag('n');
        break;
    }
}

// The share of a row read from the file: columns key, type, value.
std::uint64_t StoredRowShare(sqlite3_stmt* stmt)
{
    RowHasher h;
    for (int col = 0; col < 3; ++col)
        HashColumn(h, stmt, col);
    return h.Done();
}

// The share of a row as WriteChanges writes it: the same bytes StoredRowShare reads back.
std::uint64_t WrittenRowShare(std::string_view key, const PrefsValue& value)
{
    RowHasher h;
    h.Tag('t');
    h.Text(key);
    h.Tag('i');
    h.Int(static_cast<int>(TypeOf(value)));
    if (const int* i = std::get_if<int>(&value))
    {
        h.Tag('i');
        h.Int(*i);
    }
    else if (const float* f = std::get_if<float>(&value))
    {
        h.Tag('r');
        h.Real(static_cast<double>(*f));
    }
    else
    {
        h.Tag('t');
        h.Text(std::get<std::string>(value));
    }
    return h.Done();
}

// What meta's 'content_hash' holds for rows whose shares sum to rowSum in a file of that many commits.
std::uint64_t Checksum(std::uint64_t rowSum, std::uint64_t commits)
{
    RowHasher h;
    h.Tag('c');
    h.Int(static_cast<std::int64_t>(commits));
    return rowSum + h.Done();
}

std::string Stamp(std::time_t when, const char* format)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

void RemoveSidecars(const fs::path& file)
{
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        fs::remove(WithSuffix(file, suffix), ec);
}

// A name beside base that no file has yet: base, else base-2, base-3, ...
fs::path FreeName(const fs::path& base)
{
    fs::path name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
        name = WithSuffix(base, fmt::format("-{}", n));
    return name;
}

// Renames a damaged file (and its WAL and journal, which belong to it) to <file>.corrupt-<time>.
// Returns the new name, or nullopt with problem set.
std::optional<fs::path> MoveAside(const fs::path& file, std::time_t now, std::string& problem)
{
    const fs::path aside = FreeName(WithSuffix(file, ".corrupt-" + Stamp(now, "%Y%m%d-%H%M%S")));
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
    {
        problem = fmt::format("could not move it to {}: {}", aside.string(), ec.message());
        return std::nullopt;
    }
    // A stale WAL left next to a new file would be replayed into it: it must go with the file it belongs to.
    for (const char* suffix : {"-wal", "-journal"})
    {
        const fs::path side = WithSuffix(file, suffix);
        if (fs::exists(side, ec))
            fs::rename(side, WithSuffix(aside, suffix), ec);
        if (ec)
            fs::remove(side, ec);
    }
    fs::remove(WithSuffix(file, "-shm"), ec);
    return aside;
}

int AcquireLock(const fs::path& file, std::string& problem)
{
    const fs::path lockPath = WithSuffix(file, ".lock");
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
    {
        problem = fmt::format("cannot create the lock file {}: {}", lockPath.string(), std::strerror(errno));
        return -1;
    }
    // The kernel drops the lock when the process dies, however it dies: no stale locks after a crash.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        problem = errno == EWOULDBLOCK ? "it is in use by another running copy of the game or tool"
                                       : fmt::format("cannot lock {}: {}", lockPath.string(), std::strerror(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::uint64_t> ReadCommitCount(const fs::path& path)
{
    std::string text;
    std::string error;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || !SafeFile::Read(path, text, error))
        return std::nullopt;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoull(text);
}

// The count as 20 digits and a line break, rewritten in place after every commit: always the same length, so the
// file never needs truncating or new disk space.
void WriteCount(int fd, std::uint64_t count)
{
    const std::string text = fmt::format("{:020}\n", count);
    // Best effort: the count only serves to warn about lost commits.
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
}

// Percent-escapes a path for an SQLite file: URI.
std::string FileUri(const fs::path& file, std::string_view query)
{
    std::string uri = "file:";
    for (unsigned char c : file.string())
    {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    uri += "?";
    uri += query;
    return uri;
}

// SQLite reports a disk with no room for the -shm as an I/O error: say what it is.
std::string WithFullDisk(const fs::path& file, int code, std::string problem)
{
    struct statvfs st
    {
    };
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if ((code == SQLITE_IOERR || code == SQLITE_FULL) && ::statvfs(folder.c_str(), &st) == 0 &&
        static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize < 64 * 1024)
        problem += " (the disk is full)";
    return problem;
}

// How a file that was checked is to be treated.
enum class Verdict
{
    Good,
    // The content is not a usable store: move it aside and recover.
    Damaged,
    // A newer build wrote it: refuse it and leave it exactly as it is.
    Newer,
    // It could not be opened or read for reasons outside the file's content (permissions, locks, full disk):
    // leave it alone, it may be perfectly good.
    Unusable
};

enum class Access
{
    Create,    // read and write; a missing file is made with empty tables
    Existing,  // read and write
    ReadOnly,  // reading only, through the -wal and -shm beside it
    Immutable, // reading only, no -shm, no -wal and no locks
};

struct Attempt
{
    DbPtr db;
    Verdict verdict = Verdict::Unusable;
    int code = SQLITE_OK; // the SQLite result behind an Unusable verdict
    std::string problem;
    int schemaVersion = 0;
    bool created = false; // the tables were made just now
    // Filled for a good file: every readable row, and the keys of the rows that could not be read.
    std::vector<std::pair<std::string, PrefsValue>> values;
    std::vector<std::string> unreadable;
    // Each text key's share of the checksum and the sum of every row's share.
    std::unordered_map<std::string, std::uint64_t> rowShares;
    std::uint64_t rowSum = 0;
    // meta: the commit count, and whether 'content_hash' holds a checksum of ours (it is missing in a file made by
    // a build that keeps none, 'edited' after another program changed a row).
    std::uint64_t commits = 0;
    bool checksumKept = false;
    int triggers = 0; // of kTriggers
};

Attempt Failure(sqlite3* db, int rc, std::string_view doing)
{
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    Attempt failed;
    failed.verdict = damaged ? Verdict::Damaged : Verdict::Unusable;
    failed.code = primary;
    failed.problem = fmt::format("{}: {}", doing, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return failed;
}

// A statement on this store's own tables that does not prepare in a file that passed the integrity check: the
// schema's text (a column, a trigger) was damaged.
Attempt SchemaFailure(sqlite3* db, int rc, std::string_view doing)
{
    Attempt failed = Failure(db, rc, doing);
    if ((rc & 0xff) == SQLITE_ERROR)
        failed.verdict = Verdict::Damaged;
    return failed;
}

Attempt Damaged(std::string problem)
{
    Attempt damaged;
    damaged.verdict = Verdict::Damaged;
    damaged.problem = std::move(problem);
    return damaged;
}

// Runs SQLite's full check, which (unlike quick_check) also compares every index with its table: a key changed
// in the table page alone leaves the index pointing at the old key, and writes through it are lost.
std::optional<Attempt> CheckIntegrity(sqlite3* db)
{
    int rc = 0;
    StmtPtr stmt = PrepareStmt(db, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK)
        return Failure(db, rc, "integrity check could not run");
    std::vector<std::string> rows;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    {
        if (rows.size() < 3)
            rows.push_back(ColumnText(stmt.get(), 0));
    }
    if (rc != SQLITE_DONE)
        return Failure(db, rc, "integrity check could not finish");
    if (rows.size() == 1 && rows[0] == "ok")
        return std::nullopt;
    std::string found;
    for (const std::string& row : rows)
        found += (found.empty() ? "" : "; ") + row;
    return Damaged("integrity check failed: " + found);
}

// Checks the tables against what this build writes. Sets hasTables to false for a database with no tables, and
// counts the triggers of kTriggers it has.
std::optional<Attempt> CheckSchema(sqlite3* db, bool& hasTables, int& version, int& triggers)
{
    int rc = 0;
    bool hasPrefs = false;
    bool hasMeta = false;
    {
        StmtPtr stmt = PrepareStmt(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", rc);
        if (rc != SQLITE_OK)
            return Failure(db, rc, "reading the tables failed");
        hasTables = false;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        {
            hasTables = true;
            const std::string name = ColumnText(stmt.get(), 0);
            hasPrefs = hasPrefs || name == "prefs";
            hasMeta = hasMeta || name == "meta";
        }
        if (rc != SQLITE_DONE)
            return Failure(db, rc, "reading the tables failed");
    }
    if (!hasTables)
        return std::nullopt;
    if (!hasPrefs || !hasMeta)
        return Damaged("it has no preferences tables (prefs and meta)");
    {
        StmtPtr stmt = PrepareStmt(db, "SELECT value FROM meta WHERE key = 'schema_version'", rc);
        if (rc != SQLITE_OK)
            return SchemaFailure(db, rc, "reading the schema version failed");
        rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return Failure(db, rc, "reading the schema version failed");
        if (rc == SQLITE_DONE)
            return Damaged("it has no schema version");
        const bool integer = sqlite3_column_type(stmt.get(), 0) == SQLITE_INTEGER;
        const sqlite3_int64 stored = integer ? sqlite3_column_int64(stmt.get(), 0) : 0;
        if (integer && stored > SqlitePrefsStore::SchemaVersion && stored <= INT_MAX)
        {
            version = static_cast<int>(stored);
            Attempt newer;
            newer.verdict = Verdict::Newer;
            newer.schemaVersion = version;
            newer.problem = fmt::format("it was written by a newer version of the game (save format {}; this build "
                                        "reads format {} and older); nothing was changed",
                                        stored, SqlitePrefsStore::SchemaVersion);
            return newer;
        }
        if (!integer || stored != SqlitePrefsStore::SchemaVersion)
        {
            return Damaged(fmt::format("its schema version is '{}', this build reads version {}",
                                       ColumnText(stmt.get(), 0), SqlitePrefsStore::SchemaVersion));
        }
        version = SqlitePrefsStore::SchemaVersion;
    }
    {
        StmtPtr stmt = PrepareStmt(db, "SELECT type, name, sql FROM sqlite_schema", rc);
        if (rc != SQLITE_OK)
            return Failure(db, rc, "reading the definitions failed");
        triggers = 0;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        {
            const std::string name = ColumnText(stmt.get(), 1);
            const std::string type = ColumnText(stmt.get(), 0);
            const std::string sql = ColumnText(stmt.get(), 2);
            bool differs = false;
            for (const Definition& table : kTables)
                differs = differs || (name == table.name && (type != table.type || sql != table.sql));
            for (const auto& trigger : kTriggers)
            {
                if (name != trigger.first)
                    continue;
                differs = differs || type != "trigger" || sql != TriggerSql(trigger, false);
                ++triggers;
            }
            if (differs)
                return Damaged(fmt::format("its definition of {} is not the one this build makes", name));
        }
        if (rc != SQLITE_DONE)
            return Failure(db, rc, "reading the definitions failed");
    }
    return std::nullopt;
}

// Reads the commit count and whether the checksum is ours to check.
std::optional<Attempt> ReadMeta(sqlite3* db, Attempt& into, std::uint64_t& storedChecksum)
{
    int rc = 0;
    StmtPtr stmt = PrepareStmt(db, "SELECT key, value FROM meta WHERE key IN ('content_hash', 'commit_count')", rc);
    if (rc != SQLITE_OK)
        return SchemaFailure(db, rc, "reading the checksum failed");
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    {
        const std::string key = ColumnText(stmt.get(), 0);
        const int type = sqlite3_column_type(stmt.get(), 1);
        if (key == "commit_count")
        {
            if (type != SQLITE_INTEGER || sqlite3_column_int64(stmt.get(), 1) < 0)
                return Damaged("its commit count is unreadable");
            into.commits = static_cast<std::uint64_t>(sqlite3_column_int64(stmt.get(), 1));
        }
        else if (type == SQLITE_INTEGER)
        {
            into.checksumKept = true;
            storedChecksum = static_cast<std::uint64_t>(sqlite3_column_int64(stmt.get(), 1));
        }
        else if (type != SQLITE_TEXT || ColumnText(stmt.get(), 1) != kEditedMark)
        {
            return Damaged("its checksum is unreadable");
        }
    }
    if (rc != SQLITE_DONE)
        return Failure(db, rc, "reading the checksum failed");
    return std::nullopt;
}

std::optional<PrefsValue> ReadValue(sqlite3_stmt* stmt, int col, sqlite3_int64 type)
{
    const int storage = sqlite3_column_type(stmt, col);
    switch (type)
    {
    case static_cast<int>(PrefsType::Int):
        if (storage == SQLITE_INTEGER)
        {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
            if (v < INT_MIN || v > INT_MAX)
                return std::nullopt;
            return std::optional<PrefsValue>(std::in_place, std::in_place_type<int>, static_cast<int>(v));
        }
        if (storage == SQLITE_TEXT)
            return PrefsValueText::Parse(PrefsType::Int, ColumnText(stmt, col));
        return std::nullopt;
    case static_cast<int>(PrefsType::Float):
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
        {
            const double v = sqlite3_column_double(stmt, col);
            if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
                return std::nullopt;
            return std::optional<PrefsValue>(std::in_place, std::in_place_type<float>, static_cast<float>(v));
        }
        if (storage == SQLITE_TEXT)
            return PrefsValueText::Parse(PrefsType::Float, ColumnText(stmt, col));
        return std::nullopt;
    case static_cast<int>(PrefsType::String):
        // A number typed into the shell for a string key is still readable as its text.
        if (storage == SQLITE_TEXT || storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return PrefsValue(ColumnText(stmt, col));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Reads every row and its share of the checksum. A row that cannot be understood is skipped, not fatal; a read
// error is.
std::optional<Attempt> ReadAll(sqlite3* db, Attempt& into)
{
    int rc = 0;
    StmtPtr stmt = PrepareStmt(db, kAllRowsSql, rc);
    if (rc != SQLITE_OK)
        return SchemaFailure(db, rc, "reading the values failed");
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    {
        const std::uint64_t share = StoredRowShare(stmt.get());
        into.rowSum += share;
        if (sqlite3_column_type(stmt.get(), 0) != SQLITE_TEXT)
        {
            into.unreadable.push_back("(a row without a text key)");
            continue;
        }
        std::string key = ColumnText(stmt.get(), 0);
        into.rowShares[key] = share;
        const sqlite3_int64 type =
            sqlite3_column_type(stmt.get(), 1) == SQLITE_INTEGER ? sqlite3_column_int64(stmt.get(), 1) : -1;
        std::optional<PrefsValue> value = ReadValue(stmt.get(), 2, type);
        if (value)
            into.values.emplace_back(std::move(key), std::move(*value));
        else
            into.unreadable.push_back(std::move(key));
    }
    if (rc != SQLITE_DONE)
        return Failure(db, rc, "reading the values failed");
    return std::nullopt;
}

// Opens and checks a store file. Only a missing file opened with Access::Create is written to (its tables made).
Attempt OpenChecked(const fs::path& file, Access access)
{
    sqlite3* raw = nullptr;
    int rc = SQLITE_OK;
    switch (access)
    {
    case Access::Create:
        rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        break;
    case Access::Existing:
        rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        break;
    case Access::ReadOnly:
        rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        break;
    case Access::Immutable:
        rc = sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
        break;
    }
    DbPtr db(raw);
    if (rc != SQLITE_OK)
        return Failure(raw, rc, "opening failed");
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    const bool writing = access == Access::Create || access == Access::Existing;
    // SQLite opens a file it may not write read-only without a word; every commit would then fail.
    if (writing && sqlite3_db_readonly(db.get(), "main") == 1)
    {
        Attempt failed;
        failed.code = SQLITE_READONLY;
        failed.problem = "the file is read-only";
        return failed;
    }

    if (auto bad = CheckIntegrity(db.get()))
        return std::move(*bad);
    bool hasTables = true;
    int version = 0;
    int triggers = 0;
    if (auto bad = CheckSchema(db.get(), hasTables, version, triggers))
        return std::move(*bad);
    // An existing file with no tables is not ours (or a start that died before writing anything):
    // treat it like any other bad file rather than silently making it look like empty preferences.
    if (!hasTables && access != Access::Create)
        return Damaged("it holds no tables");

    Attempt good;
    good.schemaVersion = SqlitePrefsStore::SchemaVersion;
    good.triggers = triggers;
    if (!hasTables)
    {
        const std::string create =
            fmt::format("BEGIN; {}; {}; INSERT INTO meta(key, value) VALUES('schema_version', 1); "
                        "COMMIT;",
                        kTables[0].sql, kTables[1].sql);
        rc = Exec(db.get(), create.c_str());
        static_assert(SqlitePrefsStore::SchemaVersion == 1, "the CREATE statements above write version 1");
        if (rc != SQLITE_OK)
        {
            Attempt failed = Failure(db.get(), rc, "creating the tables failed");
            Exec(db.get(), "ROLLBACK");
            return failed;
        }
        good.created = true;
    }
    // The triggers on prefs are compiled into every write: a damaged trigger text stops them all.
    for (const char* sql : {kUpsertSql, kDeleteSql, kDeleteAllSql, kSetMetaSql})
    {
        StmtPtr stmt = PrepareStmt(db.get(), sql, rc);
        if (rc != SQLITE_OK)
            return SchemaFailure(db.get(), rc, "its tables do not take this build's writes");
    }
    std::uint64_t storedChecksum = 0;
    if (auto bad = ReadMeta(db.get(), good, storedChecksum))
        return std::move(*bad);
    if (auto bad = ReadAll(db.get(), good))
        return std::move(*bad);
    if (good.checksumKept && Checksum(good.rowSum, good.commits) != storedChecksum)
        return Damaged("its values do not match their checksum (damage changed what is stored)");
    good.db = std::move(db);
    good.verdict = Verdict::Good;
    return good;
}

// Reading only. Beside a running game the -wal exists and the file is read through it as any reader would; without
// one no program has the file open, and it is read as immutable: SQLite then makes no -shm or -wal beside it, so
// nothing is written (and read-only media, where it could not make them, work too). An empty -wal holds nothing
// the file lacks: where SQLite cannot read through it, the file is read as immutable too.
Attempt OpenCheckedReadOnly(const fs::path& file)
{
    std::error_code ec;
    const fs::path wal = WithSuffix(file, "-wal");
    if (!fs::exists(wal, ec))
        return OpenChecked(file, Access::Immutable);
    Attempt attempt = OpenChecked(file, Access::ReadOnly);
    if (attempt.verdict != Verdict::Unusable || (attempt.code != SQLITE_READONLY && attempt.code != SQLITE_CANTOPEN))
        return attempt;
    if (fs::file_size(wal, ec) == 0 && !ec)
        return OpenChecked(file, Access::Immutable);
    attempt.problem += " (its -wal holds changes that cannot be read without writing beside it)";
    return attempt;
}

// The backups, newest first: the last start's, then the last good start of each day.
std::vector<fs::path> Backups(const fs::path& file)
{
    std::vector<fs::path> days;
    const std::string prefix = file.filename().string() + ".bak-";
    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 8 && name.compare(0, prefix.size(), prefix) == 0 &&
            name.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            days.push_back(it->path());
    }
    std::sort(days.begin(), days.end(), std::greater<>());
    std::vector<fs::path> all;
    if (fs::exists(SqlitePrefsStore::BackupPath(file), ec))
        all.push_back(SqlitePrefsStore::BackupPath(file));
    all.insert(all.end(), days.begin(), days.end());
    return all;
}

// Checks a backup on a copy (so the backup itself is never opened for writing) and, when it is good, puts the
// copy in place as the store file and opens that.
Attempt TryBackup(const fs::path& backup, const fs::path& file)
{
    std::string bytes;
    std::string error;
    if (!SafeFile::Read(backup, bytes, error))
    {
        Attempt failed;
        failed.problem = error;
        return failed;
    }
    fs::path temp;
    std::error_code ec;
    if (!SafeFile::CreateWith(file, bytes, temp, error))
    {
        Attempt failed;
        failed.problem = error;
        return failed;
    }
    Attempt checked = OpenChecked(temp, Access::Existing);
    checked.db.reset();
    RemoveSidecars(temp);
    if (checked.verdict != Verdict::Good)
    {
        fs::remove(temp, ec);
        return checked;
    }
    fs::rename(temp, file, ec);
    if (ec)
    {
        Attempt failed;
        failed.problem = fmt::format("cannot put it in place: {}", ec.message());
        fs::remove(temp, ec);
        return failed;
    }
    return OpenChecked(file, Access::Existing);
}

// Copies the open database to <file>.bak through a temporary file, so a crash mid-copy leaves the old backup.
bool MakeBackup(sqlite3* db, const fs::path& file, std::string& problem)
{
    // Moves the WAL into the main file first; the copy is consistent either way, this keeps the WAL short.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    const fs::path backup = SqlitePrefsStore::BackupPath(file);
    fs::path temp;
    const int fd = SafeFile::CreateBeside(backup, temp, problem);
    if (fd < 0)
        return false;
    ::close(fd);
    std::error_code ec;
    auto fail = [&](std::string why) {
        problem = std::move(why);
        fs::remove(temp, ec);
        RemoveSidecars(temp);
        return false;
    };

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbPtr dest(raw);
    if (rc != SQLITE_OK)
        return fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_backup* copy = sqlite3_backup_init(dest.get(), "main", db, "main");
    if (!copy)
        return fail(sqlite3_errmsg(dest.get()));
    rc = sqlite3_backup_step(copy, -1);
    const int finishRc = sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE || finishRc != SQLITE_OK)
    {
        std::string why = sqlite3_errmsg(dest.get());
        dest.reset();
        return fail(why);
    }
    dest.reset();
    RemoveSidecars(temp);
    fs::rename(temp, backup, ec);
    if (ec)
        return fail(ec.message());
    return true;
}

// After a good start: the backup of this start, today's backup, and no more than DailyBackups days of them.
bool RefreshBackups(sqlite3* db, const fs::path& file, std::time_t now, bool withDay, std::string& problem)
{
    if (!MakeBackup(db, file, problem))
        return false;
    if (!withDay)
        return true;
    std::string bytes;
    if (!SafeFile::Read(SqlitePrefsStore::BackupPath(file), bytes, problem) ||
        !SafeFile::Replace(SqlitePrefsStore::DayBackupPath(file, now), bytes, problem))
        return false;
    std::vector<fs::path> days = Backups(file);
    std::error_code ec;
    int kept = 0;
    for (const fs::path& day : days)
    {
        if (day == SqlitePrefsStore::BackupPath(file))
            continue;
        if (++kept > SqlitePrefsStore::DailyBackups)
            fs::remove(day, ec);
    }
    return true;
}

std::string List(const std::vector<std::string>& parts, std::string_view empty)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : "; ") + part;
    return out.empty() ? std::string(empty) : out;
}

void WarnUnreadable(const fs::path& file, const std::vector<std::string>& unreadable)
{
    if (unreadable.empty())
        return;
    std::string keys;
    for (std::size_t i = 0; i < unreadable.size() && i < 10; ++i)
        keys += (i ? ", " : "") + PrefsValueText::Quote(unreadable[i]);
    if (unreadable.size() > 10)
        keys += ", ...";
    Log::Warning("preferences file {}: {} stored values could not be read and are treated as absent: {}", file.string(),
                 unreadable.size(), keys);
}

// In words for the player: why the save could not be written.
std::string WriteFailureReason(int rc, std::string_view message)
{
    switch (rc & 0xff)
    {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_READONLY:
        return fmt::format("the save cannot be written ({})", message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another program is writing to the save";
    case SQLITE_IOERR:
        return fmt::format("the disk reported an error ({})", message);
    default:
        return std::string(message);
    }
}
} // namespace

fs::path SqlitePrefsStore::BackupPath(const fs::path& file)
{
    return WithSuffix(file, ".bak");
}

fs::path SqlitePrefsStore::DayBackupPath(const fs::path& file, std::time_t day)
{
    return WithSuffix(file, ".bak-" + Stamp(day, "%Y%m%d"));
}

fs::path SqlitePrefsStore::CommitCountPath(const fs::path& file)
{
    return WithSuffix(file, ".commits");
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const fs::path& file, OpenReport* report, const OpenDef& def)
{
    OpenReport local;
    OpenReport& r = report ? *report : local;
    r = OpenReport{};
    const std::time_t now = def.now ? def.now : std::time(nullptr);
    int lockFd = -1;
    auto fail = [&](std::string problem) {
        if (lockFd >= 0)
            ::close(lockFd);
        r.outcome = OpenOutcome::Failed;
        r.problem = std::move(problem);
        Log::Error("cannot open the preferences file {}: {}", file.string(), r.problem);
        return nullptr;
    };

    std::error_code ec;
    if (file.has_parent_path())
    {
        fs::create_directories(file.parent_path(), ec);
        if (ec)
            return fail(fmt::format("cannot create the directory {}: {}", file.parent_path().string(), ec.message()));
    }
    std::string problem;
    lockFd = AcquireLock(file, problem);
    if (lockFd < 0)
        return fail(problem);

    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status))
        return fail("it is a directory, not a file");
    const bool existed = fs::exists(status);
    // A WAL or journal left without its file must not be replayed into the new one.
    if (!existed)
        RemoveSidecars(file);
    const std::optional<std::uint64_t> knownCommits = ReadCommitCount(CommitCountPath(file));

    Attempt attempt = OpenChecked(file, existed ? Access::Existing : Access::Create);
    r.outcome = existed ? OpenOutcome::Opened : OpenOutcome::Created;
    if (attempt.verdict == Verdict::Unusable)
        return fail(WithFullDisk(file, attempt.code, attempt.problem));
    if (attempt.verdict == Verdict::Newer)
    {
        r.newerSchemaVersion = attempt.schemaVersion;
        return fail(attempt.problem);
    }
    if (attempt.verdict == Verdict::Damaged)
    {
        r.problem = attempt.problem;
        std::optional<fs::path> aside = MoveAside(file, now, problem);
        if (!aside)
            return fail(fmt::format("it is damaged ({}) and {}", r.problem, problem));
        r.movedTo = *aside;
        r.movedAside.push_back(*aside);

        std::vector<std::string> notes;
        for (const fs::path& backup : Backups(file))
        {
            Attempt tried = TryBackup(backup, file);
            if (tried.verdict == Verdict::Good)
            {
                attempt = std::move(tried);
                r.outcome = OpenOutcome::RestoredFromBackup;
                r.restoredFrom = backup;
                Log::Warning("preferences file {} is damaged ({}); moved it to {} and restored the backup {}{}",
                             file.string(), r.problem, aside->string(), backup.string(),
                             notes.empty() ? "" : " (" + List(notes, "") + ")");
                break;
            }
            if (tried.verdict == Verdict::Damaged)
            {
                std::string moveProblem;
                if (std::optional<fs::path> backupAside = MoveAside(backup, now, moveProblem))
                {
                    r.movedAside.push_back(*backupAside);
                    notes.push_back(fmt::format("the backup {} is unusable too ({}); moved it to {}", backup.string(),
                                                tried.problem, backupAside->string()));
                }
                else
                {
                    notes.push_back(fmt::format("the backup {} is unusable too ({}) and {}", backup.string(),
                                                tried.problem, moveProblem));
                }
            }
            else
            {
                notes.push_back(
                    fmt::format("the backup {} is unusable too ({}); left as it is", backup.string(), tried.problem));
            }
        }
        if (r.outcome != OpenOutcome::RestoredFromBackup)
        {
            fs::remove(file, ec);
            RemoveSidecars(file);
            attempt = OpenChecked(file, Access::Create);
            if (attempt.verdict != Verdict::Good)
                return fail(fmt::format("it was damaged ({}), moved to {}, and no new file could be made: {}",
                                        r.problem, aside->string(), attempt.problem));
            r.outcome = OpenOutcome::StartedEmpty;
            Log::Warning("preferences file {} is damaged ({}); moved it to {}; {}; starting with empty preferences",
                         file.string(), r.problem, aside->string(), List(notes, "there is no backup"));
        }
    }

    // Commits the game made that the file does not hold: SQLite leaves out a damaged -wal's commits, and a -wal
    // deleted by hand takes its commits with it, without a word.
    if (r.outcome == OpenOutcome::Opened && knownCommits && *knownCommits > attempt.commits)
    {
        r.lostCommits = *knownCommits - attempt.commits;
        std::string kept;
        const fs::path wal = WithSuffix(file, "-wal");
        if (fs::exists(wal, ec))
        {
            const fs::path lost = FreeName(WithSuffix(wal, ".lost-" + Stamp(now, "%Y%m%d-%H%M%S")));
            fs::copy_file(wal, lost, ec);
            if (!ec)
                kept = fmt::format("; its -wal is kept as {}", lost.string());
        }
        Log::Warning("preferences file {} holds an older state than the last one saved: {} of the last commits are "
                     "missing (commit {} of {}), so recent progress was lost{}",
                     file.string(), r.lostCommits, attempt.commits, *knownCommits, kept);
    }
    std::vector<fs::path> earlierBackups;
    if (r.outcome == OpenOutcome::Created)
        earlierBackups = Backups(file);

    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, attempt.db.release(), lockFd, false));
    lockFd = -1; // the store closes it now
    store->commitNumber_ = std::max(attempt.commits, knownCommits.value_or(0));
    store->contentHash_ = attempt.rowSum;
    store->rowHashes_ = std::move(attempt.rowShares);
    if (!store->Start(attempt.commits, attempt.checksumKept, attempt.triggers, problem))
    {
        store.reset();
        r.outcome = OpenOutcome::Failed;
        r.problem = problem;
        Log::Error("cannot open the preferences file {}: {}", file.string(), r.problem);
        return nullptr;
    }
    for (auto& [key, value] : attempt.values)
        store->LoadValue(std::move(key), std::move(value));
    r.unreadableValues = static_cast<int>(attempt.unreadable.size());
    WarnUnreadable(file, attempt.unreadable);

    // A backup is only ever made from a file that passed every check and whose every row could be read: it is
    // what the next damaged start falls back to. An empty new store does not replace the backups of an earlier one.
    if (!attempt.unreadable.empty())
    {
        Log::Warning("preferences file {}: the backups are not refreshed from a file with unreadable values",
                     file.string());
    }
    else if (r.outcome == OpenOutcome::Created && !earlierBackups.empty())
    {
        Log::Warning("preferences file {} is missing: starting with empty preferences; the backups of the earlier "
                     "file are kept ({} and older)",
                     file.string(), earlierBackups.front().string());
    }
    else if (r.outcome != OpenOutcome::StartedEmpty)
    {
        r.backupRefreshed = RefreshBackups(store->db_, file, now, r.outcome != OpenOutcome::Created, problem);
        if (!r.backupRefreshed)
            Log::Warning("preferences file {}: could not refresh the backup {}: {}", file.string(),
                         BackupPath(file).string(), problem);
    }
    return store;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenReadOnly(const fs::path& file, OpenReport* report)
{
    OpenReport local;
    OpenReport& r = report ? *report : local;
    r = OpenReport{};
    auto fail = [&](std::string problem) {
        r.outcome = OpenOutcome::Failed;
        r.problem = std::move(problem);
        Log::Error("cannot read the preferences file {}: {}", file.string(), r.problem);
        return nullptr;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status))
        return fail("it is a directory, not a file");
    if (!fs::exists(status))
        return fail("there is no such file");
    const std::optional<std::uint64_t> knownCommits = ReadCommitCount(CommitCountPath(file));

    Attempt attempt = OpenCheckedReadOnly(file);
    r.outcome = OpenOutcome::Opened;
    if (attempt.verdict == Verdict::Newer)
        r.newerSchemaVersion = attempt.schemaVersion;
    if (attempt.verdict == Verdict::Unusable || attempt.verdict == Verdict::Newer)
        return fail(attempt.problem);
    if (attempt.verdict == Verdict::Damaged)
    {
        r.problem = attempt.problem;
        for (const fs::path& backup : Backups(file))
        {
            Attempt tried = OpenCheckedReadOnly(backup);
            if (tried.verdict == Verdict::Good)
            {
                attempt = std::move(tried);
                r.outcome = OpenOutcome::RestoredFromBackup;
                r.restoredFrom = backup;
                break;
            }
        }
        if (r.outcome != OpenOutcome::RestoredFromBackup)
            return fail(fmt::format("it is damaged ({}) and no backup is intact", r.problem));
        Log::Warning("preferences file {} is damaged ({}); reading the backup {} instead (nothing was changed: the "
                     "game repairs the file when it next starts)",
                     file.string(), r.problem, r.restoredFrom.string());
    }
    if (r.outcome == OpenOutcome::Opened && knownCommits && *knownCommits > attempt.commits)
    {
        r.lostCommits = *knownCommits - attempt.commits;
        Log::Warning("preferences file {} holds an older state than the last one saved: {} of the last commits are "
                     "missing (commit {} of {})",
                     file.string(), r.lostCommits, attempt.commits, *knownCommits);
    }
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, attempt.db.release(), -1, true));
    store->commitNumber_ = attempt.commits;
    for (auto& [key, value] : attempt.values)
        store->LoadValue(std::move(key), std::move(value));
    r.unreadableValues = static_cast<int>(attempt.unreadable.size());
    WarnUnreadable(file, attempt.unreadable);
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(fs::path file, sqlite3* db, int lockFd, bool readOnly)
    : file_(std::move(file)), db_(db), lockFd_(lockFd), readOnly_(readOnly)
{}

SqlitePrefsStore::~SqlitePrefsStore()
{
    if (begin_)
        Commit();
    for (sqlite3_stmt* stmt :
         {begin_, commit_, rollback_, upsert_, delete_, deleteAll_, checksumState_, setMeta_, allRows_})
        sqlite3_finalize(stmt);
    // The last connection to close folds the WAL back into the file.
    sqlite3_close_v2(db_);
    if (commitCountFd_ >= 0)
        ::close(commitCountFd_);
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

bool SqlitePrefsStore::Start(std::uint64_t storedCommits, bool checksumKept, int triggers, std::string& problem)
{
    {
        int modeRc = 0;
        StmtPtr stmt = PrepareStmt(db_, "PRAGMA journal_mode = WAL", modeRc);
        const bool wal =
            modeRc == SQLITE_OK && sqlite3_step(stmt.get()) == SQLITE_ROW && ColumnText(stmt.get(), 0) == "wal";
        if (!wal)
            Log::Warning("preferences file {}: could not switch to WAL journal ({}); using the default journal",
                         file_.string(), sqlite3_errmsg(db_));
    }
    // NORMAL instead of FULL: in WAL mode a commit has been written to the WAL file (the OS's page cache) before
    // COMMIT returns, so killing the process, even with SIGKILL, loses no committed frame; only a power cut or an
    // OS crash can lose the last commits, and never damages the file. FULL would fsync every frame.
    const std::string pragmas = fmt::format("PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = {}; "
                                            "PRAGMA journal_size_limit = {};",
                                            kWalCheckpointPages, kWalSizeLimit);
    if (Exec(db_, pragmas.c_str()) != SQLITE_OK)
    {
        problem = fmt::format("setting up the journal failed: {}", sqlite3_errmsg(db_));
        return false;
    }
    if (!Prepare(problem))
        return false;

    // The triggers, the checksum and the count are written when the file lacks them (made by a build that keeps
    // none, or changed outside) or the count must catch up with <file>.commits.
    if (triggers != static_cast<int>(std::size(kTriggers)) || !checksumKept || storedCommits != commitNumber_)
    {
        int rc = Exec(db_, "BEGIN IMMEDIATE");
        for (const auto& trigger : kTriggers)
        {
            if (rc == SQLITE_OK)
                rc = Exec(db_, TriggerSql(trigger, true).c_str());
        }
        if (rc == SQLITE_OK)
        {
            sqlite3_bind_int64(setMeta_, 1, static_cast<sqlite3_int64>(Checksum(contentHash_, commitNumber_)));
            sqlite3_bind_int64(setMeta_, 2, static_cast<sqlite3_int64>(commitNumber_));
            rc = StepAndReset(setMeta_) == SQLITE_DONE ? Exec(db_, "COMMIT") : SQLITE_ERROR;
        }
        if (rc != SQLITE_OK)
        {
            problem = fmt::format("writing the checksum failed: {}", sqlite3_errmsg(db_));
            if (!sqlite3_get_autocommit(db_))
                Exec(db_, "ROLLBACK");
            return false;
        }
    }
    commitCountFd_ = ::open(CommitCountPath(file_).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (commitCountFd_ < 0)
        Log::Warning("preferences file {}: cannot write {}: {}; lost commits will not be noticed", file_.string(),
                     CommitCountPath(file_).string(), std::strerror(errno));
    WriteCommitCount();
    return true;
}

bool SqlitePrefsStore::Prepare(std::string& problem)
{
    struct Statement
    {
        sqlite3_stmt** slot;
        const char* sql;
    };
    const Statement statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, kUpsertSql},
        {&delete_, kDeleteSql},
        {&deleteAll_, kDeleteAllSql},
        {&checksumState_, kChecksumStateSql},
        {&setMeta_, kSetMetaSql},
        {&allRows_, kAllRowsSql},
    };
    for (const Statement& s : statements)
    {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) != SQLITE_OK)
        {
            problem = fmt::format("preparing '{}' failed: {}", s.sql, sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

bool SqlitePrefsStore::WriteChanges(const ChangeSet& batch)
{
    if (readOnly_)
    {
        ReportWriteFailure("the save was opened for reading only");
        return false;
    }
    std::string message;
    int rc = WriteOnce(batch, message);
    if ((rc & 0xff) == SQLITE_FULL)
    {
        // A full disk: fold the WAL into the file and cut it to nothing, which frees its space, then try again.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc = WriteOnce(batch, message);
    }
    if (rc != SQLITE_OK)
    {
        ReportWriteFailure(WriteFailureReason(rc, message));
        return false;
    }
    ++transactions_;
    WriteCommitCount();
    if (!saveProblem_.empty())
    {
        saveProblem_.clear();
        Log::Warning("preferences file {}: saving works again", file_.string());
    }
    return true;
}

int SqlitePrefsStore::WriteOnce(const ChangeSet& batch, std::string& message)
{
    auto failed = [&](int rc) {
        message = sqlite3_errmsg(db_);
        // Some errors (a full disk) end the transaction by themselves.
        if (!sqlite3_get_autocommit(db_))
            StepAndReset(rollback_);
        return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    };
    int rc = StepAndReset(begin_);
    if (rc != SQLITE_DONE)
        return failed(rc);
    // Another program changed rows since the last commit (the triggers marked it): the checksum is made anew
    // from every row rather than from the shares this store remembers.
    rc = sqlite3_step(checksumState_);
    const bool rebuild = rc != SQLITE_ROW || sqlite3_column_int(checksumState_, 0) == 0;
    sqlite3_reset(checksumState_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return failed(rc);

    if (batch.deleteAll && (rc = StepAndReset(deleteAll_)) != SQLITE_DONE)
        return failed(rc);
    std::vector<std::uint64_t> shares(batch.changes.size(), 0);
    for (std::size_t i = 0; i < batch.changes.size(); ++i)
    {
        const Change& change = batch.changes[i];
        if (!change.value)
        {
            BindText(delete_, 1, change.key);
            if ((rc = StepAndReset(delete_)) != SQLITE_DONE)
                return failed(rc);
            continue;
        }
        BindText(upsert_, 1, change.key);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(TypeOf(*change.value)));
        if (const int* v = std::get_if<int>(change.value))
            sqlite3_bind_int(upsert_, 3, *v);
        else if (const float* f = std::get_if<float>(change.value))
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f)); // exact: every float is a double
        else
            BindText(upsert_, 3, std::get<std::string>(*change.value));
        if ((rc = StepAndReset(upsert_)) != SQLITE_DONE)
            return failed(rc);
        shares[i] = WrittenRowShare(change.key, *change.value);
    }

    std::uint64_t sum = batch.deleteAll ? 0 : contentHash_;
    std::unordered_map<std::string, std::uint64_t> rebuilt;
    if (rebuild)
    {
        sum = 0;
        while ((rc = sqlite3_step(allRows_)) == SQLITE_ROW)
        {
            const std::uint64_t share = StoredRowShare(allRows_);
            sum += share;
            if (sqlite3_column_type(allRows_, 0) == SQLITE_TEXT)
                rebuilt[ColumnText(allRows_, 0)] = share;
        }
        sqlite3_reset(allRows_);
        if (rc != SQLITE_DONE)
            return failed(rc);
    }
    else
    {
        for (std::size_t i = 0; i < batch.changes.size(); ++i)
        {
            const Change& change = batch.changes[i];
            if (!batch.deleteAll)
                if (auto it = rowHashes_.find(std::string(change.key)); it != rowHashes_.end())
                    sum -= it->second;
            if (change.value)
                sum += shares[i];
        }
    }
    const std::uint64_t commits = commitNumber_ + 1;
    sqlite3_bind_int64(setMeta_, 1, static_cast<sqlite3_int64>(Checksum(sum, commits)));
    sqlite3_bind_int64(setMeta_, 2, static_cast<sqlite3_int64>(commits));
    if ((rc = StepAndReset(setMeta_)) != SQLITE_DONE)
        return failed(rc);
    if ((rc = StepAndReset(commit_)) != SQLITE_DONE)
        return failed(rc);

    if (rebuild)
    {
        rowHashes_ = std::move(rebuilt);
    }
    else
    {
        if (batch.deleteAll)
            rowHashes_.clear();
        for (std::size_t i = 0; i < batch.changes.size(); ++i)
        {
            const Change& change = batch.changes[i];
            if (change.value)
                rowHashes_.insert_or_assign(std::string(change.key), shares[i]);
            else
                rowHashes_.erase(std::string(change.key));
        }
    }
    contentHash_ = sum;
    commitNumber_ = commits;
    return SQLITE_OK;
}

void SqlitePrefsStore::WriteCommitCount()
{
    if (commitCountFd_ >= 0)
        WriteCount(commitCountFd_, commitNumber_);
}

void SqlitePrefsStore::ReportWriteFailure(std::string why)
{
    // Commit runs every frame with changes: say it once, not 300 times a second.
    if (!saveProblem_.empty())
        return;
    saveProblem_ = std::move(why);
    Log::Warning("preferences file {}: saving failed ({}); progress is not being saved; the changes are kept and "
                 "saving is retried every frame",
                 file_.string(), saveProblem_);
}

} // namespace engine
