// How the SQLite store finds damage and what it falls back to: damage SQLite's quick check misses (a key changed in
// the table page alone, a value changed in place, random bytes), a save from a newer build, the rotating backups,
// a file with unreadable values, commits lost with a damaged -wal, and edits made with the sqlite3 shell.
#include "PrefsTestSupport.h"

#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <ctime>
#include <map>
#include <random>

namespace
{
namespace fs = std::filesystem;
using prefs_test::FillLikeALateGame;
using prefs_test::RawDb;
using prefs_test::ReadFile;
using prefs_test::WriteFile;
using Store = engine::SqlitePrefsStore;
using Outcome = Store::OpenOutcome;

std::map<std::string, std::string> EntriesOf(const Store& store)
{
    std::map<std::string, std::string> out;
    for (const engine::PrefsEntry& e : store.Entries())
        out[e.key] = std::string(engine::PrefsTypeName(e.type)) + " " + e.value;
    return out;
}

// Everything the file holds, read as it lies: the check's verdict, then every row of both tables.
std::vector<std::string> Contents(const fs::path& file)
{
    RawDb raw(file, true);
    std::vector<std::string> all{raw.One("PRAGMA integrity_check", true)};
    for (const char* sql :
         {"SELECT key, type, value FROM prefs ORDER BY key", "SELECT key, value FROM meta ORDER BY key"})
        for (const std::string& row : raw.Rows(sql, true))
            all.push_back(row);
    return all;
}

// The byte offset of the first occurrence of bytes inside the given table's root page.
std::size_t FindInTablePage(const fs::path& file, const char* table, std::string_view bytes)
{
    std::size_t page = 0;
    std::size_t pageSize = 0;
    {
        RawDb raw(file, true);
        page = std::stoul(raw.One(std::string("SELECT rootpage FROM sqlite_schema WHERE name = '") + table + "'"));
        pageSize = std::stoul(raw.One("PRAGMA page_size"));
    }
    const std::string content = ReadFile(file);
    const std::size_t at = content.find(bytes, (page - 1) * pageSize);
    return at < page * pageSize ? at : std::string::npos;
}

// A local noon on a fixed date and the days after it: the day backups are named by local date.
std::time_t Noon(int dayOffset)
{
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 10 + dayOffset;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::unique_ptr<Store> OpenOn(const fs::path& file, int day, Store::OpenReport* report = nullptr)
{
    Store::OpenDef def;
    def.now = Noon(day);
    return Store::Open(file, report, def);
}

class SqlitePrefsStoreRecovery : public ::testing::Test
{
protected:
    // A late-game save and its backup: the backup made at the last start, the file with that session's play.
    void MakeSave()
    {
        {
            auto store = Store::Open(file);
            ASSERT_NE(store, nullptr);
            FillLikeALateGame(*store);
        }
        auto store = Store::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("gameLevel", 1421);
        store->SetString("money", "14.02B");
        store->SetInt("breakBTotalCount", 355520);
    }

    prefs_test::TempDir dir;
    fs::path file = dir / "prefs.sqlite3";
};

// SQLite's quick check does not compare the key index with the table: a key changed in the table page alone
// passes it, and every later write of that key would go through the stale index and be lost.
TEST_F(SqlitePrefsStoreRecovery, KeyChangedInTheTablePageAloneIsCaughtAndTheBackupUsed)
{
    MakeSave();
    std::string bytes = ReadFile(file);
    const std::size_t at = FindInTablePage(file, "prefs", "gameLevel");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 8] = 'X'; // gameLevel -> gameLeveX
    WriteFile(file, bytes);
    EXPECT_EQ(RawDb(file, true).One("PRAGMA quick_check"), "ok");

    prefs_test::LogCapture log;
    Store::OpenReport report;
    auto store = Store::Open(file, &report);
    ASSERT_NE(store, nullptr) << log.All();
    EXPECT_EQ(report.outcome, Outcome::RestoredFromBackup);
    EXPECT_NE(report.problem.find("integrity check failed"), std::string::npos) << report.problem;
    EXPECT_EQ(store->GetInt("gameLevel"), 1420);
    EXPECT_FALSE(store->HasKey("gameLeveX"));
    // The backup made now is the intact one, not a copy of the damaged file.
    EXPECT_EQ(Contents(Store::BackupPath(file)).front(), "ok");
    EXPECT_EQ(RawDb(Store::BackupPath(file), true).One("SELECT value FROM prefs WHERE key = 'gameLevel'"), "1420");

    // Writes of the key reach the file again.
    store->SetInt("gameLevel", 10);
    ASSERT_TRUE(store->Commit());
    store.reset();
    EXPECT_EQ(Store::Open(file)->GetInt("gameLevel"), 10);
}

// SQLite keeps no checksum of the values: a damaged byte inside one reads back as another valid value.
TEST_F(SqlitePrefsStoreRecovery, ValueChangedInPlaceIsCaughtByTheChecksum)
{
    struct Case
    {
        const char* name;
        std::string bytes; // as the table page holds the value
        std::size_t offset;
        char replacement;
    };
    const Case cases[] = {
        {"a money text", "14.02B", 0, '9'},
        {"an int", "\x1A\x2B\x3C\x4D", 3, '\x4C'},
        {"a float", "\x3F\xE6\x66\x66\x60", 2, '\x67'}, // 0.7f as a double, big-endian
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        prefs_test::TempDir caseDir;
        file = caseDir / "prefs.sqlite3";
        MakeSave();
        std::string bytes = ReadFile(file);
        const std::size_t at = FindInTablePage(file, "prefs", c.bytes);
        ASSERT_NE(at, std::string::npos);
        bytes[at + c.offset] = c.replacement;
        WriteFile(file, bytes);
        ASSERT_EQ(Contents(file).front(), "ok"); // SQLite's own check sees nothing wrong

        prefs_test::LogCapture log;
        Store::OpenReport report;
        auto store = Store::Open(file, &report);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(report.outcome, Outcome::RestoredFromBackup);
        EXPECT_NE(report.problem.find("checksum"), std::string::npos) << report.problem;
        EXPECT_EQ(store->GetString("money"), "13.63B");
        EXPECT_EQ(store->GetInt("acBallDamage1"), 0x1A2B3C4D);
        EXPECT_EQ(store->GetFloat("musicVolume"), 0.7f);
        EXPECT_TRUE(log.HasLineWith({"damaged", "checksum", "restored the backup"})) << log.All();
    }
}

// One random byte overwritten per trial, anywhere in the file. Each damaged file is caught at start and the intact
// backup used, or the byte carried nothing (the file reads back exactly as saved, both tables and SQLite's check);
// never a value changed without a word, never a backup made from a damaged file.
TEST_F(SqlitePrefsStoreRecovery, RandomByteOverwritesAreCaughtOrChangeNothing)
{
    MakeSave();
    const std::string saved = ReadFile(file);
    const std::string backup = ReadFile(Store::BackupPath(file));
    std::map<std::string, std::string> savedEntries;
    std::map<std::string, std::string> backupEntries;
    const std::vector<std::string> savedContents = Contents(file);
    for (auto [bytes, entries] : {std::pair{&saved, &savedEntries}, std::pair{&backup, &backupEntries}})
    {
        prefs_test::TempDir copy;
        WriteFile(copy / "prefs.sqlite3", *bytes);
        *entries = EntriesOf(*Store::Open(copy / "prefs.sqlite3"));
    }
    ASSERT_NE(savedEntries, backupEntries);

    std::mt19937 rng(15);
    int caught = 0;
    int carriedNothing = 0;
    for (int trial = 0; trial < 60; ++trial)
    {
        prefs_test::TempDir trialDir;
        const fs::path f = trialDir / "prefs.sqlite3";
        std::string damaged = saved;
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, saved.size() - 1)(rng);
        damaged[at] = static_cast<char>(damaged[at] ^ std::uniform_int_distribution<int>(1, 255)(rng));
        WriteFile(f, damaged);
        WriteFile(Store::BackupPath(f), backup);
        const bool readsAsSaved = Contents(f) == savedContents;
        SCOPED_TRACE(fmt::format("trial {}: byte {} of {}", trial, at, saved.size()));

        prefs_test::LogCapture log;
        Store::OpenReport report;
        auto store = Store::Open(f, &report);
        ASSERT_NE(store, nullptr) << log.All();
        if (report.outcome == Outcome::Opened)
        {
            EXPECT_TRUE(readsAsSaved) << "damage was missed";
            EXPECT_EQ(EntriesOf(*store), savedEntries);
            ++carriedNothing;
        }
        else
        {
            EXPECT_EQ(report.outcome, Outcome::RestoredFromBackup) << report.problem;
            EXPECT_EQ(EntriesOf(*store), backupEntries);
            ++caught;
        }
        store.reset();
        const std::vector<std::string> backupNow = Contents(Store::BackupPath(f));
        EXPECT_EQ(backupNow.front(), "ok");
    }
    EXPECT_GT(caught, 0);
    RecordProperty("caught", caught);
    RecordProperty("carriedNothing", carriedNothing);
}

