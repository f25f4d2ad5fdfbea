// The value check an application installs in the store command: `set` and `import` refuse what it refuses.
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/StoreCli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h> // getpid: a private file per test process

namespace
{

// Levels from 1 to 10, and "name" must not be empty; every other key takes anything.
std::string SmallRules(std::string_view key, const engine::PrefsValue& value)
{
    // An empty result accepts the value, and any other text is the reason for refusing it. The
    // type is tested before the range, so the string "5" is refused for its type although 5 would
    // be in range.
    if (key == "level")
    {
        const int* v = std::get_if<int>(&value);
        if (v == nullptr)
            return "level holds an int";
        return *v >= 1 && *v <= 10 ? "" : "level: " + std::to_string(*v) + " is out of range";
    }
    // Applies only when the value is a string; a "name" of another type passes.
    if (key == "name" && std::get_if<std::string>(&value) && std::get<std::string>(value).empty())
        return "name: empty";
    return {};
}

// The check is set on the StoreCli class and not on a store, so it would stay in force for later
// tests. TearDown therefore clears it after each one.
class StoreCliValueCheck : public ::testing::Test
{
protected:
    void SetUp() override { engine::StoreCli::SetValueCheck(&SmallRules); }
    void TearDown() override
    {
        engine::StoreCli::SetValueCheck({});
        std::filesystem::remove(file);
    }
    engine::MemoryPrefsStore store;
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tessar-valuecheck-" + std::to_string(getpid()) + ".txt");
};

} // namespace

TEST_F(StoreCliValueCheck, SetRefusesWithTheReasonAndWritesNothing)
{
    // The cases share one store and run in order: the refusals come first, so "level" is still
    // unset until the case that stores 7.
    const struct
    {
        const char* key;
        const char* type;
        const char* value;
        int exitCode;
        const char* said;
    } cases[] = {
        {"level", "int", "11", engine::StoreCli::ExitBadInput, "store set: level: 11 is out of range; nothing written"},
        {"level", "string", "5", engine::StoreCli::ExitBadInput, "store set: level holds an int; nothing written"},
        {"name", "string", "", engine::StoreCli::ExitBadInput, "store set: name: empty; nothing written"},
        {"level", "int", "7", engine::StoreCli::ExitOk, "level=7 (int)"},
        {"other", "string", "", engine::StoreCli::ExitOk, "other=\"\" (string)"},
    };
    for (const auto& c : cases)
    {
        const engine::StoreCliResult r = engine::StoreCli::Set(store, c.key, c.type, c.value);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.key << " " << c.value;
        // Joining out and err compares everything printed, so text in the wrong stream's place or
        // an extra message would show.
        EXPECT_EQ(r.out + r.err, std::string(c.said) + "\n");
    }
    EXPECT_EQ(store.GetInt("level", 0), 7);
    EXPECT_FALSE(store.HasKey("name"));

    // The same value 11 passes once the check is removed, so the refusal above came from the check
    // and not from Set itself.
    engine::StoreCli::SetValueCheck({});
    EXPECT_EQ(engine::StoreCli::Set(store, "level", "int", "11").exitCode, engine::StoreCli::ExitOk);
}

TEST_F(StoreCliValueCheck, ImportRefusesTheWholeFileNamingEachLine)
{
    // A committed value to compare with after the refused import.
    store.SetInt("level", 3);
    store.Commit();
    {
        std::ofstream out(file);
        out << "tessar-prefs 1\nint level 12\nstring name \"\"\nstring note \"kept\"\n";
    }
    const engine::StoreCliResult r = engine::StoreCli::Import(store, file);
    EXPECT_EQ(r.exitCode, engine::StoreCli::ExitBadInput);
    EXPECT_NE(r.err.find("line 2: level: 12 is out of range"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 3: name: empty"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
    EXPECT_EQ(store.GetInt("level", 0), 3);
    EXPECT_FALSE(store.HasKey("note"));
}
