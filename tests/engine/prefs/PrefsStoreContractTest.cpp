// Behaviour every store must share: the memory store used by tests and the SQLite store used by the game.
#include "PrefsTestSupport.h"

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
using engine::PrefsEntry;
using engine::PrefsStore;
using engine::PrefsType;

struct MemoryStore
{
    // The directory is unused here; the parameter is there because the fixture calls Make(dir) on
    // whichever factory it was given.
    static std::unique_ptr<PrefsStore> Make(const prefs_test::TempDir&)
    {
        return std::make_unique<engine::MemoryPrefsStore>();
    }
};

struct SqliteStore
{
    static std::unique_ptr<PrefsStore> Make(const prefs_test::TempDir& dir)
    {
        return engine::SqlitePrefsStore::Open(dir / "prefs.sqlite3");
    }
};

// Lets floats be compared by bit pattern. 0.f == -0.f is true, but their bits are 0x00000000 and
// 0x80000000, so a sign lost on the way through a store shows up here and not with a plain
// comparison.
std::uint32_t Bits(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Runs a test body once for each factory in Stores. The store is opened by the member initializer,
// before SetUp, and a fatal failure in SetUp makes gtest skip the body, so the bodies can
// dereference store without checking it.
template <typename Factory> class PrefsStoreContract : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(store, nullptr); }

    // Must stay declared before store: Make(dir) needs it already built, and members are destroyed
    // in reverse, so the store is gone before its directory is.
    prefs_test::TempDir dir;
    std::unique_ptr<PrefsStore> store = Factory::Make(dir);
};

class StoreNames
{
public:
    // gtest puts the returned name into the full test name where it would otherwise put the index,
    // so a failure shows which store it came from.
    template <typename T> static std::string GetName(int)
    {
        return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
    }
};
using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PrefsStoreContract, Stores, StoreNames);

TYPED_TEST(PrefsStoreContract, AbsentKeysGiveTheDefault)
{
    // this-> is needed because the base class depends on the template parameter, so a plain store
    // would not be looked up there.
    PrefsStore& s = *this->store;
    EXPECT_EQ(s.GetInt("curLevel"), 0);
    EXPECT_EQ(s.GetInt("curLevel", 1), 1);
    EXPECT_EQ(s.GetFloat("volume"), 0.f);
    EXPECT_EQ(s.GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(s.GetString("money"), "");
    EXPECT_EQ(s.GetString("money", "0"), "0");
    EXPECT_FALSE(s.HasKey("curLevel"));
    EXPECT_TRUE(s.Entries().empty());
}

TYPED_TEST(PrefsStoreContract, ReadsBackEveryValueWithItsType)
{
    PrefsStore& s = *this->store;
    const int ints[] = {0, 1, -1, 999999999, INT_MAX, INT_MIN};
    const float floats[] = {0.f, -0.f, 0.1f, -2.5f, 1e-45f, FLT_MIN, FLT_MAX, 123456.789f};
    // The last string has a nul in the middle; the length of 10 (3 + 1 + 6) keeps it whole, where
    // a plain literal would end at the nul.
    const std::string strings[] = {
        "", "1.5K", "say \"hi\"", "back\\slash", "two\nlines", "Zürich 金币 🎉", std::string("nul\0inside", 10)};
    // The letter keeps the three loops from overwriting one another: i0 to i5, f0 to f7 and s0 to
    // s6, which makes the 6 + 8 + 7 = 21 entries counted at the end.
    for (std::size_t i = 0; i < std::size(ints); ++i)
        s.SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i)
        s.SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i)
        s.SetString("s" + std::to_string(i), strings[i]);
    ASSERT_TRUE(s.Commit());

    // 42 and "default" are not among the values written, so a key that went missing cannot pass
    // for one read back.
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(s.GetInt("i" + std::to_string(i), 42), ints[i]) << i;
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(s.GetFloat("f" + std::to_string(i), 42.f)), Bits(floats[i])) << floats[i];
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(s.GetString("s" + std::to_string(i), "default"), strings[i]) << i;
    EXPECT_EQ(s.Entries().size(), std::size(ints) + std::size(floats) + std::size(strings));
}

TYPED_TEST(PrefsStoreContract, ReadingAsAnotherTypeGivesTheDefault)
{
    PrefsStore& s = *this->store;
    s.SetInt("anInt", 5);
    s.SetFloat("aFloat", 5.f);
    s.SetString("aString", "5");
    struct Case
    {
        const char* key;
        bool readsAsInt;
        bool readsAsFloat;
        bool readsAsString;
    };
    // All three keys hold some form of 5, so a store that converted between types would return 5
    // where the table expects -7 or none.
    const Case cases[] = {
        {"anInt", true, false, false},
        {"aFloat", false, true, false},
        {"aString", false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.GetInt(c.key, -7), c.readsAsInt ? 5 : -7);
        EXPECT_EQ(s.GetFloat(c.key, -7.f), c.readsAsFloat ? 5.f : -7.f);
        EXPECT_EQ(s.GetString(c.key, "none"), c.readsAsString ? "5" : "none");
        EXPECT_TRUE(s.HasKey(c.key));
    }
}