// An older build must not take a newer save for damage: it would start empty and replace the backup.
TEST_F(SqlitePrefsStoreRecovery, NewerSchemaIsRefusedAndNothingIsTouched)
{
    MakeSave();
    RawDb(file).Exec("UPDATE meta SET value = 2 WHERE key = 'schema_version'");
    const std::string before = ReadFile(file);
    const std::string backupBefore = ReadFile(Store::BackupPath(file));
    const auto filesBefore = std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator());

    for (bool readOnly : {false, true})
    {
        SCOPED_TRACE(readOnly ? "reading only" : "for the game");
        prefs_test::LogCapture log;
        Store::OpenReport report;
        auto store = readOnly ? Store::OpenReadOnly(file, &report) : Store::Open(file, &report);
        EXPECT_EQ(store, nullptr);
        EXPECT_EQ(report.outcome, Outcome::Failed);
        EXPECT_EQ(report.newerSchemaVersion, 2);
        EXPECT_NE(report.problem.find("newer version of the game (save format 2"), std::string::npos) << report.problem;
        EXPECT_TRUE(report.movedAside.empty());
        EXPECT_TRUE(log.HasLineWith({file.string(), "newer version", "nothing was changed"})) << log.All();
    }
    EXPECT_TRUE(ReadFile(file) == before) << "the save was changed";
    EXPECT_TRUE(ReadFile(Store::BackupPath(file)) == backupBefore) << "the backup was changed";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), filesBefore);
}

