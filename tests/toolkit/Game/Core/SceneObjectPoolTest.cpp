// Scene object pools on a headless world: keep limit, hand-out order, objects destroyed behind the pool's back,
// the controllers and PoolManager.
#include "toolkit/Game/Core/SceneObjectPool.h"
#include "toolkit/Game/Core/PoolManager.h"
#include "toolkit/Game/Core/SceneObjectPoolCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The world is declared before ctrl because ctrl's initialiser creates its parent object in it,
// and members are built in declaration order. On the way out ctrl goes first, while its world
// still exists.
struct PoolScene
{
    engine::World world;
    SceneObjectPoolCtrl ctrl{"Effect", world.CreateGameObject("PoolManager")};

    // Returns the objects in creation order, so index i in a test is also the order in which the
    // loops recycle them.
    std::vector<engine::GameObject*> Make(int n)
    {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(world.CreateGameObject("spark" + std::to_string(i)));
        return out;
    }
    // The end of a frame frees what was destroyed in it.
    void EndFrame() { world.Frame(0.01); }
};

} // namespace

TEST(SceneObjectPool, KeepsOneMoreThanItsSizeAndDestroysTheRest)
{
    PoolScene s;
    SceneObjectPool* pool = s.ctrl.GetPool("spark");
    ASSERT_NE(pool, nullptr);
    // The pool's size is 10, yet it holds 11: objects 0 to 10 are kept and the twelfth,
    // objects[11], is destroyed by its own Recycle call.
    const auto objects = s.Make(12);
    for (engine::GameObject* o : objects)
        pool->Recycle(o);
    EXPECT_EQ(pool->HeldCount(), 11);
    // Reading a destroyed object is valid here because no frame has ended since; Destroy only
    // marks it, and the end of a frame frees it.
    EXPECT_TRUE(objects[11]->destroyed());
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_FALSE(objects[static_cast<size_t>(i)]->activeSelf());
        EXPECT_EQ(objects[static_cast<size_t>(i)]->parent(), pool->Root());
    }
    EXPECT_EQ(pool->Root()->name, "spark");
    EXPECT_EQ(pool->Root()->parent(), s.ctrl.m_root);
}

TEST(SceneObjectPool, HandsOutTheOldestFirstAndActivatesIt)
{
    PoolScene s;
    SceneObjectPool* pool = s.ctrl.GetPool("spark");
    EXPECT_EQ(pool->Get(), nullptr) << "a pool never makes objects";
    const auto objects = s.Make(2);
    pool->Recycle(objects[0]);
    pool->Recycle(objects[1]);
    // The repeat must neither add an entry nor move objects[0] to the back: the Get calls below
    // still return 0, then 1, then null.
    pool->Recycle(objects[0]);
    EXPECT_EQ(pool->HeldCount(), 2) << "an object held already is not held twice";
    EXPECT_EQ(pool->Get(), objects[0]);
    EXPECT_TRUE(objects[0]->activeSelf());
    EXPECT_EQ(pool->Get(), objects[1]);
    EXPECT_EQ(pool->Get(), nullptr);
}

TEST(SceneObjectPool, GetSkipsObjectsDestroyedWhileHeld)
{
    PoolScene s;
    SceneObjectPool* pool = s.ctrl.GetPool("spark");
    const auto objects = s.Make(3);
    for (engine::GameObject* o : objects)
        pool->Recycle(o);
    // The survivor is recognised by its id, noted while all three objects still exist.
    const uint64_t lastId = objects[2]->id();
    s.world.Destroy(objects[0]);
    s.world.Destroy(objects[1]);
    s.EndFrame(); // freed now
    // One Get passes over both dead entries and returns the third object. The null from the next
    // call shows that the dead entries were used up, not left queued.
    engine::GameObject* got = pool->Get();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->id(), lastId);
    EXPECT_EQ(pool->Get(), nullptr);

    // The container itself destroyed (a scene change): the next recycle makes a new one.
    pool->Recycle(got);
    // The object in got was recycled before fresh and would be handed out first. That the last Get
    // returns fresh shows that got no longer counts once its container is gone.
    s.world.Destroy(pool->Root());
    s.EndFrame();
    engine::GameObject* fresh = s.world.CreateGameObject("fresh");
    pool->Recycle(fresh);
    EXPECT_EQ(fresh->parent(), pool->Root());
    EXPECT_FALSE(pool->Root()->destroyed());
    EXPECT_EQ(pool->Get(), fresh);
}

