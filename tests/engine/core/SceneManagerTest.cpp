#include "engine/core/SceneManager.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{

// Asks for a scene from its Update, as a logo's timer or a button does during a frame, and notes every callback.
class Loader : public Component
{
public:
    TESSAR_CLONEABLE(Loader)
    Loader(std::vector<std::string>* log, std::string next) : m_log(log), m_next(std::move(next)) {}
    void Update() override
    {
        if (m_asked)
            return;
        m_asked = true;
        m_log->push_back(SceneManager::Current()->LoadScene(m_next) ? "asked" : "refused");
    }
    void LateUpdate() override { m_log->push_back("late"); }
    void OnDestroy() override { m_log->push_back("destroyed"); }

private:
    std::vector<std::string>* m_log;
    std::string m_next;
    bool m_asked = false;
};

struct TwoScenes
{
    // Before the world: the world's objects write to it as they go.
    std::vector<std::string> log;
    int builtA = 0, builtB = 0;
    World world;
    SceneManager scenes{world};

    TwoScenes()
    {
        scenes.Register("A", [this](World& w) {
            ++builtA;
            w.CreateGameObject("a-object");
            w.CreateGameObject("a-child", w.CreateGameObject("a-parent"));
            GameObject* kept = w.CreateGameObject("kept");
            kept->dontDestroyOnLoad = true;
        });
        scenes.Register("B", [this](World& w) {
            ++builtB;
            // What B sees of the scene before it: the kept object only.
            log.push_back(std::string("B sees a-object: ") + (w.Find("a-object") ? "yes" : "no"));
            log.push_back(std::string("B sees kept: ") + (w.Find("kept") ? "yes" : "no"));
            w.CreateGameObject("b-object");
        });
    }
};

} // namespace

TEST(SceneManager, ALoadAskedDuringAFrameRunsAtItsEndAndKeepsOnlyTheObjectsMarkedToStay)
{
    TwoScenes t;
    ASSERT_TRUE(t.scenes.LoadSceneNow("A", false));
    EXPECT_EQ(t.scenes.activeScene(), "A");
    const uint64_t aId = t.world.Find("a-object")->id();
    const uint64_t childId = t.world.Find("a-parent/a-child")->id();
    const uint64_t keptId = t.world.Find("kept")->id();
    t.world.Find("a-object")->AddComponent<Loader>(&t.log, "B");

    t.world.Frame(0.02);
    // The frame ran to its end on the old scene (LateUpdate after the ask); the old scene went, then B was built.
    EXPECT_EQ(t.log,
              (std::vector<std::string>{"asked", "late", "destroyed", "B sees a-object: no", "B sees kept: yes"}));
    EXPECT_EQ(t.builtB, 1);
    EXPECT_EQ(t.scenes.activeScene(), "B");
    EXPECT_EQ(t.scenes.pendingScene(), "");
    EXPECT_EQ(t.world.Find("a-object"), nullptr);
    EXPECT_EQ(t.world.Find("a-child"), nullptr);
    EXPECT_NE(t.world.Find("b-object"), nullptr);
    // The old scene's objects are freed, not only hidden; the kept one lives on.
    EXPECT_FALSE(t.world.IsAlive(aId));
    EXPECT_FALSE(t.world.IsAlive(childId));
    EXPECT_TRUE(t.world.IsAlive(keptId));
    // B is not built again by the next frame.
    t.world.Frame(0.02);
    EXPECT_EQ(t.builtB, 1);
    EXPECT_EQ(t.builtA, 1);
}

TEST(SceneManager, UnknownNamesAreRefusedAndChangeNothing)
{
    TwoScenes t;
    ASSERT_TRUE(t.scenes.LoadSceneNow("A", false));
    EXPECT_FALSE(t.scenes.Has("C"));
    EXPECT_FALSE(t.scenes.LoadScene("C"));
    EXPECT_FALSE(t.scenes.LoadSceneNow("C"));
    EXPECT_EQ(t.scenes.pendingScene(), "");
    t.world.Find("a-object")->AddComponent<Loader>(&t.log, "C");
    t.world.Frame(0.02);
    EXPECT_EQ(t.log.front(), "refused");
    EXPECT_EQ(t.scenes.activeScene(), "A");
    EXPECT_NE(t.world.Find("a-object"), nullptr);
}

TEST(SceneManager, TheLastAskOfAFrameWinsAndALaterBuilderReplacesAnEarlierOne)
{
    TwoScenes t;
    int replaced = 0;
    t.scenes.Register("B", [&replaced](World& w) {
        ++replaced;
        w.CreateGameObject("b2-object");
    });
    ASSERT_TRUE(t.scenes.LoadSceneNow("A", false));
    ASSERT_TRUE(t.scenes.LoadScene("A"));
    ASSERT_TRUE(t.scenes.LoadScene("B"));
    EXPECT_EQ(t.scenes.pendingScene(), "B");
    t.world.Frame(0.02);
    EXPECT_EQ(t.builtA, 1);
    EXPECT_EQ(t.builtB, 0);
    EXPECT_EQ(replaced, 1);
    EXPECT_NE(t.world.Find("b2-object"), nullptr);
}

TEST(SceneManager, ANowLoadUnloadsUnlessToldNotToAndAReloadBuildsAFreshScene)
{
    TwoScenes t;
    ASSERT_TRUE(t.scenes.LoadSceneNow("A", false));
    GameObject* first = t.world.Find("a-object");
    ASSERT_TRUE(t.scenes.LoadSceneNow("A"));
    t.world.Frame(0.02);
    EXPECT_EQ(t.builtA, 2);
    // One a-object (the new one) and still one kept object that survived; the reload made a second "kept".
    GameObject* second = t.world.Find("a-object");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    int kept = 0;
    for (GameObject* root : t.world.roots())
        kept += root->name == "kept";
    EXPECT_EQ(kept, 2);
}

TEST(SceneManager, CurrentIsTheLatestLiveOne)
{
    World world;
    EXPECT_EQ(SceneManager::Current(), nullptr);
    {
        SceneManager outer(world);
        EXPECT_EQ(SceneManager::Current(), &outer);
        {
            SceneManager inner(world);
            EXPECT_EQ(SceneManager::Current(), &inner);
        }
        EXPECT_EQ(SceneManager::Current(), &outer);
    }
    EXPECT_EQ(SceneManager::Current(), nullptr);
}
