// The save's commit in the frame: one transaction at the very end of a frame in which something changed, holding
// what every phase of that frame wrote, objects destroyed in it included; nothing in a frame that changed nothing.
#include "engine/prefs/PrefsCommitSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Writes a key in each phase of its one frame: it destroys its object in LateUpdate, and writes once more in
// OnDestroy at the end of that frame.
class PhaseWriter : public engine::Component
{
public:
    TESSAR_CLONEABLE(PhaseWriter)
    engine::PrefsStore* store = nullptr;

    void Update() override { store->SetInt("update", 1); }
    void LateUpdate() override
    {
        store->SetInt("lateUpdate", 1);
        world().Destroy(gameObject());
    }
    void OnDestroy() override { store->SetInt("onDestroy", 1); }
};

// Another end-of-frame system that writes; the commit must still come after it.
class EndFrameWriter : public engine::System
{
public:
    explicit EndFrameWriter(engine::PrefsStore& store) : m_store(store) {}
    int Order() const override { return 500; }
    void EndFrame() override
    {
        if (write)
            m_store.SetInt("endFrame", 1);
        write = false;
    }
    bool write = true;

private:
    engine::PrefsStore& m_store;
};

TEST(PrefsCommitSystem, CommitsEachChangingFrameOnceAfterEverythingElseInIt)
{
    engine::MemoryPrefsStore store;
    engine::World world;
    engine::PrefsCommitSystem commit(store);
    EndFrameWriter writer(store);
    world.AddSystem(&commit); // added first, still last in the frame
    world.AddSystem(&writer);
    world.CreateGameObject("writer")->AddComponent<PhaseWriter>()->store = &store;

    world.Frame(1.0 / 60.0);
    EXPECT_FALSE(store.Dirty()) << "a change of this frame is left for the next one";
    EXPECT_EQ(store.CommitCount(), 1);
    for (const char* key : {"update", "lateUpdate", "onDestroy", "endFrame"})
        EXPECT_TRUE(store.HasKey(key)) << key;

    world.Frame(1.0 / 60.0);
    EXPECT_EQ(store.CommitCount(), 1) << "a frame without changes writes nothing";

    store.SetInt("betweenFrames", 2);
    world.Frame(1.0 / 60.0);
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(store.CommitCount(), 2);

    world.RemoveSystem(&writer);
    world.RemoveSystem(&commit);
}

} // namespace