TEST(SceneObjectPool, ReleaseDestroysWhatItHoldsAndItsContainer)
{
    PoolScene s;
    SceneObjectPool* pool = s.ctrl.GetPool("spark");
    const auto objects = s.Make(2);
    for (engine::GameObject* o : objects)
        pool->Recycle(o);
    // The container's address is copied first because Release sets m_root to null. No frame ends
    // before the checks, so the destroyed flags can still be read.
    engine::GameObject* root = pool->Root();
    pool->Release();
    EXPECT_TRUE(objects[0]->destroyed());
    EXPECT_TRUE(objects[1]->destroyed());
    EXPECT_TRUE(root->destroyed());
    EXPECT_EQ(pool->m_root, nullptr);
    EXPECT_EQ(pool->Get(), nullptr);
}

TEST(SceneObjectPoolCtrl, NamesItsPoolsAndReleasesThem)
{
    PoolScene s;
    EXPECT_EQ(s.ctrl.m_root->name, "Effect");
    EXPECT_EQ(s.ctrl.m_root->parent()->name, "PoolManager");
    EXPECT_EQ(s.ctrl.GetPool(""), nullptr);
    SceneObjectPool* a = s.ctrl.GetPool("a");
    EXPECT_EQ(s.ctrl.GetPool("a"), a);
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(a->Size(), 10);

    engine::GameObject* held = s.world.CreateGameObject("held");
    a->Recycle(held);
    s.ctrl.ReleasePool(a);
    EXPECT_TRUE(held->destroyed());
    EXPECT_EQ(s.ctrl.m_poolDic.count("a"), 1u) << "released by pointer, the entry stays";
    // The pool was already emptied through its pointer, so releasing by name has to cope with a
    // second release before it drops the entry.
    s.ctrl.ReleasePool(std::string("a"));
    EXPECT_EQ(s.ctrl.m_poolDic.count("a"), 0u) << "released by name, the entry goes";

    s.ctrl.GetPool("b");
    s.ctrl.GetPool("c");
    // Destroy clears m_root, so the pointer needed for the destroyed check is saved beforehand.
    engine::GameObject* root = s.ctrl.m_root;
    s.ctrl.Destroy();
    EXPECT_TRUE(s.ctrl.m_poolDic.empty());
    EXPECT_TRUE(root->destroyed());
    EXPECT_EQ(s.ctrl.m_root, nullptr);
}

TEST(PoolManager, InitMakesTheThreeGroupsUnderItsSceneObject)
{
    engine::World world;
    // The component sits on an object with a different name, so Init has to find the PoolManager
    // object in the scene instead of using its own.
    auto* manager = world.CreateGameObject("Managers")->AddComponent<PoolManager>();
    manager->Init();
    EXPECT_EQ(manager->ModelControler, nullptr) << "no scene object named PoolManager: nothing made";

    engine::GameObject* root = world.CreateGameObject("PoolManager");
    // The earlier call without the scene object must leave nothing behind that blocks this one.
    manager->Init();
    EXPECT_EQ(manager->m_root, root);
    std::vector<std::string> names;
    for (engine::GameObject* child : root->children())
        names.push_back(child->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Model", "Effect", "UI"}));
    SceneObjectPoolCtrl* effect = manager->EffectControler.get();
    // Comparing the controller's address and the child count shows that a repeated Init neither
    // replaces a group nor adds a fourth child.
    manager->Init();
    EXPECT_EQ(manager->EffectControler.get(), effect) << "made once";
    EXPECT_EQ(root->children().size(), 3u);

    manager->Release();
    EXPECT_EQ(manager->ModelControler, nullptr);
    EXPECT_EQ(manager->EffectControler, nullptr);
    EXPECT_EQ(manager->UIControler, nullptr);
    for (engine::GameObject* child : root->children())
        EXPECT_TRUE(child->destroyed());
}
