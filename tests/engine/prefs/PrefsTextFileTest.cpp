/*
 * Takes preferences through their text form and back: Write turns entries into text, Parse turns
 * text into typed items with line numbers, and Export and Import do the same between a store and a
 * file. The tests pin down the exact text, the messages for bad input, and that a rejected import
 * leaves the store as it was. An accepted import commits by itself, so the tests commit their own
 * starting values first and then look at the commit count or at Dirty().
 */
#include "PrefsTestSupport.h"

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsTextFile.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;
using engine::MemoryPrefsStore;
using engine::PrefsEntry;
using engine::PrefsImportMode;
using engine::PrefsTextFile;
using engine::PrefsType;

// Values that stress the format: every escape, UTF-8, odd keys, float edge cases.
void FillTricky(engine::PrefsStore& store)
{
    store.SetInt("curLevel", 12);
    store.SetInt("min", INT_MIN);
    store.SetFloat("volume", 0.1f);
    store.SetFloat("negZero", -0.f);
    store.SetFloat("tiny", 1e-45f);
    store.SetFloat("huge", -FLT_MAX);
    store.SetString("money", "1.5K");
    store.SetString("empty", "");
    store.SetString("quotes", "she said \"hi\" \\o/");
    store.SetString("lines", "one\ntwo\r\nthree\tend");
    store.SetString("unicode", "金币 Zürich 🎉");
    // The length of 4 is needed because the first byte is a nul, which would otherwise end the
    // string at once.
    store.SetString("control", std::string("\0\x01\x1b\x7f", 4));
    store.SetString("key with spaces", "v");
    store.SetInt("\"quoted key\"\n", 1);
    store.SetInt("", 2);
    store.SetInt("# not a comment", 3);
}

// Reads in binary so that line ends are compared as they lie on disk. A file that cannot be opened
// gives an empty string, not an error. Unqualified calls in this file come here; those written
// prefs_test::ReadFile use the shared helper.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PrefsTextFile, WritesAHeaderAndOneLinePerEntry)
{
    const std::vector<PrefsEntry> entries = {
        {"curLevel", PrefsType::Int, "12"},
        {"money", PrefsType::String, "1.5K"},
        {"odd key", PrefsType::String, "a\"b\nc"},
        {"volume", PrefsType::Float, "0.5"},
    };
    // String values are quoted even when they have no blanks, as 1.5K shows, while a key is quoted
    // when it needs it: curLevel is bare, odd key is not. The line break inside a"b\nc is written
    // as an escape, which keeps the entry on one line.
    EXPECT_EQ(PrefsTextFile::Write(entries), "tessar-prefs 1\n"
                                             "# Tessar preferences: 4 entries. One per line: TYPE KEY VALUE.\n"
                                             "int curLevel 12\n"
                                             "string money \"1.5K\"\n"
                                             "string \"odd key\" \"a\\\"b\\nc\"\n"
                                             "float volume 0.5\n");
}

TEST(PrefsTextFile, ExportThenImportGivesBackTheSameStore)
{
    prefs_test::TempDir dir;
    MemoryPrefsStore source;
    FillTricky(source);
    const fs::path file = dir / "backup.txt";
    std::string error;
    ASSERT_TRUE(PrefsTextFile::Export(source, file, error)) << error;
    EXPECT_FALSE(fs::exists(dir / "backup.txt.tmp"));

    // Into the store the game uses, then out again through a reopen: the file on disk must agree too.
    {
        auto target = engine::SqlitePrefsStore::Open(dir / "prefs.sqlite3");
        ASSERT_NE(target, nullptr);
        target->SetInt("stale", 1); // replaced away
        const engine::PrefsImportResult result = PrefsTextFile::Import(*target, file);
        ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
        // The count covers the entries taken from the file; the removal of stale is not part of
        // it.
        EXPECT_EQ(result.applied, static_cast<int>(source.Entries().size()));
        EXPECT_FALSE(target->Dirty());
    }
    // The inner block has ended, so target has closed the file. A second Open while it was still
    // held would not give a store.
    auto reopened = engine::SqlitePrefsStore::Open(dir / "prefs.sqlite3");
    EXPECT_EQ(reopened->Entries(), source.Entries());
    // Writing the reopened store again must give the exported file byte for byte, so the output
    // depends on the entries alone and not on which kind of store held them.
    EXPECT_EQ(PrefsTextFile::Write(reopened->Entries()), ReadFile(file));
}