// Besides the last start's backup, the last good start of each of the last DailyBackups days is kept.
TEST_F(SqlitePrefsStoreRecovery, BackupsKeepTheLastGoodStartOfEachOfTheLastDays)
{
    std::map<int, std::string> heldAtLastStartOfDay;
    std::string held = "none";
    for (int day = 0; day < 5; ++day)
    {
        for (int start = 0; start < 2; ++start)
        {
            auto store = OpenOn(file, day);
            ASSERT_NE(store, nullptr);
            heldAtLastStartOfDay[day] = held;
            held = fmt::format("{}.{}", day, start);
            store->SetString("session", held);
        }
    }
    std::vector<std::string> days;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.Path()))
        if (e.path().filename().string().rfind("prefs.sqlite3.bak-", 0) == 0)
            days.push_back(e.path().filename().string());
    std::sort(days.begin(), days.end());
    ASSERT_EQ(days.size(), static_cast<std::size_t>(Store::DailyBackups));
    for (int day = 2; day < 5; ++day)
    {
        const fs::path backup = Store::DayBackupPath(file, Noon(day));
        EXPECT_EQ(days[static_cast<std::size_t>(day - 2)], backup.filename().string());
        EXPECT_EQ(RawDb(backup, true).One("SELECT value FROM prefs WHERE key = 'session'"), heldAtLastStartOfDay[day]);
    }
    EXPECT_EQ(RawDb(Store::BackupPath(file), true).One("SELECT value FROM prefs WHERE key = 'session'"), "4.0");
}

