/*
 * Calls the operations behind the store command directly and checks the exit code, the printed
 * text and what became of the store. Tests of formatting and value checking use an in-memory
 * store, whose dirty flag and commit count show whether an operation really saved. The others use
 * real files in a temporary directory. There, WithStore and WithStoreReadOnly open the store, pass
 * it to a callback and return the callback's result, or an I/O failure without running it when the
 * store cannot be opened.
 */
#include "PrefsTestSupport.h"

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/prefs/StoreCli.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
namespace fs = std::filesystem;
using engine::MemoryPrefsStore;
using engine::StoreCli;

TEST(StoreCli, ListPrintsEveryKeySortedWithItsType)
{
    // The keys are set out of alphabetical order, so the sorted output can't come from the order
    // of insertion.
    MemoryPrefsStore store;
    store.SetString("money", "1.5K");
    store.SetInt("curLevel", 12);
    store.SetFloat("volume", 0.5f);
    store.SetString("note", "two\nlines");
    store.SetString("blank", "");
    const engine::StoreCliResult result = StoreCli::List(store);
    EXPECT_EQ(result.exitCode, StoreCli::ExitOk);
    // Plain text such as 1.5K is printed bare. The empty string and the one with a line break are
    // quoted, and the break is escaped, so that every entry stays on one line.
    EXPECT_EQ(result.out, "blank=\"\" (string)\n"
                          "curLevel=12 (int)\n"
                          "money=1.5K (string)\n"
                          "note=\"two\\nlines\" (string)\n"
                          "volume=0.5 (float)\n");
    EXPECT_EQ(StoreCli::List(MemoryPrefsStore()).out, "");
}

TEST(StoreCli, GetPrintsTheEntryOrAbsentWithExitOne)
{
    MemoryPrefsStore store;
    store.SetString("money", "1.5K");
    const engine::StoreCliResult found = StoreCli::Get(store, "money");
    EXPECT_EQ(found.exitCode, StoreCli::ExitOk);
    EXPECT_EQ(found.out, "money=1.5K (string)\n");
    const engine::StoreCliResult absent = StoreCli::Get(store, "curLevel");
    // A missing key has an exit code of its own, so a script can tell it from bad input, yet the
    // message goes to out and not to err.
    EXPECT_EQ(absent.exitCode, StoreCli::ExitAbsent);
    EXPECT_EQ(absent.out, "curLevel absent\n");
}