TEST(PrefsTextFile, ReadsCommentsBlankLinesCrLfAndAByteOrderMark)
{
    // The header need not be on the first line: a comment and a blank line come before it here.
    // Line ends are mixed, and the last line has none. The byte order mark can run straight into
    // the text because # is not a hex digit; a digit or a letter from a to f there would be read
    // as part of the \xBF escape.
    const std::string text = "\xEF\xBB\xBF# my backup\r\n"
                             "\r\n"
                             "tessar-prefs 1\r\n"
                             "  # indented comment\n"
                             "\tint\tcurLevel   12  \r\n"
                             "float volume 0.5\n"
                             "string money \"1.5K\"\n"
                             "string \"a key\" \"# kept\"";
    const PrefsTextFile::ParseResult parsed = PrefsTextFile::Parse(text);
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
    ASSERT_EQ(parsed.items.size(), 4u);
    EXPECT_EQ(parsed.items[0].key, "curLevel");
    EXPECT_EQ(std::get<int>(parsed.items[0].value), 12);
    EXPECT_EQ(parsed.items[0].line, 5);
    EXPECT_EQ(std::get<float>(parsed.items[1].value), 0.5f);
    EXPECT_EQ(std::get<std::string>(parsed.items[2].value), "1.5K");
    EXPECT_EQ(parsed.items[3].key, "a key");
    EXPECT_EQ(std::get<std::string>(parsed.items[3].value), "# kept");
}

TEST(PrefsTextFile, BadFileIsRejectedWithItsLineAndWritesNothing)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 1: the file has no entries and no header"},
        {"int curLevel 12\n", "line 1: the first line must be the header 'tessar-prefs 1'"},
        {"tessar-prefs 2\nint a 1\n", "line 1: the header \"tessar-prefs 2\" is not supported"},
        {"# c\ntessar-prefs 1 extra\n", "line 2: the header"},
        {"tessar-prefs 1\nbool flag 1\n", "line 2: unknown type \"bool\""},
        {"tessar-prefs 1\nint\n", "line 2: the key is missing"},
        {"tessar-prefs 1\nint curLevel\n", "line 2: the value for key \"curLevel\" is missing"},
        {"tessar-prefs 1\nint curLevel 12x\n", "line 2: \"12x\" is not an int"},
        {"tessar-prefs 1\nint curLevel 3000000000\n", "line 2: \"3000000000\" is not an int"},
        {"tessar-prefs 1\nfloat volume abc\n", "line 2: \"abc\" is not a float"},
        {"tessar-prefs 1\nfloat volume nan\n", "line 2: \"nan\" is not a float"},
        {"tessar-prefs 1\nfloat volume 1e39\n", "line 2: \"1e39\" is not a float"},
        {"tessar-prefs 1\nstring money 1.5K\n", "line 2: the string value for key \"money\" must be in double quotes"},
        {"tessar-prefs 1\nstring money \"1.5K\n", "line 2: the value: the closing double quote is missing"},
        {"tessar-prefs 1\nstring money \"a\\qb\"\n", "line 2: the value: unknown escape \\q"},
        {"tessar-prefs 1\nstring \"key\"x \"v\"\n", "line 2: the key must be followed by a blank"},
        {"tessar-prefs 1\nstring ke\"y \"v\"\n", "line 2: the key \"ke\\\"y\" has quotes"},
        {"tessar-prefs 1\nint curLevel 12 13\n", "line 2: unexpected text after the value: \"13\""},
        {"tessar-prefs 1\nstring m \"a\" b\n", "line 2: unexpected text after the value: \"b\""},
        {"tessar-prefs 1\nint a 1\nint b 2\n\nfloat a 1\n", "line 5: duplicate key \"a\" (first on line 2)"},
        {"tessar-prefs 1\nint a 1\nint b 2\nint c 3\nint d four\n", "line 5: \"four\" is not an int"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        MemoryPrefsStore store;
        store.SetInt("curLevel", 7);
        store.SetString("money", "10");
        // Leaves the store clean with a commit count of 1, so a write made by the rejected import
        // would show as a dirty store, a second commit or changed entries.
        ASSERT_TRUE(store.Commit());
        const std::vector<PrefsEntry> before = store.Entries();

        const engine::PrefsImportResult result = PrefsTextFile::ImportText(store, c.text);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.ioFailure);
        ASSERT_FALSE(result.errors.empty());
        EXPECT_NE(result.errors[0].find(c.error), std::string::npos) << "got: " << result.errors[0];
        EXPECT_EQ(store.Entries(), before);
        EXPECT_FALSE(store.Dirty());
        EXPECT_EQ(store.CommitCount(), 1);
    }
}

