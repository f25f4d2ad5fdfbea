// The SQLite store on difficult media: a nearly full and a full disk (a 200 KB tmpfs), read-only media, and reading
// beside a running game. The tests that need a mount skip, saying why, when the process may not mount.
#include "PrefsTestSupport.h"

#include "engine/prefs/OpenSaveStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <fstream>

namespace
{
namespace fs = std::filesystem;
using prefs_test::RawDb;
using Store = engine::SqlitePrefsStore;
using Outcome = Store::OpenOutcome;

std::uint64_t FreeBytes(const fs::path& folder)
{
    struct statvfs st
    {
    };
    return ::statvfs(folder.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize : 0;
}

// Grows the filler file until only `leave` bytes are left free, or the disk takes no more.
void Fill(const fs::path& filler, std::uint64_t leave = 0)
{
    std::ofstream out(filler, std::ios::binary | std::ios::app);
    const std::string block(1024, 'f');
    while (FreeBytes(filler.parent_path()) >= leave + block.size() && out.write(block.data(), block.size()))
        out.flush();
}

// A game keeps playing with 68 KB free: the WAL stays small and is folded back when the disk fills, so every
// commit gets through. On a full disk the commit fails, the store says why (for the screen and stderr), the run's
// last save reports the loss, and what was committed before is all there at the next start.
TEST(SqlitePrefsStoreMedia, NearlyFullDiskKeepsSavingAndAFullOneLosesNothingCommitted)
{
    prefs_test::SmallFileSystem disk("200k");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.WhyNot();
    const fs::path file = disk / "prefs.sqlite3";
    const fs::path filler = disk / "filler";
    auto store = Store::Open(file);
    ASSERT_NE(store, nullptr);
    prefs_test::FillLikeALateGame(*store);
    ASSERT_TRUE(store->Commit());

    Fill(filler, 68 * 1024);
    int failed = 0;
    for (int frame = 0; frame < 3000; ++frame)
    {
        store->SetInt("gameLevel", 1421 + frame / 100);
        store->SetString("money", std::to_string(frame) + "K");
        store->SetInt("breakBTotalCount", 355418 + frame);
        failed += !store->Commit();
    }
    EXPECT_EQ(failed, 0) << "of 3000 commits with 68 KB free";
    EXPECT_EQ(store->SaveProblem(), "");
    ASSERT_EQ(store->GetInt("gameLevel"), 1450);

    // Full: small changes still fit in the room the WAL already has, a change that needs more does not.
    prefs_test::LogCapture log;
    Fill(filler);
    store->SetString("note", std::string(40 * 1024, 'n'));
    store->SetInt("gameLevel", 2000);
    EXPECT_FALSE(store->Commit());
    EXPECT_TRUE(store->Dirty());
    EXPECT_NE(store->SaveProblem().find("the disk is full"), std::string::npos) << store->SaveProblem();
    EXPECT_TRUE(log.HasLineWith({file.string(), "saving failed", "progress is not being saved"})) << log.All();
    EXPECT_FALSE(engine::FinishSaving(*store));
    EXPECT_TRUE(log.HasLineWith({"could not be saved", "the disk is full", "lost"})) << log.All();

    // Room again: saving goes on, and says so.
    fs::remove(filler);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->SaveProblem(), "");
    EXPECT_TRUE(log.HasLineWith({"saving works again"})) << log.All();

    // Full again when the run ends: the last change is lost, nothing committed before it.
    Fill(filler);
    store->SetString("note", std::string(60 * 1024, 'm'));
    store->SetInt("gameLevel", 2001);
    EXPECT_FALSE(store->Commit());
    store.reset();
    fs::remove(filler);

    Store::OpenReport report;
    auto reopened = Store::Open(file, &report);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(report.outcome, Outcome::Opened) << report.problem;
    EXPECT_EQ(report.lostCommits, 0u);
    EXPECT_EQ(reopened->GetInt("gameLevel"), 2000);
    EXPECT_EQ(reopened->GetString("note"), std::string(40 * 1024, 'n'));
    EXPECT_EQ(reopened->GetString("money"), "2999K");
    EXPECT_EQ(reopened->GetInt("breakBTotalCount"), 355418 + 2999);
    EXPECT_EQ(RawDb(file, true).One("PRAGMA integrity_check"), "ok");
}

// A disk with no room at all left for starting: the store is not opened, and the reason names the full disk
// (SQLite itself only speaks of an I/O error when it cannot make the -shm); the file is left as it was.
TEST(SqlitePrefsStoreMedia, AFullDiskAtStartIsNamedAndTheSaveLeftAlone)
{
    prefs_test::SmallFileSystem disk("200k");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.WhyNot();
    const fs::path file = disk / "prefs.sqlite3";
    {
        auto store = Store::Open(file);
        ASSERT_NE(store, nullptr);
        prefs_test::FillLikeALateGame(*store);
    }
    const std::string before = prefs_test::ReadFile(file);
    Fill(disk / "filler");

    prefs_test::LogCapture log;
    Store::OpenReport report;
    EXPECT_EQ(Store::Open(file, &report), nullptr);
    EXPECT_NE(report.problem.find("the disk is full"), std::string::npos) << report.problem;
    EXPECT_TRUE(report.movedAside.empty());
    EXPECT_TRUE(prefs_test::ReadFile(file) == before) << "the save was changed";
}

// Read-only media (a write-protected card, a read-only share): the save can be read and exported, not opened for
// the game, and nothing is written beside it.
TEST(SqlitePrefsStoreMedia, ReadOnlyMediaCanBeReadButNotOpenedForTheGame)
{
    prefs_test::ReadOnlyFolder folder([](const fs::path& dir) {
        {
            auto store = Store::Open(dir / "prefs.sqlite3");
            prefs_test::FillLikeALateGame(*store);
        }
        Store::Open(dir / "prefs.sqlite3").reset(); // a good start: the backup holds the values
        // A second copy whose file is damaged, with an intact backup.
        fs::create_directories(dir / "damaged");
        fs::copy_file(dir / "prefs.sqlite3", dir / "damaged" / "prefs.sqlite3");
        fs::copy_file(dir / "prefs.sqlite3.bak", dir / "damaged" / "prefs.sqlite3.bak");
        prefs_test::WriteFile(dir / "damaged" / "prefs.sqlite3", prefs_test::RandomBytes(8192));
    });
    if (!folder.Ready())
        GTEST_SKIP() << folder.WhyNot();
    const fs::path file = folder.Path() / "prefs.sqlite3";
    const auto files = [&] {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder.Path()))
            names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = files();

