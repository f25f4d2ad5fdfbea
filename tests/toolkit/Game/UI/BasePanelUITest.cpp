/*
 * Checks the life of a BasePanelUI: its one-time set-up, showing and hiding with a callback,
 * closing, sibling order and the growing pop-up look. PanelScene builds a panel whose visible part
 * is a separate root object below it, so hiding switches off the root while the component stays
 * active. The scene's first frame runs the set-up, after which the close button works through
 * Press.
 */
#include "toolkit/Game/UI/BasePanelUI.h"

#include "UITestCanvas.h"

#include <gtest/gtest.h>

namespace
{

// Counts the set-up calls and passes each on to the base class, which does the actual wiring of
// the buttons.
class TestPanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(TestPanel)
    int initCalls = 0;
    int btnEventCalls = 0;
    void Init() override
    {
        ++initCalls;
        BasePanelUI::Init();
    }
    void BtnEvent() override
    {
        ++btnEventCalls;
        BasePanelUI::BtnEvent();
    }
};

struct PanelScene : UITestCanvas
{
    TestPanel* panel = nullptr;
    engine::GameObject* root = nullptr;

    PanelScene()
    {
        engine::GameObject* o = Rect("panel", canvas);
        panel = o->AddComponent<TestPanel>();
        root = Rect("root", o);
        panel->rootRect = root->GetComponent<engine::RectTransform>();
        panel->closeBtn = AddButton("closeBtn", root);
        // The root is hidden and the fields above are filled before the first frame, because that
        // frame runs Init, which wires closeBtn. The panel object itself stays active so that it
        // can start.
        root->SetActive(false);
        world->Frame(0.02);
    }
};

TEST(BasePanelUI, StartRunsInitWhichWiresTheButtonsOnce)
{
    PanelScene s;
    EXPECT_EQ(s.panel->initCalls, 1);
    EXPECT_EQ(s.panel->btnEventCalls, 1);
    // A second listener would make one press hide the panel and run its callback twice.
    EXPECT_EQ(s.panel->closeBtn->onClick.listenerCount(), 1u);
    s.world->Frame(0.02);
    EXPECT_EQ(s.panel->initCalls, 1);
}

TEST(BasePanelUI, ShowActivatesTheRootOnlyAndHideRunsTheCallbackEveryTime)
{
    PanelScene s;
    EXPECT_FALSE(s.panel->IsShow());
    int hides = 0;
    s.panel->Show([&] { ++hides; });
    EXPECT_TRUE(s.panel->IsShow());
    EXPECT_TRUE(s.panel->gameObject()->activeSelf());

    ASSERT_TRUE(s.panel->closeBtn->Press());
    EXPECT_FALSE(s.panel->IsShow());
    EXPECT_EQ(hides, 1);
    // A later plain Show keeps the stored callback: the next close runs it again.
    s.panel->Show();
    ASSERT_TRUE(s.panel->closeBtn->Press());
    EXPECT_EQ(hides, 2);
    // An empty callback clears it.
    s.panel->Show(nullptr);
    s.panel->Hide();
    EXPECT_EQ(hides, 2);
    // The panel component stays active while hidden.
    EXPECT_TRUE(s.panel->isActiveAndEnabled());
}

TEST(BasePanelUI, IsShowReadsTheRootsOwnFlag)
{
    PanelScene s;
    s.panel->Show();
    // Switching off the parent leaves the root's own flag on, so IsShow still answers true
    // although nothing is visible.
    s.panel->gameObject()->SetActive(false);
    EXPECT_TRUE(s.panel->IsShow());
}

TEST(BasePanelUI, OnCloseHidesAndDestroysThePanelObject)
{
    PanelScene s;
    s.panel->Show();
    // The id is taken first because the frame after OnClose frees the object, and its pointer must
    // not be used then.
    const uint64_t id = s.panel->gameObject()->id();
    s.panel->OnClose();
    s.world->Frame(0.02);
    EXPECT_FALSE(s.world->IsAlive(id));
}

TEST(BasePanelUI, SiblingOrderMovesThePanelsOwnRectangle)
{
    PanelScene s;
    // A second child is needed for the order to show: last is index 1, first is index 0.
    s.Rect("other", s.canvas);
    s.panel->SetAsLast();
    EXPECT_EQ(s.panel->gameObject()->GetSiblingIndex(), 1);
    s.panel->SetAsFirst();
    EXPECT_EQ(s.panel->gameObject()->GetSiblingIndex(), 0);
    EXPECT_EQ(s.panel->CurRectTransform(), s.panel->gameObject()->GetComponent<engine::RectTransform>());
}

TEST(BasePanelUI, PopUpLookGrowsTheRootToFullSize)
{
    PanelScene s;
    s.panel->showFromScale = 0.9f;
    s.panel->Show();
    // Show sets the starting scale at once, before a frame runs; half a second is then enough for
    // the root to reach full size.
    EXPECT_FLOAT_EQ(s.root->transform().localScale().x, 0.9f);
    s.world->Advance(0.5, 60.f);
    EXPECT_FLOAT_EQ(s.root->transform().localScale().x, 1.f);
}

} // namespace