TEST(PrefsTextFile, ReportsEveryBadLineUpToALimit)
{
    std::string text = "tessar-prefs 1\nint ok 1\n";
    for (int i = 0; i < 30; ++i)
        text += "int bad" + std::to_string(i) + " x\n";
    MemoryPrefsStore store;
    const engine::PrefsImportResult result = PrefsTextFile::ImportText(store, text);
    // Of the 30 bad lines the first 20 are reported in full, and one closing line stands for the
    // other 10.
    ASSERT_EQ(result.errors.size(), PrefsTextFile::MaxReportedErrors + 1);
    // rfind with position 0 can match at the start alone, so this checks how the message begins.
    EXPECT_EQ(result.errors[0].rfind("line 3: ", 0), 0u) << result.errors[0];
    EXPECT_EQ(result.errors[19].rfind("line 22: ", 0), 0u) << result.errors[19];
    EXPECT_EQ(result.errors.back(), "... and 10 more problems");
    EXPECT_TRUE(store.Entries().empty());
}

TEST(PrefsTextFile, ReplaceDropsOtherKeysMergeKeepsThemBothInOneCommit)
{
    const std::string text = "tessar-prefs 1\nint curLevel 12\nstring money \"1.5K\"\n";
    struct Case
    {
        PrefsImportMode mode;
        std::vector<PrefsEntry> expected;
    };
    // Both modes turn curLevel from the float 1 into the int 12; they differ in other, which is
    // not in the file and survives a merge.
    const Case cases[] = {
        {PrefsImportMode::Replace, {{"curLevel", PrefsType::Int, "12"}, {"money", PrefsType::String, "1.5K"}}},
        {PrefsImportMode::Merge,
         {{"curLevel", PrefsType::Int, "12"}, {"money", PrefsType::String, "1.5K"}, {"other", PrefsType::Int, "5"}}},
    };
    for (const Case& c : cases)
    {
        MemoryPrefsStore store;
        store.SetInt("other", 5);
        store.SetFloat("curLevel", 1.f); // the file's type wins
        ASSERT_TRUE(store.Commit());
        const engine::PrefsImportResult result = PrefsTextFile::ImportText(store, text, c.mode);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.applied, 2);
        EXPECT_EQ(store.Entries(), c.expected);
        // One commit is the setup above and one is the import, so removing and writing keys must
        // share a transaction.
        EXPECT_EQ(store.CommitCount(), 2);
    }
}

TEST(PrefsTextFile, MissingFileIsAnIoFailure)
{
    prefs_test::TempDir dir;
    MemoryPrefsStore store;
    const engine::PrefsImportResult result = PrefsTextFile::Import(store, dir / "none.txt");
    EXPECT_FALSE(result.ok);
    // Tells a file that could not be read from one whose content is bad, where the flag stays
    // false.
    EXPECT_TRUE(result.ioFailure);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("cannot read"), std::string::npos);

    std::string error;
    // Export does not create a missing parent directory; it fails and fills error.
    EXPECT_FALSE(PrefsTextFile::Export(store, dir / "no-such-dir" / "out.txt", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

// A link planted where the export writes its temporary file, or at the target itself, is never written through:
// the temporary is created exclusively under a fresh name, and the rename replaces a link at the target.
TEST(PrefsTextFile, ExportNeverWritesThroughAPlantedLink)
{
    prefs_test::TempDir dir;
    MemoryPrefsStore store;
    store.SetInt("curLevel", 12);
    const fs::path victim = dir / "victim";
    prefs_test::WriteFile(victim, "precious");
    const fs::path out = dir / "backup.txt";
    fs::create_symlink(victim, dir / "backup.txt.tmp");
    // Takes the names made of the target, this process's id and a counter from 0 to 19, so an
    // export that used one of them and followed the link would overwrite victim.
    for (int n = 0; n < 20; ++n)
        fs::create_symlink(victim, dir / ("backup.txt.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));

    std::string error;
    ASSERT_TRUE(PrefsTextFile::Export(store, out, error)) << error;
    EXPECT_EQ(prefs_test::ReadFile(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(out));
    EXPECT_NE(prefs_test::ReadFile(out).find("int curLevel 12"), std::string::npos);

    // The first export left a regular file here, and create_symlink throws when the name is
    // already taken.
    fs::remove(out);
    fs::create_symlink(victim, out);
    ASSERT_TRUE(PrefsTextFile::Export(store, out, error)) << error;
    EXPECT_EQ(prefs_test::ReadFile(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(out));
    EXPECT_NE(prefs_test::ReadFile(out).find("int curLevel 12"), std::string::npos);
    int temporaries = 0;
    // Counts temporaries left behind by the two exports. The 21 planted links also have .tmp in
    // their names, so they are left out by symlink_status, which looks at the link itself;
    // following it would report the regular file victim and count them all.
    for (const fs::directory_entry& e : fs::directory_iterator(dir.Path()))
        temporaries +=
            !fs::is_symlink(e.symlink_status()) && e.path().filename().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(temporaries, 0);
}

} // namespace
