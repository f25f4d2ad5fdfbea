// Money is earned on every ball hit: the arithmetic, the comparison and a throttled gain must not touch the heap.
// The global allocation functions of this test program count the allocations made while counting is on.
#include "DataFixture.h"
#include "support/CountingAllocator.h"

#include <cstdlib>
#include <new>

using CountAllocations = counting_allocator::Scope;

TEST(BigNumberAllocation, ArithmeticAndComparisonStayOffTheHeap)
{
    BigNumber money(20);
    bool richer = false;
    {
        CountAllocations counting;
        for (int i = 1; i <= 10000; ++i)
        {
            money += BigNumber(i);
            money = money * 1.0001 - BigNumber(1, 1) / 3.0;
            richer = richer || money > BigNumber(7, 2) || money == BigNumber(1.5, 5);
        }
        char text[BigNumber::kTextCapacity];
        money.Format(text, sizeof text);
    }
    EXPECT_EQ(counting_allocator::allocations.load(), 0);
    EXPECT_GT(money, BigNumber(1, 1));
    EXPECT_TRUE(richer);
}

using MoneyGainAllocation = DataFixture;

TEST_F(MoneyGainAllocation, AThrottledGainStaysOffTheHeap)
{
    StartGame();
    DropListeners();
    dm->AddMoney(1); // t = 0: inside both throttles
    {
        CountAllocations counting;
        for (int i = 0; i < 1000; ++i)
            dm->AddMoney(3);
    }
    EXPECT_EQ(counting_allocator::allocations.load(), 0);
    EXPECT_NEAR(dm->moneyCount.ToDouble(), 3021.0, 1e-6);
}
