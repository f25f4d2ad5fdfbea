#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsValueText.h"

#include <fcntl.h> // open: the lock file
#include <sqlite3.h>
#include <sys/file.h> // flock
#include <unistd.h>   // close

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

// Sections: helpers (handles, checks, moving aside, backup) · Open · the store (load, commit, close).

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

// How a file that did not open cleanly is treated.
enum class Verdict
{
    Good,
    // The content is not a usable store: move it aside and recover.
    Damaged,
    // It could not be opened or read for reasons outside the file's content (permissions, locks, full disk):
    // leave it alone, it may be perfectly good.
    Unusable
};

struct Attempt
{
    DbPtr db;
    Verdict verdict = Verdict::Unusable;
    std::string problem;
    // Filled for a good file: every readable row, and the keys of the rows that could not be read.
    std::vector<std::pair<std::string, PrefsValue>> values;
    std::vector<std::string> unreadable;
};

Attempt Failure(sqlite3* db, int rc, std::string_view doing)
{
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    Attempt failed;
    failed.verdict = damaged ? Verdict::Damaged : Verdict::Unusable;
    failed.problem = fmt::format("{}: {}", doing, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return failed;
}

Attempt Damaged(std::string problem)
{
    Attempt damaged;
    damaged.verdict = Verdict::Damaged;
    damaged.problem = std::move(problem);
    return damaged;
}

// Runs the integrity check; returns nothing when it passed.
std::optional<Attempt> CheckIntegrity(sqlite3* db)
{
    int rc = 0;
    StmtPtr stmt = PrepareStmt(db, "PRAGMA quick_check", rc);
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

// Checks the tables against what this build writes. Sets hasTables to false for a database with no tables.
std::optional<Attempt> CheckSchema(sqlite3* db, bool& hasTables)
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
            return Failure(db, rc, "reading the schema version failed");
        rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return Failure(db, rc, "reading the schema version failed");
        if (rc == SQLITE_DONE)
            return Damaged("it has no schema version");
        if (sqlite3_column_type(stmt.get(), 0) != SQLITE_INTEGER ||
            sqlite3_column_int64(stmt.get(), 0) != SqlitePrefsStore::SchemaVersion)
        {
            return Damaged(fmt::format("its schema version is '{}', this build reads version {}",
                                       ColumnText(stmt.get(), 0), SqlitePrefsStore::SchemaVersion));
        }
    }
    {
        StmtPtr stmt = PrepareStmt(db, "SELECT name, pk FROM pragma_table_info('prefs')", rc);
        if (rc != SQLITE_OK)
            return Failure(db, rc, "reading the prefs columns failed");
        bool key = false;
        bool type = false;
        bool value = false;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        {
            const std::string name = ColumnText(stmt.get(), 0);
            key = key || (name == "key" && sqlite3_column_int(stmt.get(), 1) == 1);
            type = type || name == "type";
            value = value || name == "value";
        }
        if (rc != SQLITE_DONE)
            return Failure(db, rc, "reading the prefs columns failed");
        if (!key || !type || !value)
            return Damaged("its prefs table lacks the columns key (primary key), type and value");
    }
    return std::nullopt;
}

int Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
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

