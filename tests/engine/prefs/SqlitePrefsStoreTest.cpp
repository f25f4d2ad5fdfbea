// The SQLite store on disk: transactions, the file's contents as other tools see them, reopening, damaged files,
// the single-writer lock and a process killed while saving.
#include "PrefsTestSupport.h"

#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>

namespace
{
namespace fs = std::filesystem;
using engine::PrefsEntry;
using engine::PrefsType;
using prefs_test::RandomBytes;
using prefs_test::RawDb;
using prefs_test::WriteFile;
using Store = engine::SqlitePrefsStore;
using Outcome = Store::OpenOutcome;

// Floats are compared as raw bits because == calls -0.f and 0.f equal and would hide a lost sign.
// memcpy is the defined way to read those bytes as an integer.
std::uint32_t Bits(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Gives each test its own directory and a path for the store in it. The fixture bears the same
// name as the engine class, which is why the tests reach the real one through the alias Store.
class SqlitePrefsStore : public ::testing::Test
{
protected:
    // A method that returns a value can't use ASSERT, so a failed open is recorded here and the
    // null pointer still goes back to the caller. Tests that expect trouble on opening assert
    // again before they use the store.
    std::unique_ptr<Store> Open(Store::OpenReport* report = nullptr)
    {
        auto store = Store::Open(file, report);
        EXPECT_NE(store, nullptr);
        return store;
    }

    // Must stay declared before file, whose initializer builds on it. The stores are locals of the
    // test bodies, so they are closed before this directory object is destroyed.
    prefs_test::TempDir dir;
    fs::path file = dir / "prefs.sqlite3";
};

TEST_F(SqlitePrefsStore, CommitWritesAllChangesInOneTransactionAndNothingBefore)
{
    auto store = Open();
    // A second connection sees only what has been committed, so it shows whether Set calls reach
    // the file early.
    RawDb raw(file);
    for (int i = 0; i < 100; ++i)
        store->SetInt("k" + std::to_string(i), i);
    store->SetString("money", "1.5K");
    EXPECT_EQ(raw.One("SELECT count(*) FROM prefs"), "0");

    // The count is compared with this starting value, so transactions that opening the store may
    // have run don't matter.
    const auto before = store->TransactionCount();
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(store->TransactionCount(), before + 1);
    // Keys k0 to k99 plus "money" make 101 rows.
    EXPECT_EQ(raw.One("SELECT count(*) FROM prefs"), "101");
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'k99'"), "99");

    // Nothing changed: no transaction at all.
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(store->TransactionCount(), before + 1);

    store->SetInt("k5", 500);
    store->DeleteKey("k6");
    // The store already has 500 pending, but the file must keep the old 5 until Commit. The update
    // and the deletion then share one transaction.
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'k5'"), "5");
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(store->TransactionCount(), before + 2);
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'k5'"), "500");
    EXPECT_EQ(raw.One("SELECT count(*) FROM prefs WHERE key = 'k6'"), "0");
}

TEST_F(SqlitePrefsStore, FailedCommitKeepsTheChangesAndTheNextCommitWritesThem)
{
    auto store = Open();
    RawDb shell(file);
    // BEGIN IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the first
    // write and leave the store free to commit.
    shell.Exec("BEGIN IMMEDIATE"); // someone holds the write lock, e.g. the sqlite3 shell mid-edit
    prefs_test::LogCapture log;
    store->SetInt("curLevel", 9);
    store->SetString("money", "2K");
    EXPECT_FALSE(store->Commit());
    // After the failure the changes must still count as unsaved, and reads must go on returning
    // them rather than what the file holds.
    EXPECT_TRUE(store->Dirty());
    EXPECT_EQ(store->GetInt("curLevel"), 9);
    EXPECT_TRUE(log.HasLineWith({"saving failed", file.string()})) << log.All();
    shell.Exec("ROLLBACK");

    // No value is set again after the first attempt, so the rows found below can only come from
    // the changes the store kept.
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->Dirty());
    EXPECT_TRUE(log.HasLineWith({"saving works again"})) << log.All();
    EXPECT_EQ(shell.Rows("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"curLevel|9", "money|2K"}));
}

TEST_F(SqlitePrefsStore, FileHoldsReadableTypedValuesAndTheSchemaVersion)
{
    auto store = Open();
    store->SetString("money", "1.5K");
    store->SetInt("curLevel", 12);
    store->SetFloat("volume", 0.5f);
    ASSERT_TRUE(store->Commit());

    RawDb raw(file);
    struct Case
    {
        const char* key;
        const char* row; // type | typeof(value) | value
    };
    // The type column holds 0 for int, 1 for float and 2 for string. typeof checks how SQLite
    // stored the value itself, so a number saved as text would fail even though it reads the same.
    // 0.5 is exact in binary and prints without rounding noise.
    const Case cases[] = {
        {"money", "2|text|1.5K"},
        {"curLevel", "0|integer|12"},
        {"volume", "1|real|0.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(raw.One(std::string("SELECT type, typeof(value), value FROM prefs WHERE key = '") + c.key + "'"),
                  c.row);
    EXPECT_EQ(raw.One("SELECT value FROM meta WHERE key = 'schema_version'"), "1");
    // WAL mode is recorded in the database file, so this separate connection reports what the
    // store chose.
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePrefsStore, ReopenKeepsEveryValueExactly)
{
    // Values that a careless text or type conversion would change: 0.1f has no exact binary form,
    // -0.f differs from zero only in its sign bit, 1e-45f becomes the smallest denormal, and
    // FLT_MAX is the top of the range. 16777217.f is already rounded to 16777216 by the compiler,
    // and that is the value to get back.
    const float floats[] = {0.1f, -0.f, 1e-45f, FLT_MAX, -FLT_MIN, 3.14159265f, 16777217.f};
    // The string with control bytes needs its explicit length 3, or it would end at its leading
    // NUL. The last one would change the statement if values were pasted into the SQL text instead
    // of being bound.
    const std::string strings[] = {"",
                                   "it's \"quoted\"",
                                   "a\\b",
                                   "line1\nline2\r\n",
                                   "日本語 ✓ 🎉",
                                   std::string("\0\x01\x7f", 3),
                                   "'; DROP TABLE prefs; --"};
    {
        auto store = Open();
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store->SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            store->SetString(strings[i].empty() ? "empty" : strings[i], strings[i]); // odd text as keys too
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        ASSERT_TRUE(store->Commit());
        store->SetInt("pendingAtClose", 7); // closing writes what is still pending
    }
    Store::OpenReport report;
    auto store = Open(&report);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(report.outcome, Outcome::Opened);
    EXPECT_EQ(report.unreadableValues, 0);
    // The default 99.f is not among the stored values, so a missing key can't pass for a match.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(store->GetFloat("f" + std::to_string(i), 99.f)), Bits(floats[i])) << floats[i];
    // With "absent" as the default, a lost empty string shows up as a difference instead of
    // looking like the stored one.
    for (const std::string& s : strings)
        EXPECT_EQ(store->GetString(s.empty() ? "empty" : s, "absent"), s);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetInt("pendingAtClose"), 7);
    // 7 floats, 7 strings and the three ints min, max and pendingAtClose give 17 entries, so
    // nothing extra was stored either.
    EXPECT_EQ(store->Entries().size(), std::size(floats) + std::size(strings) + 3);
}

TEST_F(SqlitePrefsStore, DeletionsReachTheFile)
{
    {
        // Each block ends by destroying its store. That frees the file for the next open and makes
        // the next block read from disk rather than from memory.
        auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        ASSERT_TRUE(store->Commit());
        store->DeleteKey("a");
        ASSERT_TRUE(store->Commit());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        // Clearing and setting go into the same commit. The new key must survive it while the old
        // row for "b" goes.
        store->DeleteAll();
        store->SetString("c", "new");
        ASSERT_TRUE(store->Commit());
    }
    auto store = Open();
    EXPECT_EQ(store->Entries(), (std::vector<PrefsEntry>{{"c", PrefsType::String, "new"}}));
}

TEST_F(SqlitePrefsStore, ValuesThatDoNotParseAreAbsentAndLogged)
{
    // Creates the file with its tables and closes it again, so that the rows below can be inserted
    // behind the store's back.
    Open().reset();
    {
        RawDb raw(file);
        // The first four rows have a value that converts cleanly to the declared type, such as the
        // text '42' for an int. The others don't: 3000000000 is above INT_MAX, 1e300 is above
        // FLT_MAX, 1.5 is not whole, type 9 is unknown, and the last two rows have a NULL and a
        // blob where a text key belongs.
        raw.Exec("INSERT INTO prefs(key, type, value) VALUES"
                 "('goodInt', 0, 5), ('intAsText', 0, '42'), ('floatAsInt', 1, 2), ('stringAsNumber', 2, 7),"
                 "('badInt', 0, 'abc'), ('hugeInt', 0, 3000000000), ('realAsInt', 0, 1.5), ('badFloat', 1, 'x'),"
                 "('hugeFloat', 1, 1e300), ('nullFloat', 1, NULL), ('unknownType', 9, 1), ('textType', 'int', 1),"
                 "('blobString', 2, X'00FF'), (NULL, 0, 1), (X'6B', 0, 1)");
    }
    prefs_test::LogCapture log;
    Store::OpenReport report;
    auto store = Open(&report);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(report.outcome, Outcome::Opened);
    // 15 rows less the 4 readable ones: the nine keys checked below and the two rows without a
    // text key. Bad values don't make the file damaged, so the outcome is still Opened.
    EXPECT_EQ(report.unreadableValues, 11);
    EXPECT_EQ(store->GetInt("goodInt"), 5);
    EXPECT_EQ(store->GetInt("intAsText"), 42);
    EXPECT_EQ(store->GetFloat("floatAsInt"), 2.f);
    EXPECT_EQ(store->GetString("stringAsNumber"), "7");
    for (const char* key : {"badInt", "hugeInt", "realAsInt", "badFloat", "hugeFloat", "nullFloat", "unknownType",
                            "textType", "blobString"})
    {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key, -3), -3) << key;
    }
    EXPECT_EQ(store->Entries().size(), 4u);
    EXPECT_TRUE(log.HasLineWith({"11 stored values could not be read", "badInt"})) << log.All();

    // Writing such a key replaces the bad row.
    store->SetInt("badInt", 8);
    ASSERT_TRUE(store->Commit());
    // The store has to be closed first, because a second open of the same file is refused while it
    // lives.
    store.reset();
    EXPECT_EQ(Open()->GetInt("badInt"), 8);
}

// Damage done to a store file that has a good backup, and what opening it must give.
struct DamageCase
{
    // Shown by SCOPED_TRACE when an expectation in this case fails.
    const char* name;
    // Called with the store's path while no store has it open, so it may replace, cut or edit the
    // file freely.
    std::function<void(const fs::path&)> damage;
};

TEST_F(SqlitePrefsStore, DamagedFileIsMovedAsideAndTheBackupUsed)
{
    // The first three cases harm the bytes, while the last two leave a sound SQLite database with
    // the wrong tables, which an integrity check alone would accept. SQLite takes a zero-length
    // file for a new, empty database, so that case shows the store must tell it from a fresh
    // start.
    const DamageCase cases[] = {
        {"random bytes", [](const fs::path& f) { WriteFile(f, RandomBytes(8192)); }},
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"zero length", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"another program's database",
         [](const fs::path& f) {
             // With the old file gone, the new database contains the scores table and nothing of
             // the store's. The temporary RawDb is destroyed at the end of the statement, before
             // the store opens the file.
             fs::remove(f);
             RawDb(f).Exec("CREATE TABLE scores(name TEXT, points INTEGER)");
         }},
        {"prefs without key column",
         [](const fs::path& f) { RawDb(f).Exec("DROP TABLE prefs; CREATE TABLE prefs(name TEXT, type, value)"); }},
    };
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A directory for each case keeps one case's backup and moved file from being found by the
        // next.
        prefs_test::TempDir caseDir;
        const fs::path f = caseDir / "data" / "prefs.sqlite3";
        {
            auto store = Store::Open(f);
            ASSERT_NE(store, nullptr);
            // Enough data for several pages, so truncation cuts into the table.
            for (int i = 0; i < 300; ++i)
                store->SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
            // There is no Commit in this block; closing the store writes these values.
            store->SetInt("curLevel", 12);
        }
        Store::Open(f).reset(); // a good start: the backup now holds the values
        {
            // Changes after the backup are lost with the damaged file; the backup's values come back.
            auto store = Store::Open(f);
            // Also written on closing, but after the backup was made. Finding 12 rather than 13
            // later proves that the values came from the backup and not from the damaged file.
            store->SetInt("curLevel", 13);
        }
        c.damage(f);

