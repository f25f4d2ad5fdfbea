// The growable array with an open buffer.
#include "toolkit/Util/QuickList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A full buffer grows to twice its size but to at least 32: the ninth add takes 8 to 32, the 33rd
// gives 64 and the 65th gives 128.
TEST(QuickList, GrowsToThirtyTwoThenDoubles)
{
    const struct
    {
        int adds;
        int capacity;
    } cases[] = {{0, 8}, {8, 8}, {9, 32}, {32, 32}, {33, 64}, {65, 128}};
    for (const auto& c : cases)
    {
        QuickList<int> list;
        for (int i = 0; i < c.adds; ++i)
            list.Add(i * 10);
        EXPECT_EQ(list.Capacity(), c.capacity) << c.adds << " adds";
        EXPECT_EQ(list.Count(), c.adds);
        for (int i = 0; i < c.adds; ++i)
            ASSERT_EQ(list[i], i * 10) << "items survive growing";
    }
    // Doubling alone would take 2 to 4 and leave 0 at 0 for ever; the floor of 32 covers both.
    QuickList<int> small(2);
    small.Add(1);
    small.Add(2);
    small.Add(3);
    EXPECT_EQ(small.Capacity(), 32) << "never below 32";
    QuickList<int> none(0);
    none.Add(1);
    EXPECT_EQ(none.Capacity(), 32);
}

TEST(QuickList, RemovingShiftsTheRestDownAndClearsTheFreedSlot)
{
    QuickList<std::string> list;
    for (const char* s : {"a", "b", "c", "b"})
        list.Add(s);
    EXPECT_TRUE(list.Remove("b"));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ((std::vector<std::string>{list[0], list[1], list[2]}), (std::vector<std::string>{"a", "c", "b"}))
        << "only the first match goes";
    // Index 3 is past Count but still inside the buffer of 8, so the indexer reaches unused slots.
    // Resetting the slot keeps a removed item from lingering there.
    EXPECT_EQ(list[3], "") << "the slot freed at the end is reset";
    EXPECT_FALSE(list.Remove("z"));
    EXPECT_EQ(list.Count(), 3);

    list.RemoveAt(0);
    EXPECT_EQ(list[0], "c");
    EXPECT_EQ(list[1], "b");
    list.RemoveAt(2);  // at Count: nothing
    list.RemoveAt(-1); // before the start: nothing
    EXPECT_EQ(list.Count(), 2);
}

// After Clear the ten-item buffer of 32 is reused by the next add. After Release there is none, so
// the next add allocates 32 again.
TEST(QuickList, ClearKeepsTheBufferReleaseDropsIt)
{
    QuickList<int> list;
    for (int i = 0; i < 10; ++i)
        list.Add(i);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 32);
    list.Add(7);
    EXPECT_EQ(list[0], 7);
    list.Release();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    list.Add(8);
    EXPECT_EQ(list.Capacity(), 32);
}

TEST(QuickList, ToArrayTrimsToTheItemsAndIsTheBufferItself)
{
    QuickList<int> list;
    list.Add(1);
    list.Add(2);
    list.Add(3);
    // Trimming changes the list itself: its buffer shrinks from 8 to 3 and the returned reference
    // is that buffer, so a caller that needs a lasting snapshot must copy it.
    std::vector<int>& array = list.ToArray();
    EXPECT_EQ(array, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(&array, &list.buffer);
    EXPECT_EQ(list.Capacity(), 3);
    list.Add(4);
    EXPECT_EQ(list.Capacity(), 32) << "a trimmed full buffer grows on the next add";

    QuickList<int> empty;
    EXPECT_TRUE(empty.ToArray().empty());
    EXPECT_EQ(empty.Capacity(), 0) << "an empty list has no buffer once trimmed";
}