TYPED_TEST(PrefsStoreContract, SettingAnotherTypeReplacesTheType)
{
    PrefsStore& s = *this->store;
    s.SetInt("money", 100);
    ASSERT_TRUE(s.Commit());
    s.SetString("money", "1.5K");
    ASSERT_TRUE(s.Commit());
    EXPECT_EQ(s.GetInt("money", -1), -1);
    EXPECT_EQ(s.GetString("money"), "1.5K");
    // Not committed, yet the reads and Entries() below already have to show it: pending changes
    // are visible at once.
    s.SetFloat("money", 2.f);
    EXPECT_EQ(s.GetString("money", "gone"), "gone");
    EXPECT_EQ(s.GetFloat("money"), 2.f);
    EXPECT_EQ(s.Entries(), (std::vector<PrefsEntry>{{"money", PrefsType::Float, "2"}}));
}

TYPED_TEST(PrefsStoreContract, DeleteKeyAndDeleteAllRemoveKeys)
{
    PrefsStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("c", "x");
    ASSERT_TRUE(s.Commit());
    s.DeleteKey("b");
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetInt("b", 9), 9);
    EXPECT_EQ(s.Entries().size(), 2u);
    ASSERT_TRUE(s.Commit());

    // The deletion and the new key go into one commit, and their order must hold: a and c go,
    // after stays.
    s.DeleteAll();
    s.SetInt("after", 3);
    ASSERT_TRUE(s.Commit());
    EXPECT_EQ(s.Entries(), (std::vector<PrefsEntry>{{"after", PrefsType::Int, "3"}}));
}

TYPED_TEST(PrefsStoreContract, EntriesAreSortedByKeyWithTypeAndValueText)
{
    PrefsStore& s = *this->store;
    s.SetString("money", "1.5K");
    s.SetInt("curLevel", 12);
    s.SetFloat("volume", 0.1f);
    s.SetInt("ballCount1", -3);
    const std::vector<PrefsEntry> expected = {
        {"ballCount1", PrefsType::Int, "-3"},
        {"curLevel", PrefsType::Int, "12"},
        {"money", PrefsType::String, "1.5K"},
        {"volume", PrefsType::Float, "0.1"},
    };
    EXPECT_EQ(s.Entries(), expected);
}

TYPED_TEST(PrefsStoreContract, DirtyUntilCommitAndUnchangedWritesAreNoChange)
{
    PrefsStore& s = *this->store;
    EXPECT_FALSE(s.Dirty());
    EXPECT_TRUE(s.Commit()); // nothing to write is a success
    s.SetInt("curLevel", 3);
    s.SetString("money", "10");
    s.SetFloat("volume", 0.5f);
    EXPECT_TRUE(s.Dirty());
    ASSERT_TRUE(s.Commit());
    EXPECT_FALSE(s.Dirty());

    // The game writes some keys every frame with the same value: that must not cost a transaction.
    s.SetInt("curLevel", 3);
    s.SetString("money", "10");
    s.SetFloat("volume", 0.5f);
    s.DeleteKey("absent");
    EXPECT_FALSE(s.Dirty());

    s.SetFloat("volume", -0.f);
    s.SetFloat("volume", 0.5f); // back to the stored value, but still a change until committed
    EXPECT_TRUE(s.Dirty());
    ASSERT_TRUE(s.Commit());
    s.DeleteAll();
    EXPECT_TRUE(s.Dirty());
}

TYPED_TEST(PrefsStoreContract, NonFiniteFloatsAreRefusedAndLogged)
{
    prefs_test::LogCapture log;
    PrefsStore& s = *this->store;
    s.SetFloat("volume", 0.25f);
    ASSERT_TRUE(s.Commit());
    for (float bad : {NAN, INFINITY, -INFINITY})
    {
        s.SetFloat("volume", bad);
        s.SetFloat("fresh", bad);
    }
    EXPECT_EQ(s.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(s.HasKey("fresh"));
    EXPECT_FALSE(s.Dirty());
    // Three bad values on two keys make six refused writes, yet one line is logged, and it names
    // volume, the first key refused.
    EXPECT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_TRUE(log.HasLineWith({"non-finite", "volume"})) << log.All();
}

} // namespace