        prefs_test::LogCapture log;
        Store::OpenReport report;
        auto store = Store::Open(f, &report);
        ASSERT_NE(store, nullptr) << log.All();
        EXPECT_EQ(report.outcome, Outcome::RestoredFromBackup) << report.problem;
        EXPECT_FALSE(report.problem.empty());
        ASSERT_TRUE(fs::exists(report.movedTo)) << report.movedTo;
        EXPECT_NE(report.movedTo.filename().string().find("prefs.sqlite3.corrupt-"), std::string::npos);
        EXPECT_EQ(store->GetInt("curLevel"), 12);
        // The 300 long strings and curLevel, so the backup came back whole.
        EXPECT_EQ(store->Entries().size(), 301u);
        EXPECT_TRUE(log.HasLineWith({"damaged", f.string(), report.movedTo.string(), "restored the backup"}))
            << log.All();
    }
}

TEST_F(SqlitePrefsStore, DamagedFileWithoutAUsableBackupStartsEmpty)
{
    struct Case
    {
        const char* name;
        bool backupExists;
        const char* logged;
    };
    // Both cases must end the same way, with an empty store and the damaged file kept. They differ
    // only in the reason logged.
    const Case cases[] = {
        {"no backup", false, "there is no backup"},
        {"damaged backup", true, "unusable too"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        prefs_test::TempDir caseDir;
        const fs::path f = caseDir / "prefs.sqlite3";
        {
            auto store = Store::Open(f);
            store->SetInt("curLevel", 12);
        }
        WriteFile(f, RandomBytes(4096));
        // The bad backup begins with SQLite's header text and goes on with random bytes, so
        // looking at the start of the file is not enough to reject it.
        if (c.backupExists)
            WriteFile(Store::BackupPath(f), "SQLite format 3" + RandomBytes(4000));
        else
            fs::remove(Store::BackupPath(f));

        prefs_test::LogCapture log;
        Store::OpenReport report;
        auto store = Store::Open(f, &report);
        ASSERT_NE(store, nullptr) << log.All();
        // StartedEmpty, not Created: the caller can tell lost data from a first run.
        EXPECT_EQ(report.outcome, Outcome::StartedEmpty);
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_TRUE(fs::exists(report.movedTo));
        EXPECT_TRUE(log.HasLineWith({"damaged", report.movedTo.string(), c.logged, "starting with empty"}))
            << log.All();
        // The new store works and is what the next start sees.
        store->SetInt("curLevel", 1);
        store.reset();
        EXPECT_EQ(Store::Open(f)->GetInt("curLevel"), 1);
    }
}

TEST_F(SqlitePrefsStore, SecondOpenFailsWhileTheStoreIsOpenAndLeavesTheFileAlone)
{
    auto first = Open();
    first->SetInt("curLevel", 4);
    ASSERT_TRUE(first->Commit());

    prefs_test::LogCapture log;
    Store::OpenReport report;
    // Both stores belong to one process here, so the lock must also keep out a second store in the
    // same process, not just another program.
    EXPECT_EQ(Store::Open(file, &report), nullptr);
    EXPECT_EQ(report.outcome, Outcome::Failed);
    EXPECT_NE(report.problem.find("in use"), std::string::npos) << report.problem;
    EXPECT_TRUE(log.HasLineWith({"cannot open", file.string()})) << log.All();

    // The first store must still be able to save, which shows that the refused open neither moved
    // the file nor took the lock away.
    first->SetInt("curLevel", 5);
    ASSERT_TRUE(first->Commit());
    first.reset();
    EXPECT_EQ(Open()->GetInt("curLevel"), 5);
}

TEST_F(SqlitePrefsStore, CreatesMissingDirectoriesAndReportsWhatItDid)
{
    const fs::path nested = dir / "a" / "b" / "prefs.sqlite3";
    Store::OpenReport report;
    auto store = Store::Open(nested, &report);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(report.outcome, Outcome::Created);
    EXPECT_TRUE(fs::exists(nested));
    // The backup is there after the very first open, even though no value was ever stored.
    EXPECT_TRUE(fs::exists(Store::BackupPath(nested)));

    // A path whose parent is a file cannot be used: no store, no crash.
    WriteFile(dir / "plainfile", "x");
    prefs_test::LogCapture log;
    // The report is reused and still says Created from the open above, so Failed shows that a
    // failing open fills it in too.
    EXPECT_EQ(Store::Open(dir / "plainfile" / "prefs.sqlite3", &report), nullptr);
    EXPECT_EQ(report.outcome, Outcome::Failed);
    EXPECT_FALSE(log.Lines().empty());
}

// A child process saves frame after frame and is killed with SIGKILL at some random point, maybe mid-commit or
// mid-checkpoint. Reopening must find a sound file holding exactly the frames committed: every frame's keys
// or none of them.
TEST_F(SqlitePrefsStore, KillDuringSavingLosesAtMostTheFrameInFlight)
{
    // The child writes one byte here after its first commit, so the parent never kills it before a
    // frame is in the file.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::close(ready[0]);
        // The child opens the store itself after the fork, because an SQLite connection must not
        // be carried across one. It leaves only through _exit, which skips the fixture's
        // destructors and the rest of the test run; codes 3, 4 and 5 tell which step failed.
        auto store = Store::Open(file);
        if (!store)
            ::_exit(3);
        for (int n = 0;; ++n)
        {
            // Each frame adds a key of its own and overwrites "frame", so a commit that was cut in
            // half would leave the two out of step.
            store->SetInt("k" + std::to_string(n), n);
            store->SetInt("frame", n);
            if (!store->Commit())
                ::_exit(4);
            if (n == 0)
            {
                const char byte = 1;
                if (::write(ready[1], &byte, 1) != 1)
                    ::_exit(5);
            }
        }
    }
    ::close(ready[1]);
    // Waits up to ten seconds. A child that exits early also ends the wait, since poll reports the
    // hangup once no write end is left open; the status check below catches that case.
    pollfd wait{ready[0], POLLIN, 0};
    const bool started = ::poll(&wait, 1, 10000) == 1;
    // Lets the child run through many commits, so that the kill lands at an unpredictable point in
    // its loop.
    if (started)
        ::usleep(200 * 1000);
    ::kill(child, SIGKILL);
    // The child is killed and reaped before the first ASSERT that could leave the test, so no
    // failure leaves it running or still holding the store.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(started) << "the saving process did not start";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;

    {
        // First connection after the kill, so any recovery of the write-ahead log that SQLite
        // needs takes place here. The block closes it before the store opens.
        RawDb raw(file);
        EXPECT_EQ(raw.One("PRAGMA integrity_check"), "ok");
    }
    prefs_test::LogCapture log;
    Store::OpenReport report;
    auto store = Open(&report);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(report.outcome, Outcome::Opened) << report.problem;
    // A killed process is no damage: reopening must pass without a single log line.
    EXPECT_TRUE(log.Lines().empty()) << log.All();

    const int frame = store->GetInt("frame", -1);
    ASSERT_GE(frame, 0);
    // Adds 1 for each key that is missing or wrong. Counting gives one message with a total
    // instead of a failure for each frame.
    int wrong = 0;
    for (int n = 0; n <= frame; ++n)
        wrong += store->GetInt("k" + std::to_string(n), -1) != n;
    EXPECT_EQ(wrong, 0) << "of " << frame + 1 << " frames";
    // Nothing beyond the stored frame: frame N+1's key would mean a torn transaction.
    EXPECT_EQ(store->Entries().size(), static_cast<std::size_t>(frame) + 2);
    // Puts the number of frames into the test report, where a run that saved very few can be
    // noticed.
    RecordProperty("framesSaved", frame + 1);
}

} // namespace
