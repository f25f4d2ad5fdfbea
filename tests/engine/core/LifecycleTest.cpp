/*
 * Checks when a world calls its components' callbacks, and how objects are cloned, found and
 * placed. Most lifecycle tests attach a component that logs its callbacks, change the active or
 * enabled state, run frames and compare the log in order. State changes take effect inside the
 * call that makes them, while Start, the updates and OnDestroy wait for a frame. Other tests cover
 * path lookup, which may skip levels of the hierarchy, and the conversion between local and world
 * positions.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace engine;

namespace
{
// Writes every callback it gets into a shared log as "<name>.<Callback>".
class Recorder : public Component
{
public:
    TESSAR_CLONEABLE(Recorder)
    Recorder(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Not owned. Several recorders may share one log, which is how the order between objects is
    // checked.
    std::vector<std::string>* m_log;
    std::string m_name;

private:
    void Note(const char* what) { m_log->push_back(m_name + "." + what); }
};
} // namespace

TEST(Lifecycle, AwakeEnableStartUpdateInFrameOrder)
{
    std::vector<std::string> log; // outlives the world: OnDestroy writes to it
    World w;
    GameObject* o = w.CreateGameObject("a");
    o->AddComponent<Recorder>(&log, "a");
    // Awake and OnEnable have already run when AddComponent returns, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    w.Frame(0.01f);
    w.Frame(0.01f);
    // Start comes once, just ahead of the first Update; the second frame adds only Update and
    // LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                             "a.LateUpdate"}));
    log.clear();
    w.Destroy(o);
    // Destroy disables at once but leaves OnDestroy to the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable"}));
    w.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectWaitsForAwakeUntilFirstActivation)
{
    std::vector<std::string> log; // outlives the world: OnDestroy writes to it
    World w;
    GameObject* parent = w.CreateGameObject("p");
    // Switched off before the child exists, so the child is never active in the hierarchy while
    // its component is added.
    parent->SetActive(false);
    GameObject* child = w.CreateGameObject("c", parent);
    child->AddComponent<Recorder>(&log, "c");
    w.Frame(0.01f);
    EXPECT_TRUE(log.empty());
    // The child's own flag stays true; only the parent holds it back. That is why activating the
    // parent alone is enough to wake it.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake is not repeated on the second activation, only the OnDisable and OnEnable pair is
    // added.
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
    w.Frame(0.01f);
    // Enabled twice before its first frame, yet it must start only once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.Start"), 1);
}

TEST(Lifecycle, ActiveInHierarchyFollowsEveryAncestor)
{
    World w;
    GameObject* a = w.CreateGameObject("a");
    GameObject* b = w.CreateGameObject("b", a);
    GameObject* c = w.CreateGameObject("c", b);
    struct Case
    {
        bool a, b, c, expectC;
    };
    // One row with everything on, then one for each level switched off. Every row sets all three
    // flags, so no row depends on the one before.
    for (Case k : {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, true, false},
                   Case{true, true, false, false}})
    {
        a->SetActive(k.a);
        b->SetActive(k.b);
        c->SetActive(k.c);
        EXPECT_EQ(c->activeInHierarchy(), k.expectC) << k.a << k.b << k.c;
    }
}

TEST(Lifecycle, DisabledComponentIsAwakenedButNotEnabledOrUpdated)
{
    std::vector<std::string> log; // outlives the world: OnDestroy writes to it
    World w;
    GameObject* o = w.CreateGameObject("o");
    // With the object inactive, the component can be disabled before its Awake is due.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(&log, "r");
    r->SetEnabled(false);
    o->SetActive(true);
    w.Frame(0.01f);
    // Awake depends on the object being active, not on the component being enabled; the other
    // callbacks need both.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake"}));
    r->SetEnabled(true);
    w.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, SceneLoadDefersAwakeUntilEveryObjectExists)
{
    std::vector<std::string> log; // outlives the world: OnDestroy writes to it
    World w;
    w.BeginLoad();
    w.CreateGameObject("a")->AddComponent<Recorder>(&log, "a");
    w.CreateGameObject("b")->AddComponent<Recorder>(&log, "b");
    EXPECT_TRUE(log.empty());
    w.EndLoad();
    // All Awakes come before the first OnEnable, where objects made outside a load get both in
    // turn. An Awake can therefore look up any object of the scene.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

TEST(Lifecycle, InstantiateCopiesTheHierarchyAndRemapsInnerReferences)
{
    // Holds one reference into the cloned tree and one out of it, the two cases remapping must
    // tell apart.
    struct Holder : Component
    {
        TESSAR_CLONEABLE(Holder)
        GameObject* child = nullptr;
        GameObject* outside = nullptr;
        int value = 0;
        // Remap turns a pointer to an object inside the template into its copy and leaves other
        // pointers as they are. Without this the copy's child would still be the template's label.
        void RemapReferences(const CloneMap& m) override
        {
            child = m.Remap(child);
            outside = m.Remap(outside);
        }
    };
    World w;
    GameObject* other = w.CreateGameObject("other");
    GameObject* tmpl = w.CreateGameObject("Brick");
    tmpl->tag = "Brick";
    tmpl->layer = 3;
    GameObject* label = w.CreateGameObject("label", tmpl);
    label->transform().SetLocalPosition({0.f, 1.f, 0.f});
    auto* h = tmpl->AddComponent<Holder>();
    h->child = label;
    h->outside = other;
    h->value = 7;
    // Switched off only after it is filled, so the template is complete when it is cloned.
    tmpl->SetActive(false);

    GameObject* root = w.CreateGameObject("root");
    // Moved away from the origin to show that the copy keeps its local position under the new
    // parent: 10 from root plus the label's own (0, 1) gives (10, 1).
    root->transform().SetPosition({10.f, 0.f, 0.f});
    GameObject* copy = w.Instantiate(tmpl, root);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf()) << "a copy of an inactive template is inactive";
    copy->SetActive(true);
    auto* hc = copy->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_NE(hc, h);
    EXPECT_EQ(hc->value, 7);
    EXPECT_EQ(hc->child, copy->Find("label"));
    EXPECT_NE(hc->child, label);
    EXPECT_EQ(hc->outside, other);
    EXPECT_EQ(copy->tag, "Brick");
    EXPECT_EQ(copy->layer, 3);
    EXPECT_EQ(copy->parent(), root);
    EXPECT_FLOAT_EQ(hc->child->transform().position().x, 10.f);
    EXPECT_FLOAT_EQ(hc->child->transform().position().y, 1.f);
}

TEST(Lifecycle, FindByTypeAndPathSkipInactiveAndDestroyed)
{
    struct Marker : Component
    {
    };
    World w;
    GameObject* canvas = w.CreateGameObject("Canvas");
    GameObject* panel = w.CreateGameObject("MainPanel", canvas);
    GameObject* btn = w.CreateGameObject("upgradesBtn", panel);
    auto* m = btn->AddComponent<Marker>();
    // A path need not begin at a root object: leaving out Canvas finds the same button.
    EXPECT_EQ(w.Find("MainPanel/upgradesBtn"), btn);
    EXPECT_EQ(w.Find("Canvas/MainPanel/upgradesBtn"), btn);
    EXPECT_EQ(w.FindObjectOfType<Marker>(), m);
    panel->SetActive(false);
    // Find sees only objects active in the hierarchy, so an inactive ancestor hides the button;
    // FindAny ignores the active state.
    EXPECT_EQ(w.Find("MainPanel/upgradesBtn"), nullptr);
    EXPECT_EQ(w.FindAny("MainPanel/upgradesBtn"), btn);
    EXPECT_EQ(w.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(w.FindObjectOfType<Marker>(true), m);
    panel->SetActive(true);
    w.Destroy(btn);
    // A destroyed object is left out of the type search at once, although it is not removed until
    // the frame below. The pointers btn and m must not be used after that frame.
    EXPECT_EQ(w.FindObjectOfType<Marker>(), nullptr);
    w.Frame(0.01f);
    EXPECT_EQ(w.FindAny("MainPanel/upgradesBtn"), nullptr);
}

TEST(World, APathSkipsTheContainersBetweenItsNamesNearestFirst)
{
    World w;
    GameObject* panel = w.CreateGameObject("PrestigePanel");
    GameObject* root = w.CreateGameObject("root", panel);
    GameObject* box = w.CreateGameObject("box", root);
    GameObject* deepOk = w.CreateGameObject("okBtn", box);
    GameObject* items = w.CreateGameObject("items", box);
    GameObject* row = w.CreateGameObject("row[1]", items);
    // The button sits one level below the row, so the path "row[1]/btn" has to skip "inner" as
    // well.
    GameObject* rowBtn = w.CreateGameObject("btn", w.CreateGameObject("inner", row));
    EXPECT_EQ(w.Find("PrestigePanel/okBtn"), deepOk);
    EXPECT_EQ(w.Find("PrestigePanel/row[1]/btn"), rowBtn);
    // A direct child wins over a deeper object of the same name.
    GameObject* nearOk = w.CreateGameObject("okBtn", panel);
    EXPECT_EQ(w.Find("PrestigePanel/okBtn"), nearOk);
    // Naming the container still reaches the deeper button that the nearer one now hides.
    EXPECT_EQ(w.Find("PrestigePanel/box/okBtn"), deepOk);
    // A nearer match that cannot finish the path gives way to a deeper one that can.
    GameObject* decoy = w.CreateGameObject("row[1]", root);
    (void)decoy;
    // The decoy under root is nearer than the row under items but has no btn below it, so the
    // search has to go back and try the next match.
    EXPECT_EQ(w.Find("PrestigePanel/row[1]/btn"), rowBtn);
    EXPECT_EQ(w.Find("PrestigePanel/nothing"), nullptr);
    // box lies on the way to the row without being named in the path, and its inactive state still
    // counts.
    box->SetActive(false);
    EXPECT_EQ(w.Find("PrestigePanel/row[1]/btn"), nullptr);
    EXPECT_EQ(w.FindAny("PrestigePanel/row[1]/btn"), rowBtn);
}

TEST(Transform, WorldPositionGoesThroughParentsScaleAndRotation)
{
    World w;
    GameObject* p = w.CreateGameObject("p");
    GameObject* c = w.CreateGameObject("c", p);
    p->transform().SetLocalPosition({1.f, 2.f, 0.f});
    p->transform().SetLocalScale({2.f, 2.f, 1.f});
    p->transform().SetLocalRotation(90.f);
    c->transform().SetLocalPosition({1.f, 0.f, 0.f});
    // The parent's scale applies first, then its rotation, then its position: (1, 0) becomes (2,
    // 0), turns by 90 degrees to (0, 2) and moves to (1, 4).
    Vector3 wp = c->transform().position();
    EXPECT_NEAR(wp.x, 1.f, 1e-5f);
    EXPECT_NEAR(wp.y, 4.f, 1e-5f);
    // The opposite direction: a world position is stored as the local one that gives it under the
    // same parent.
    c->transform().SetPosition({5.f, 2.f, 0.f});
    EXPECT_NEAR(c->transform().position().x, 5.f, 1e-5f);
    EXPECT_NEAR(c->transform().position().y, 2.f, 1e-5f);
    // With true the world position is kept, so without a parent the local x becomes the world x,
    // 5.
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().localPosition().x, 5.f, 1e-5f);
}

TEST(Lifecycle, ComponentsMadeOrEnabledLaterStartOnceThenUpdateEveryFrame)
{
    // Overrides LateUpdate alone, so it would be missed if late updates were tied to having an
    // Update.
    struct OnlyLate : Component
    {
        int late = 0;
        void LateUpdate() override { ++late; }
    };
    struct Plain : Component
    {
    };
    // Adds a component while the world is in the middle of its Update pass. The flag limits it to
    // one.
    struct Spawner : Component
    {
        std::vector<std::string>* log = nullptr;
        bool spawned = false;
        void Update() override
        {
            if (!spawned)
            {
                spawned = true;
                gameObject()->AddComponent<Recorder>(log, "spawned");
            }
        }
    };
    std::vector<std::string> log; // outlives the world: OnDestroy writes to it
    World w;
    GameObject* o = w.CreateGameObject("o");
    o->AddComponent<Plain>();
    auto* late = o->AddComponent<OnlyLate>();
    auto* spawner = o->AddComponent<Spawner>();
    spawner->log = &log;
    auto* waiting = o->AddComponent<Recorder>(&log, "waiting");
    waiting->SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        w.Frame(0.01);
    EXPECT_EQ(late->late, 3) << "a LateUpdate-only component keeps its LateUpdate";
    // Made during the first frame's Update: Start at the next frame, then Update and LateUpdate every frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "spawned.Start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "spawned.Update"), 2);
    // A disabled component does not start, however many frames pass.
    EXPECT_EQ(std::count(log.begin(), log.end(), "waiting.Start"), 0);
    // On, off and on again before the next frame: the component must not be queued twice, or Start
    // or Update would run too often.
    waiting->SetEnabled(true);
    waiting->SetEnabled(false);
    waiting->SetEnabled(true);
    w.Frame(0.01);
    w.Frame(0.01);
    EXPECT_EQ(std::count(log.begin(), log.end(), "waiting.Start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "waiting.Update"), 2);
    // Three frames before and two after, unaffected by the components added or enabled in between.
    EXPECT_EQ(late->late, 5);
}