// With the file and the newest backups damaged, every damaged one is moved aside (nothing is deleted) and the newest
// intact backup is used.
TEST_F(SqlitePrefsStoreRecovery, DamagedFileAndBackupsAreMovedAsideAndTheNewestIntactBackupUsed)
{
    for (int day = 0; day < 3; ++day)
    {
        auto store = OpenOn(file, day);
        ASSERT_NE(store, nullptr);
        store->SetInt("gameLevel", 10 * (day + 1));
    }
    // The file holds 30; the last start's backup and day 2's hold 20; day 1's holds 10.
    const fs::path damaged[] = {file, Store::BackupPath(file), Store::DayBackupPath(file, Noon(2))};
    std::vector<std::string> damagedBytes;
    for (const fs::path& f : damaged)
    {
        std::string bytes = ReadFile(f);
        const std::size_t at = FindInTablePage(f, "prefs", "gameLevel");
        ASSERT_NE(at, std::string::npos) << f;
        bytes[at] = 'G';
        WriteFile(f, bytes);
        damagedBytes.push_back(bytes);
    }

    prefs_test::LogCapture log;
    Store::OpenReport report;
    auto store = OpenOn(file, 3, &report);
    ASSERT_NE(store, nullptr) << log.All();
    EXPECT_EQ(report.outcome, Outcome::RestoredFromBackup);
    EXPECT_EQ(report.restoredFrom, Store::DayBackupPath(file, Noon(1)));
    EXPECT_EQ(store->GetInt("gameLevel"), 10);
    ASSERT_EQ(report.movedAside.size(), 3u);
    EXPECT_EQ(report.movedAside[0], report.movedTo);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(report.movedAside[i].string().rfind(damaged[i].string() + ".corrupt-", 0), 0u)
            << report.movedAside[i];
        EXPECT_TRUE(ReadFile(report.movedAside[i]) == damagedBytes[i]) << report.movedAside[i];
    }
    EXPECT_TRUE(log.HasLineWith({"damaged", "restored the backup", "unusable too", "moved it to"})) << log.All();
}

// Nothing intact left: the start is empty, and the damaged backups are kept aside rather than replaced by a copy
// of the empty store.
TEST_F(SqlitePrefsStoreRecovery, NothingIntactLeftStartsEmptyAndKeepsEveryDamagedBackup)
{
    for (int day = 0; day < 2; ++day)
    {
        auto store = OpenOn(file, day);
        ASSERT_NE(store, nullptr);
        store->SetInt("gameLevel", 10 * (day + 1));
    }
    std::vector<fs::path> all = {file, Store::BackupPath(file), Store::DayBackupPath(file, Noon(1))};
    for (const fs::path& f : all)
        WriteFile(f, "SQLite format 3" + prefs_test::RandomBytes(4000));

    prefs_test::LogCapture log;
    Store::OpenReport report;
    auto store = OpenOn(file, 2, &report);
    ASSERT_NE(store, nullptr) << log.All();
    EXPECT_EQ(report.outcome, Outcome::StartedEmpty);
    EXPECT_EQ(report.movedAside.size(), all.size());
    for (const fs::path& aside : report.movedAside)
        EXPECT_EQ(ReadFile(aside).substr(0, 15), "SQLite format 3") << aside;
    EXPECT_FALSE(report.backupRefreshed);
    EXPECT_FALSE(fs::exists(Store::BackupPath(file)));
    EXPECT_TRUE(log.HasLineWith({"damaged", "unusable too", "starting with empty preferences"})) << log.All();
}

// A save file gone missing (deleted by hand, lost with a folder) starts a new game, but the new empty store is not
// copied over the backups of the earlier one.
TEST_F(SqlitePrefsStoreRecovery, AMissingFileStartsEmptyAndKeepsTheBackups)
{
    MakeSave();
    const std::string backup = ReadFile(Store::BackupPath(file));
    fs::remove(file);

    prefs_test::LogCapture log;
    Store::OpenReport report;
    auto store = Store::Open(file, &report);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(report.outcome, Outcome::Created);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_FALSE(report.backupRefreshed);
    EXPECT_TRUE(ReadFile(Store::BackupPath(file)) == backup) << "the backup was changed";
    EXPECT_TRUE(log.HasLineWith({file.string(), "missing", "backups of the earlier file are kept"})) << log.All();
}

// A file with rows that cannot be read is used, but never copied over the backup: the backup still holds them.
TEST_F(SqlitePrefsStoreRecovery, BackupIsNotRefreshedFromAFileWithUnreadableValues)
{
    MakeSave();
    RawDb(file).Exec("UPDATE prefs SET value = 'lots' WHERE key = 'gameLevel'");
    const std::string backupBefore = ReadFile(Store::BackupPath(file));

    prefs_test::LogCapture log;
    Store::OpenReport report;
    auto store = Store::Open(file, &report);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(report.outcome, Outcome::Opened);
    EXPECT_EQ(report.unreadableValues, 1);
    EXPECT_FALSE(report.backupRefreshed);
    EXPECT_TRUE(ReadFile(Store::BackupPath(file)) == backupBefore) << "the backup was changed";
    EXPECT_TRUE(log.HasLineWith({"backups are not refreshed", "unreadable"})) << log.All();
}