// Reads every row. A row that cannot be understood is skipped, not fatal; a read error is.
std::optional<Attempt> ReadAll(sqlite3* db, Attempt& into)
{
    int rc = 0;
    StmtPtr stmt = PrepareStmt(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK)
        return Failure(db, rc, "reading the values failed");
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    {
        if (sqlite3_column_type(stmt.get(), 0) != SQLITE_TEXT)
        {
            into.unreadable.push_back("(a row without a text key)");
            continue;
        }
        std::string key = ColumnText(stmt.get(), 0);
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

// Opens and checks a store file; a missing file is created only when create is set.
Attempt OpenChecked(const fs::path& file, bool create)
{
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK)
        return Failure(raw, rc, "opening failed");
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    if (auto bad = CheckIntegrity(db.get()))
        return std::move(*bad);
    bool hasTables = true;
    if (auto bad = CheckSchema(db.get(), hasTables))
        return std::move(*bad);
    // An existing file with no tables is not ours (or a start that died before writing anything):
    // treat it like any other bad file rather than silently making it look like empty preferences.
    if (!hasTables && !create)
        return Damaged("it holds no tables");

    {
        int modeRc = 0;
        StmtPtr stmt = PrepareStmt(db.get(), "PRAGMA journal_mode = WAL", modeRc);
        const bool wal =
            modeRc == SQLITE_OK && sqlite3_step(stmt.get()) == SQLITE_ROW && ColumnText(stmt.get(), 0) == "wal";
        if (!wal)
            Log::Warning("preferences file {}: could not switch to WAL journal ({}); using the default journal",
                         file.string(), sqlite3_errmsg(db.get()));
    }
    // NORMAL instead of FULL: in WAL mode a commit has been written to the WAL file (the OS's page cache) before
    // COMMIT returns, so killing the process, even with SIGKILL, loses no committed frame; only a power cut or an
    // OS crash can lose the last commits, and never damages the file. FULL would fsync every frame.
    if ((rc = Exec(db.get(), "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
        return Failure(db.get(), rc, "setting synchronous failed");

    if (!hasTables)
    {
        rc = Exec(db.get(), "BEGIN;"
                            "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                            "INSERT INTO meta(key, value) VALUES('schema_version', 1);"
                            "COMMIT;");
        static_assert(SqlitePrefsStore::SchemaVersion == 1, "the CREATE statements above write version 1");
        if (rc != SQLITE_OK)
        {
            Attempt failed = Failure(db.get(), rc, "creating the tables failed");
            Exec(db.get(), "ROLLBACK");
            return failed;
        }
    }
    Attempt good;
    // The quick check does not read every row's content: a broken row shows up here, and counts as damage.
    if (auto bad = ReadAll(db.get(), good))
        return std::move(*bad);
    good.db = std::move(db);
    good.verdict = Verdict::Good;
    return good;
}

std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void RemoveSidecars(const fs::path& file)
{
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        fs::remove(WithSuffix(file, suffix), ec);
}

// Renames a damaged file (and its WAL and journal, which belong to it) to <file>.corrupt-<time>.
// Returns the new name, or nullopt with problem set.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& problem)
{
    const fs::path base = WithSuffix(file, ".corrupt-" + Timestamp());
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = WithSuffix(base, fmt::format("-{}", n));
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

// Copies the open database to <file>.bak through a temporary file, so a crash mid-copy leaves the old backup.
bool MakeBackup(sqlite3* db, const fs::path& file, std::string& problem)
{
    // Moves the WAL into the main file first; the copy is consistent either way, this keeps the WAL short.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    const fs::path backup = SqlitePrefsStore::BackupPath(file);
    const fs::path temp = WithSuffix(backup, ".tmp");
    std::error_code ec;
    fs::remove(temp, ec);
    RemoveSidecars(temp);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr dest(raw);
    if (rc != SQLITE_OK)
    {
        problem = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3_backup* copy = sqlite3_backup_init(dest.get(), "main", db, "main");
    if (!copy)
    {
        problem = sqlite3_errmsg(dest.get());
        return false;
    }
    rc = sqlite3_backup_step(copy, -1);
    const int finishRc = sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE || finishRc != SQLITE_OK)
    {
        problem = sqlite3_errmsg(dest.get());
        dest.reset();
        fs::remove(temp, ec);
        return false;
    }
    dest.reset();
    RemoveSidecars(temp);
    fs::rename(temp, backup, ec);
    if (ec)
    {
        problem = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

int AcquireLock(const fs::path& file, std::string& problem)
{
    const fs::path lockPath = WithSuffix(file, ".lock");
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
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
} // namespace

fs::path SqlitePrefsStore::BackupPath(const fs::path& file)
{
    return WithSuffix(file, ".bak");
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const fs::path& file, OpenReport* report)
{
    OpenReport local;
    OpenReport& r = report ? *report : local;
    r = OpenReport{};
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

    const bool existed = fs::exists(file, ec);
    // A WAL or journal left without its file must not be replayed into the new one.
    if (!existed)
        RemoveSidecars(file);
    Attempt attempt = OpenChecked(file, !existed);
    r.outcome = existed ? OpenOutcome::Opened : OpenOutcome::Created;
    if (attempt.verdict == Verdict::Unusable)
        return fail(attempt.problem);
    if (attempt.verdict == Verdict::Damaged)
    {
        r.problem = attempt.problem;
        std::string moveProblem;
        std::optional<fs::path> aside = MoveAside(file, moveProblem);
        if (!aside)
            return fail(fmt::format("it is damaged ({}) and {}", r.problem, moveProblem));
        r.movedTo = *aside;

        const fs::path backup = BackupPath(file);
        std::string backupState;
        if (fs::exists(backup, ec))
        {
            fs::copy_file(backup, file, fs::copy_options::overwrite_existing, ec);
            if (!ec)
                attempt = OpenChecked(file, false);
            if (!ec && attempt.verdict == Verdict::Good)
            {
                r.outcome = OpenOutcome::RestoredFromBackup;
                Log::Warning("preferences file {} is damaged ({}); moved it to {} and restored the backup {}",
                             file.string(), r.problem, aside->string(), backup.string());
            }
            else
            {
                backupState = fmt::format("the backup {} is unusable too ({})", backup.string(),
                                          ec ? ec.message() : attempt.problem);
                attempt = Attempt{};
                fs::remove(file, ec);
                RemoveSidecars(file);
            }
        }
        else
        {
            backupState = "there is no backup";
        }
        if (!attempt.db)
        {
            attempt = OpenChecked(file, true);
            if (attempt.verdict != Verdict::Good)
                return fail(fmt::format("it was damaged ({}), moved to {}, and no new file could be made: {}",
                                        r.problem, aside->string(), attempt.problem));
            r.outcome = OpenOutcome::StartedEmpty;
            Log::Warning("preferences file {} is damaged ({}); moved it to {}; {}; starting with empty preferences",
                         file.string(), r.problem, aside->string(), backupState);
        }
    }

    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, attempt.db.release(), lockFd));
    lockFd = -1; // the store closes it now
    if (!store->Prepare(problem))
        return fail(problem);
    for (auto& [key, value] : attempt.values)
        store->LoadValue(std::move(key), std::move(value));
    r.unreadableValues = static_cast<int>(attempt.unreadable.size());
    if (!attempt.unreadable.empty())
    {
        std::string keys;
        for (std::size_t i = 0; i < attempt.unreadable.size() && i < 10; ++i)
            keys += (i ? ", " : "") + PrefsValueText::Quote(attempt.unreadable[i]);
        if (attempt.unreadable.size() > 10)
            keys += ", ...";
        Log::Warning("preferences file {}: {} stored values could not be read and are treated as absent: {}",
                     file.string(), attempt.unreadable.size(), keys);
    }
    if (!MakeBackup(store->db_, file, problem))
        Log::Warning("preferences file {}: could not refresh the backup {}: {}", file.string(),
                     BackupPath(file).string(), problem);
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(fs::path file, sqlite3* db, int lockFd)
    : file_(std::move(file)), db_(db), lockFd_(lockFd)
{}

SqlitePrefsStore::~SqlitePrefsStore()
{
    if (begin_)
        Commit();
    for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, upsert_, delete_, deleteAll_})
        sqlite3_finalize(stmt);
    // The last connection to close folds the WAL back into the file.
    sqlite3_close_v2(db_);
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

bool SqlitePrefsStore::Prepare(std::string& problem)
{
    struct Statement
    {
        sqlite3_stmt** slot;
        const char* sql;
    };
    // Keys and values are always bound as parameters, never put into SQL text.
    const Statement statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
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
    int rc = StepAndReset(begin_);
    if (rc != SQLITE_DONE)
    {
        ReportWriteFailure(fmt::format("starting the transaction failed: {}", sqlite3_errmsg(db_)));
        return false;
    }
    bool ok = !batch.deleteAll || StepAndReset(deleteAll_) == SQLITE_DONE;
    for (const Change& change : batch.changes)
    {
        if (!ok)
            break;
        if (!change.value)
        {
            BindText(delete_, 1, change.key);
            ok = StepAndReset(delete_) == SQLITE_DONE;
            continue;
        }
        BindText(upsert_, 1, change.key);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(TypeOf(*change.value)));
        if (const int* i = std::get_if<int>(change.value))
            sqlite3_bind_int(upsert_, 3, *i);
        else if (const float* f = std::get_if<float>(change.value))
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f)); // exact: every float is a double
        else
            BindText(upsert_, 3, std::get<std::string>(*change.value));
        ok = StepAndReset(upsert_) == SQLITE_DONE;
    }
    if (ok)
        ok = StepAndReset(commit_) == SQLITE_DONE;
    if (!ok)
    {
        const std::string message = sqlite3_errmsg(db_);
        // Some errors (a full disk) end the transaction by themselves.
        if (!sqlite3_get_autocommit(db_))
            StepAndReset(rollback_);
        ReportWriteFailure(message);
        return false;
    }
    ++transactions_;
    if (writeFailing_)
    {
        writeFailing_ = false;
        Log::Warning("preferences file {}: saving works again", file_.string());
    }
    return true;
}

void SqlitePrefsStore::ReportWriteFailure(std::string_view what)
{
    // Commit runs every frame with changes: say it once, not 300 times a second.
    if (writeFailing_)
        return;
    writeFailing_ = true;
    Log::Warning("preferences file {}: saving failed ({}); the changes are kept and saving is retried every frame",
                 file_.string(), what);
}

} // namespace engine
