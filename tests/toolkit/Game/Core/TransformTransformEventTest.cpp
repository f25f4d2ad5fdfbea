/*
 * Checks that an event passes both transforms to its listeners in the order they were added, and
 * that a removal made during a call spares the round in progress.
 */
#include "toolkit/Game/Core/TransformTransformEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TransformTransformEvent, CallsListenersInOrderWithBothTransforms)
{
    engine::World world;
    engine::Transform* a = &world.CreateGameObject("a")->transform();
    engine::Transform* b = &world.CreateGameObject("b")->transform();
    TransformTransformEvent e;
    std::vector<int> calls;
    // Captured by reference, so the first listener sees the id assigned further down, not this 0.
    TransformTransformEvent::ListenerId second = 0;
    e.AddListener([&](engine::Transform* x, engine::Transform* y) {
        EXPECT_EQ(x, a);
        EXPECT_EQ(y, b);
        calls.push_back(1);
        e.RemoveListener(second); // takes effect from the next Invoke
    });
    second = e.AddListener([&](engine::Transform*, engine::Transform*) { calls.push_back(2); });
    e.Invoke(a, b);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // The first listener now asks to remove an id that is already gone, which must do no harm.
    e.Invoke(a, b);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    e.RemoveAllListeners();
    e.Invoke(a, b);
    EXPECT_EQ(calls.size(), 3u);
}