// SQLite silently leaves out the commits of a -wal whose frames do not check out (20 flipped bytes took a save
// from level 25 to 20): the count kept beside the file tells, and the -wal is kept for a closer look.
TEST_F(SqlitePrefsStoreRecovery, CommitsLeftOutOfADamagedWalAreReported)
{
    struct Case
    {
        const char* name;
        bool damageWal;
    };
    for (const Case& c : {Case{"intact -wal", false}, Case{"damaged -wal", true}})
    {
        SCOPED_TRACE(c.name);
        prefs_test::TempDir running;
        prefs_test::TempDir killed; // the files as a killed process leaves them
        auto store = Store::Open(running / "prefs.sqlite3");
        ASSERT_NE(store, nullptr);
        store->SetInt("gameLevel", 20);
        ASSERT_TRUE(store->Commit());
        const std::uint64_t before = store->CommitNumber();
        for (int level = 21; level <= 25; ++level)
        {
            store->SetInt("gameLevel", level);
            ASSERT_TRUE(store->Commit());
        }
        for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3.commits"})
            fs::copy_file(running / name, killed / name);
        store.reset();
        const fs::path copy = killed / "prefs.sqlite3";
        if (c.damageWal)
        {
            std::string wal = ReadFile(killed / "prefs.sqlite3-wal");
            ASSERT_GT(wal.size(), 32u + 24u + 4096u);
            std::mt19937 rng(25);
            for (int i = 0; i < 20; ++i)
                wal[32 + std::uniform_int_distribution<std::size_t>(0, 4096 + 23)(rng)] ^= '\x5A';
            WriteFile(killed / "prefs.sqlite3-wal", wal);
        }

        prefs_test::LogCapture log;
        Store::OpenReport report;
        auto reopened = Store::Open(copy, &report);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(report.outcome, Outcome::Opened);
        if (!c.damageWal)
        {
            EXPECT_EQ(reopened->GetInt("gameLevel"), 25);
            EXPECT_EQ(report.lostCommits, 0u);
            EXPECT_TRUE(log.Lines().empty()) << log.All();
            continue;
        }
        EXPECT_LT(reopened->GetInt("gameLevel"), 25);
        EXPECT_GT(report.lostCommits, 0u);
        EXPECT_LE(report.lostCommits, 6u);
        EXPECT_GE(reopened->CommitNumber(), before + 5) << "the count goes on from the last commit known";
        EXPECT_TRUE(log.HasLineWith(
            {copy.string(), "older state than the last one saved", "progress was lost", "prefs.sqlite3-wal.lost-"}))
            << log.All();
        int kept = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(killed.Path()))
            kept += e.path().filename().string().rfind("prefs.sqlite3-wal.lost-", 0) == 0;
        EXPECT_EQ(kept, 1);
    }
}

// Changes made with the sqlite3 shell, with the game closed or running, are the player's: they are trusted, not
// taken for damage, and the checksum is made anew.
TEST_F(SqlitePrefsStoreRecovery, ChangesMadeWithTheSqliteShellAreNotTakenForDamage)
{
    MakeSave();
    RawDb(file).Exec("UPDATE prefs SET value = 99 WHERE key = 'gameLevel'");
    {
        prefs_test::LogCapture log;
        Store::OpenReport report;
        auto store = Store::Open(file, &report);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(report.outcome, Outcome::Opened) << report.problem;
        EXPECT_EQ(store->GetInt("gameLevel"), 99);
        EXPECT_TRUE(log.Lines().empty()) << log.All();

        // While the game runs: the shell changes one key, the game another.
        RawDb(file).Exec("INSERT INTO prefs(key, type, value) VALUES('note', 2, 'from the shell')");
        store->SetString("money", "15B");
        ASSERT_TRUE(store->Commit());
        store->SetInt("bossLevel", 7);
        ASSERT_TRUE(store->Commit());
    }
    prefs_test::LogCapture log;
    Store::OpenReport report;
    auto store = Store::Open(file, &report);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(report.outcome, Outcome::Opened) << report.problem;
    EXPECT_EQ(store->GetString("note"), "from the shell");
    EXPECT_EQ(store->GetString("money"), "15B");
    EXPECT_EQ(store->GetInt("bossLevel"), 7);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

} // namespace