TEST(StoreCli, SetChecksTheValueBeforeWritingAnything)
{
    struct Case
    {
        const char* type;
        const char* value;
        int exitCode;
        const char* shown; // out for success, part of err for failure
    };
    // The refused numbers fail for different reasons: 12.5 is not whole, 99999999999 exceeds the
    // int range, 1e39 exceeds the largest float of about 3.4e38, and nan parses but is not
    // accepted. Type names are case-sensitive, hence 'Int'. The accepted 1e-3 is shown in its
    // stored form, 0.001.
    const Case cases[] = {
        {"int", "12", StoreCli::ExitOk, "key=12 (int)\n"},
        {"int", "-2147483648", StoreCli::ExitOk, "key=-2147483648 (int)\n"},
        {"float", "0.5", StoreCli::ExitOk, "key=0.5 (float)\n"},
        {"float", "1e-3", StoreCli::ExitOk, "key=0.001 (float)\n"},
        {"string", "1.5K", StoreCli::ExitOk, "key=1.5K (string)\n"},
        {"string", "", StoreCli::ExitOk, "key=\"\" (string)\n"},
        {"int", "12.5", StoreCli::ExitBadInput, "'12.5' is not an int"},
        {"int", "abc", StoreCli::ExitBadInput, "'abc' is not an int"},
        {"int", "99999999999", StoreCli::ExitBadInput, "is not an int"},
        {"int", "", StoreCli::ExitBadInput, "is not an int"},
        {"float", "nan", StoreCli::ExitBadInput, "'nan' is not a float"},
        {"float", "1e39", StoreCli::ExitBadInput, "is not a float"},
        {"bool", "1", StoreCli::ExitBadInput, "unknown type 'bool'"},
        {"Int", "1", StoreCli::ExitBadInput, "unknown type 'Int'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        MemoryPrefsStore store;
        // The committed old value gives a refused Set something to preserve, and leaves the store
        // clean with a commit count of 1.
        store.SetString("key", "old");
        ASSERT_TRUE(store.Commit());
        const engine::StoreCliResult result = StoreCli::Set(store, "key", c.type, c.value);
        EXPECT_EQ(result.exitCode, c.exitCode);
        // Holds on both paths: a successful Set has committed its change, and a refused one has
        // left nothing pending.
        EXPECT_FALSE(store.Dirty());
        if (c.exitCode == StoreCli::ExitOk)
        {
            EXPECT_EQ(result.out, c.shown);
            EXPECT_EQ(StoreCli::Get(store, "key").out, c.shown);
            // One commit from the setup above and exactly one from Set.
            EXPECT_EQ(store.CommitCount(), 2);
        }
        else
        {
            EXPECT_NE(result.err.find(c.shown), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("nothing written"), std::string::npos) << result.err;
            EXPECT_EQ(store.GetString("key"), "old");
        }
    }
}

TEST(StoreCli, ExportAndImportThroughFiles)
{
    prefs_test::TempDir dir;
    MemoryPrefsStore source;
    source.SetInt("curLevel", 12);
    source.SetString("money", "1.5K");
    const fs::path file = dir / "backup.txt";
    const engine::StoreCliResult exported = StoreCli::Export(source, file);
    EXPECT_EQ(exported.exitCode, StoreCli::ExitOk) << exported.err;
    EXPECT_NE(exported.out.find("exported 2 entries"), std::string::npos);

    MemoryPrefsStore target;
    const engine::StoreCliResult imported = StoreCli::Import(target, file);
    EXPECT_EQ(imported.exitCode, StoreCli::ExitOk) << imported.err;
    // Comparing whole entries covers the types as well as the keys and values.
    EXPECT_EQ(target.Entries(), source.Entries());

    std::ofstream(dir / "bad.txt") << "tessar-prefs 1\nint curLevel 13\nint money lots\n";
    const engine::StoreCliResult bad = StoreCli::Import(target, dir / "bad.txt");
    EXPECT_EQ(bad.exitCode, StoreCli::ExitBadInput);
    EXPECT_NE(bad.err.find("line 3: \"lots\" is not an int"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("nothing was written"), std::string::npos) << bad.err;
    EXPECT_EQ(target.GetInt("curLevel"), 12);

    // A file that can't be read is an I/O failure, unlike a readable file with bad content, which
    // is bad input.
    EXPECT_EQ(StoreCli::Import(target, dir / "missing.txt").exitCode, StoreCli::ExitIoFailure);
    // Export doesn't create the missing parent directory.
    EXPECT_EQ(StoreCli::Export(source, dir / "missing" / "x.txt").exitCode, StoreCli::ExitIoFailure);
}

TEST(StoreCli, WithStoreChangesTheGamesFileAndRefusesWhileItIsInUse)
{
    prefs_test::TempDir dir;
    // The "data" directory doesn't exist yet, so the first WithStore has to create it along with
    // the store.
    const fs::path file = dir / "data" / "prefs.sqlite3";
    auto set = [](engine::PrefsStore& s) { return StoreCli::Set(s, "curLevel", "int", "40"); };
    EXPECT_EQ(StoreCli::WithStore(file, set).exitCode, StoreCli::ExitOk);
    // This opens the file anew, so it also shows that the first call saved the value and released
    // the lock.
    EXPECT_EQ(StoreCli::WithStore(file, [](engine::PrefsStore& s) { return StoreCli::Get(s, "curLevel"); }).out,
              "curLevel=40 (int)\n");

    prefs_test::LogCapture log; // the refused open logs an error; keep it out of the test output
    auto game = engine::SqlitePrefsStore::Open(file);
    ASSERT_NE(game, nullptr);
    // Set only inside the callback, to prove that the callback is not run when the store can't be
    // opened.
    bool ran = false;
    const engine::StoreCliResult busy = StoreCli::WithStore(file, [&](engine::PrefsStore& s) {
        ran = true;
        return StoreCli::List(s);
    });
    EXPECT_EQ(busy.exitCode, StoreCli::ExitIoFailure);
    EXPECT_FALSE(ran);
    EXPECT_NE(busy.err.find("in use"), std::string::npos) << busy.err;
}

// list, get and export only read: they take no lock and write nothing, so they work beside a running game and on
// read-only media, where a command that writes is refused.
TEST(StoreCli, ReadingCommandsWorkBesideARunningGameAndOnReadOnlyMedia)
{
    // Takes a const store, which is what WithStoreReadOnly hands out, so a callback that writes
    // would not compile.
    auto list = [](const engine::PrefsStore& s) { return StoreCli::List(s); };
    prefs_test::TempDir dir;
    {
        const fs::path file = dir / "data" / "prefs.sqlite3";
        // No store exists yet. Reading treats that as an empty one and succeeds, and must not
        // create even the directory.
        const engine::StoreCliResult none = StoreCli::WithStoreReadOnly(file, list);
        EXPECT_EQ(none.exitCode, StoreCli::ExitOk) << none.err;
        EXPECT_EQ(none.out, "");
        EXPECT_FALSE(fs::exists(file.parent_path())) << "reading made the save";

        auto game = engine::SqlitePrefsStore::Open(file);
        ASSERT_NE(game, nullptr);
        game->SetInt("curLevel", 40);
        ASSERT_TRUE(game->Commit());
        // The game's store is still open here, and the reader sees its committed value.
        const engine::StoreCliResult beside = StoreCli::WithStoreReadOnly(file, list);
        EXPECT_EQ(beside.exitCode, StoreCli::ExitOk) << beside.err;
        EXPECT_EQ(beside.out, "curLevel=40 (int)\n");
    }

    // The callback fills the folder while it can still be written. Its store has no Commit call;
    // closing it at the end of the callback saves both values.
    prefs_test::ReadOnlyFolder media([](const fs::path& folder) {
        auto store = engine::SqlitePrefsStore::Open(folder / "prefs.sqlite3");
        store->SetInt("curLevel", 41);
        store->SetString("money", "1.5K");
    });
    // Where such a folder can't be set up, only the rest of the test is skipped; the checks beside
    // a running game have already been made.
    if (!media.Ready())
        GTEST_SKIP() << media.WhyNot();
    const fs::path file = media.Path() / "prefs.sqlite3";
    const engine::StoreCliResult listed = StoreCli::WithStoreReadOnly(file, list);
    EXPECT_EQ(listed.exitCode, StoreCli::ExitOk) << listed.err;
    EXPECT_EQ(listed.out, "curLevel=41 (int)\nmoney=1.5K (string)\n");
    // Only the source is on the read-only folder; the export goes to the writable temporary
    // directory.
    const engine::StoreCliResult exported = StoreCli::WithStoreReadOnly(
        file, [&](const engine::PrefsStore& s) { return StoreCli::Export(s, dir / "copy.txt"); });
    EXPECT_EQ(exported.exitCode, StoreCli::ExitOk) << exported.err;
    // Importing the copy into a fresh store shows that the export holds real content, not just
    // that it reported success.
    MemoryPrefsStore restored;
    EXPECT_EQ(StoreCli::Import(restored, dir / "copy.txt").exitCode, StoreCli::ExitOk);
    EXPECT_EQ(restored.GetInt("curLevel"), 41);

    prefs_test::LogCapture log;
    const engine::StoreCliResult set =
        StoreCli::WithStore(file, [](engine::PrefsStore& s) { return StoreCli::Set(s, "curLevel", "int", "1"); });
    EXPECT_EQ(set.exitCode, StoreCli::ExitIoFailure);
    // Writing needs the lock, and the lock needs a file, so the command is refused at that step,
    // before its callback could change anything.
    EXPECT_NE(set.err.find("cannot create the lock file"), std::string::npos) << set.err;
}

} // namespace
