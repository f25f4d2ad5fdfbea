/*
 * Checks the static PlayerPrefs calls in both of their states: with null set they still read and
 * write somewhere of their own, and with a store installed they act on that store. The choice is
 * static state shared by the tests, so both begin with SetStore.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/MemoryPrefsStore.h"

#include <gtest/gtest.h>

namespace
{
using engine::PlayerPrefs;

TEST(PlayerPrefs, WorksWithoutAnInstalledStore)
{
    PlayerPrefs::SetStore(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("curLevel", 1), 1);
    PlayerPrefs::SetInt("curLevel", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("curLevel", 1), 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("curLevel"));
}

TEST(PlayerPrefs, ForwardsEveryCallToTheInstalledStore)
{
    engine::MemoryPrefsStore store;
    PlayerPrefs::SetStore(&store);
    EXPECT_EQ(&PlayerPrefs::Store(), &store);
    PlayerPrefs::SetInt("curLevel", 12);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("money", "1.5K");
    EXPECT_EQ(store.GetInt("curLevel"), 12);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetString("money"), "1.5K");
    EXPECT_EQ(PlayerPrefs::GetInt("curLevel", 1), 12);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 1.f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("money", "0"), "1.5K");
    // money holds a string, so the int read gives back the -1 passed in rather than a number made
    // from 1.5K.
    EXPECT_EQ(PlayerPrefs::GetInt("money", -1), -1);
    PlayerPrefs::DeleteKey("volume");
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_TRUE(PlayerPrefs::HasKey("money"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(store.CommitCount(), 1);
    EXPECT_FALSE(store.Dirty());
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store.Entries().empty());

    // store is a local, so it has to be uninstalled before it goes out of scope.
    PlayerPrefs::SetStore(nullptr);
    EXPECT_NE(&PlayerPrefs::Store(), &store);
    PlayerPrefs::SetInt("curLevel", 99);
    EXPECT_FALSE(store.HasKey("curLevel"));
}

} // namespace
