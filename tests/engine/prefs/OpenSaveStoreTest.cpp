// The store a run saves into: the SQLite file in the data folder, a memory store when there is no folder, and none
// at all (with the reason) when the file cannot be used; and the run's last save.
#include "PrefsTestSupport.h"

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/OpenSaveStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

namespace
{
namespace fs = std::filesystem;

TEST(OpenSaveStore, SavesIntoPrefsSqlite3InTheDataFolderFromOneRunToTheNext)
{
    prefs_test::TempDir dir;
    const fs::path dataDir = dir / "first" / "run"; // a first start: the folder does not exist yet
    {
        prefs_test::LogCapture log;
        std::unique_ptr<engine::PrefsStore> store = engine::OpenSaveStore(dataDir);
        auto* sqlite = dynamic_cast<engine::SqlitePrefsStore*>(store.get());
        ASSERT_NE(sqlite, nullptr);
        EXPECT_EQ(sqlite->File(), dataDir / "prefs.sqlite3");
        EXPECT_TRUE(log.Lines().empty()) << log.All();
        store->SetInt("gameLevel", 12);
        ASSERT_TRUE(store->Commit());
    }
    EXPECT_EQ(engine::OpenSaveStore(dataDir)->GetInt("gameLevel"), 12);
}

TEST(OpenSaveStore, NoDataFolderGivesAMemoryStoreWithoutAWord)
{
    prefs_test::LogCapture log;
    std::unique_ptr<engine::PrefsStore> store = engine::OpenSaveStore({});
    EXPECT_NE(dynamic_cast<engine::MemoryPrefsStore*>(store.get()), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

// A run that cannot save must not start: playing on a memory store would lose everything played. No store, and the
// reason in words; the file, if any, as it was.
TEST(OpenSaveStore, ASaveThatCannotBeUsedGivesNoStoreAndSaysWhy)
{
    struct Case
    {
        const char* why;
        // Makes the data folder unusable and returns it; what it keeps in holder stays alive while the save is
        // opened.
        std::function<fs::path(const fs::path& scratch, std::shared_ptr<void>& holder)> spoil;
        const char* said; // part of the reason
    };
    const std::vector<Case> cases = {
        {"another run has the save open",
         [](const fs::path& scratch, std::shared_ptr<void>& holder) {
             holder = engine::SqlitePrefsStore::Open(scratch / "prefs.sqlite3");
             return scratch;
         },
         "in use by another running copy"},
        {"the data folder is a file",
         [](const fs::path& scratch, std::shared_ptr<void>&) {
             std::ofstream(scratch / "data") << "x";
             return scratch / "data";
         },
         "cannot create the directory"},
        {"a directory stands in place of the save",
         [](const fs::path& scratch, std::shared_ptr<void>&) {
             fs::create_directories(scratch / "prefs.sqlite3" / "inside");
             return scratch;
         },
         "it is a directory"},
        {"the data folder is read-only",
         [](const fs::path&, std::shared_ptr<void>& holder) {
             auto folder = std::make_shared<prefs_test::ReadOnlyFolder>([](const fs::path& dir) {
                 auto store = engine::SqlitePrefsStore::Open(dir / "prefs.sqlite3");
                 store->SetInt("gameLevel", 25);
             });
             holder = folder;
             return folder->Ready() ? folder->Path() : fs::path();
         },
         "cannot create the lock file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        prefs_test::TempDir scratch;
        std::shared_ptr<void> holder;
        const fs::path dataDir = c.spoil(scratch.Path(), holder);
        if (dataDir.empty())
        {
            std::printf("skipped case '%s': %s\n", c.why,
                        static_cast<prefs_test::ReadOnlyFolder*>(holder.get())->WhyNot().c_str());
            continue;
        }
        const fs::path file = dataDir / "prefs.sqlite3";
        const std::string before = fs::is_regular_file(file) ? prefs_test::ReadFile(file) : "";
        prefs_test::LogCapture log;
        std::string problem;
        std::unique_ptr<engine::PrefsStore> store = engine::OpenSaveStore(dataDir, &problem);
        EXPECT_EQ(store, nullptr);
        EXPECT_NE(problem.find("the save " + file.string() + " cannot be used"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
        EXPECT_TRUE(log.HasLineWith({"cannot open", c.said})) << log.All();
        if (fs::is_regular_file(file))
        {
            EXPECT_TRUE(prefs_test::ReadFile(file) == before) << "the save was changed";
        }
    }
}

// A failing store that says why, as SqlitePrefsStore does on a full disk.
class FailingStore : public engine::CachedPrefsStore
{
public:
    bool failing = true;
    const std::string& SaveProblem() const override { return m_problem; }

protected:
    bool WriteChanges(const ChangeSet&) override
    {
        m_problem = failing ? "the disk is full" : "";
        return !failing;
    }

private:
    std::string m_problem;
};

TEST(OpenSaveStore, FinishSavingSaysWhenTheLastChangesAreLost)
{
    FailingStore store;
    store.SetInt("gameLevel", 17);
    {
        prefs_test::LogCapture log;
        EXPECT_FALSE(engine::FinishSaving(store));
        EXPECT_TRUE(log.HasLineWith({"could not be saved", "the disk is full", "lost"})) << log.All();
    }
    store.failing = false;
    prefs_test::LogCapture log;
    EXPECT_TRUE(engine::FinishSaving(store));
    EXPECT_FALSE(store.Dirty());
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

} // namespace
