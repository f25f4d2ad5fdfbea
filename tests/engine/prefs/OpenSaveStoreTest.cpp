// The store a run saves into: the SQLite file in the data folder, or a memory store when there is no folder or
// the file cannot be used (the run goes on and says that its progress is not saved).
#include "PrefsTestSupport.h"

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/OpenSaveStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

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

TEST(OpenSaveStore, ASaveThatCannotBeUsedGivesAMemoryStoreAndALineSayingSo)
{
    struct Case
    {
        const char* why;
        // Makes the data folder unusable; what it returns is kept alive while the save is opened.
        std::function<std::shared_ptr<void>(const fs::path& dataDir)> spoil;
    };
    const std::vector<Case> cases = {
        {"another run has the save open",
         [](const fs::path& dataDir) -> std::shared_ptr<void> {
             return engine::SqlitePrefsStore::Open(dataDir / "prefs.sqlite3");
         }},
        {"the data folder is a file",
         [](const fs::path& dataDir) -> std::shared_ptr<void> {
             std::ofstream(dataDir) << "x";
             return nullptr;
         }},
    };
    for (const Case& c : cases)
    {
        prefs_test::TempDir dir;
        const fs::path dataDir = dir / "data";
        std::shared_ptr<void> holder = c.spoil(dataDir);
        prefs_test::LogCapture log;
        std::unique_ptr<engine::PrefsStore> store = engine::OpenSaveStore(dataDir);
        EXPECT_NE(dynamic_cast<engine::MemoryPrefsStore*>(store.get()), nullptr) << c.why;
        EXPECT_TRUE(log.HasLineWith(
            {"the save in " + dataDir.string() + " could not be opened", "this run keeps its progress in memory only"}))
            << c.why << "\n"
            << log.All();
    }
}

} // namespace
