/*
 * Checks how Singleton::Instance finds or makes a manager in the current World. It returns one
 * already placed in the scene, otherwise creates a named object, and repeated calls give the same
 * component. The pointer must not outlive its World, which the last test shows by using two in
 * turn.
 */
#include "toolkit/Util/Singleton.h"

#include <gtest/gtest.h>

namespace Demo
{
// Lives in a namespace so that the type name has a qualifier to print, joined with a dot.
class PlacedManager : public Singleton<PlacedManager>
{
};
} // namespace Demo

class LazyManager : public Singleton<LazyManager>
{
};

TEST(SingletonInstance, CreatesANamedObjectWhenNoneExistsAndKeepsIt)
{
    engine::World w;
    LazyManager* first = LazyManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Singleton of LazyManager");
    EXPECT_EQ(LazyManager::Instance(), first);
    EXPECT_EQ(w.FindObjectsOfType<LazyManager>().size(), 1u);
}

TEST(SingletonInstance, FindsTheManagerPlacedInTheSceneAndNamesNamespaces)
{
    engine::World w;
    engine::GameObject* o = w.CreateGameObject("Managers");
    auto* placed = o->AddComponent<Demo::PlacedManager>();
    EXPECT_EQ(Demo::PlacedManager::Instance(), placed);
    EXPECT_EQ(Demo::PlacedManager::Instance(), placed);
    EXPECT_EQ(toolkit::FullTypeName<Demo::PlacedManager>(), "Demo.PlacedManager");
}

TEST(SingletonInstance, AFreedManagerIsNotReturnedAgain)
{
    {
        // This World and its manager are destroyed at the closing brace, so the next Instance call
        // must make a new one in w2.
        engine::World w;
        LazyManager::Instance();
    }
    engine::World w2;
    LazyManager* again = LazyManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->world(), &w2);
}
