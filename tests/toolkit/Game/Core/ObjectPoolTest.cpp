// The process-wide free lists of plain objects.
#include "toolkit/Game/Core/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace
{

// A type of this test's own, so other tests' pooled instances do not show up here.
struct Widget
{
    int value = 0;
};

// Return takes ownership: a raw pointer or a unique_ptr still owned elsewhere cannot be filed, so one instance
// can never be in the free list twice.
template <typename A>
concept Returnable = requires(A&& a)
{
    Core::ObjectPool::Return<Widget>(std::forward<A>(a));
};
static_assert(Returnable<std::unique_ptr<Widget>>);
static_assert(!Returnable<Widget*>);
static_assert(!Returnable<std::unique_ptr<Widget>&>);

} // namespace

TEST(ObjectPool, TakesTheLastReturnedFirstThenMakesNewOnes)
{
    Core::ObjectPool::ReleaseAll<Widget>();
    auto a = std::make_unique<Widget>();
    auto b = std::make_unique<Widget>();
    a->value = 1;
    b->value = 2;
    const Widget* aPtr = a.get();
    const Widget* bPtr = b.get();
    Core::ObjectPool::Return(std::move(a));
    Core::ObjectPool::Return(std::move(b));
    Core::ObjectPool::Return(std::unique_ptr<Widget>());
    EXPECT_EQ(Core::ObjectPool::IdleCount<Widget>(), 2u) << "nothing filed for an absent object";

    auto first = Core::ObjectPool::Take<Widget>();
    auto second = Core::ObjectPool::Take<Widget>();
    auto third = Core::ObjectPool::Take<Widget>();
    EXPECT_EQ(first.get(), bPtr);
    EXPECT_EQ(second.get(), aPtr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->value, 0) << "a new instance";

    Core::ObjectPool::Return(std::move(third));
    Core::ObjectPool::ReleaseAll<Widget>();
    EXPECT_EQ(Core::ObjectPool::IdleCount<Widget>(), 0u);
}

TEST(ObjectPool, IntegerListsComeBackEmpty)
{
    auto ints = Core::ObjectPool::TakeListInt();
    ints->assign({1, 2, 3});
    const auto* kept = ints.get();
    Core::ObjectPool::Return(std::move(ints));
    auto again = Core::ObjectPool::TakeListInt();
    EXPECT_EQ(again.get(), kept);
    EXPECT_TRUE(again->empty());

    auto longs = Core::ObjectPool::TakeListLong();
    longs->push_back(int64_t{1} << 40);
    Core::ObjectPool::Return(std::move(longs));
    EXPECT_TRUE(Core::ObjectPool::TakeListLong()->empty());
}
