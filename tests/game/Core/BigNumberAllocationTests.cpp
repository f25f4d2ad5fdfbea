// Money is earned on every ball hit: the arithmetic, the comparison and a throttled gain must not touch the heap.
// The global allocation functions of this test program count the allocations made while counting is on.
#include "DataFixture.h"

#include <cstdlib>
#include <new>

namespace
{

bool g_counting = false;
long g_allocations = 0;

void* CountedAlloc(std::size_t size)
{
    if (g_counting)
        ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

struct CountAllocations
{
    CountAllocations()
    {
        g_allocations = 0;
        g_counting = true;
    }
    ~CountAllocations() { g_counting = false; }
};

} // namespace

void* operator new(std::size_t size)
{
    return CountedAlloc(size);
}
void* operator new[](std::size_t size)
{
    return CountedAlloc(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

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
    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(money, BigNumber(1, 1));
    EXPECT_TRUE(richer);
}

using MoneyGainAllocation = DataFixture;

TEST_F(MoneyGainAllocation, AThrottledGainStaysOffTheHeap)
{
    StartGame();
    DataLinks::updateMoneyText = nullptr;
    dm->AddMoney(1); // t = 0: inside both throttles
    {
        CountAllocations counting;
        for (int i = 0; i < 1000; ++i)
            dm->AddMoney(3);
    }
    EXPECT_EQ(g_allocations, 0);
    EXPECT_NEAR(dm->moneyCount.ToDouble(), 3021.0, 1e-6);
}