    prefs_test::LogCapture log;
    Store::OpenReport report;
    auto reader = Store::OpenReadOnly(file, &report);
    ASSERT_NE(reader, nullptr) << log.All();
    EXPECT_EQ(report.outcome, Outcome::Opened);
    EXPECT_TRUE(reader->ReadOnly());
    EXPECT_EQ(reader->GetInt("gameLevel"), 1420);
    EXPECT_EQ(reader->GetString("money"), "13.63B");
    reader->SetInt("gameLevel", 1);
    EXPECT_FALSE(reader->Commit());
    EXPECT_NE(reader->SaveProblem().find("reading only"), std::string::npos);
    reader.reset();

    auto backupReader = Store::OpenReadOnly(folder.Path() / "damaged" / "prefs.sqlite3", &report);
    ASSERT_NE(backupReader, nullptr) << log.All();
    EXPECT_EQ(report.outcome, Outcome::RestoredFromBackup);
    EXPECT_EQ(backupReader->GetInt("gameLevel"), 1420);
    EXPECT_TRUE(log.HasLineWith({"damaged", "reading the backup", "nothing was changed"})) << log.All();
    backupReader.reset();

    EXPECT_EQ(Store::Open(file, &report), nullptr);
    EXPECT_EQ(report.outcome, Outcome::Failed);
    EXPECT_NE(report.problem.find("cannot create the lock file"), std::string::npos) << report.problem;
    EXPECT_EQ(files(), before);
}

// Reading needs no lock: a tool reads what the running game has committed, and the game keeps saving.
TEST(SqlitePrefsStoreMedia, ReadingBesideARunningGameSeesWhatItCommitted)
{
    prefs_test::TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    auto game = Store::Open(file);
    ASSERT_NE(game, nullptr);
    prefs_test::FillLikeALateGame(*game);
    ASSERT_TRUE(game->Commit());
    game->SetInt("gameLevel", 1500); // not committed yet

    auto reader = Store::OpenReadOnly(file);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("gameLevel"), 1420);
    reader.reset();
    EXPECT_TRUE(game->Commit());
    EXPECT_EQ(Store::OpenReadOnly(file)->GetInt("gameLevel"), 1500);
}

} // namespace
