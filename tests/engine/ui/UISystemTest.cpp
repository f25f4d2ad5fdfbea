/*
 * Feeds queued pointer events through a UISystem attached to a headless world and checks which
 * objects react, and in what order. Events go from the world's input queue to the system when a
 * frame runs; the system finds the topmost graphic under the point and hands the event to the
 * nearest object that handles it. Touches that miss the UI go to worldPointerHandler instead.
 * Other tests skip the queue and press objects directly through the system or the Button. Handlers
 * report into counters or a shared log that the test compares with the expected sequence.
 */
#include "UITestScene.h"

#include "engine/core/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using uitest::UIScene;

namespace
{

// Logs every pointer event it gets as "<object>.<event>".
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    // The log is borrowed, not owned. Several objects can share one vector, which is what makes
    // the order of events between objects visible.
    explicit PointerLog(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { m_log->push_back(gameObject()->name + "." + what); }
    std::vector<std::string>* m_log;
};

// Only clicks, so downs bubble past it.
class ClickOnly : public Component, public IPointerClickHandler
{
public:
    explicit ClickOnly(int* clicks) : m_clicks(clicks) {}
    void OnPointerClick(PointerEventData&) override { ++*m_clicks; }

private:
    int* m_clicks;
};

// The world lives in the UIScene base, so it is built before ui and outlives it. The destructor
// must unregister the system while both still exist, or the world would keep a pointer to a
// destroyed member.
struct UIFixture : UIScene
{
    UISystem ui{w};
    std::vector<std::string> log;

    UIFixture() { w.AddSystem(&ui); }
    ~UIFixture() { w.RemoveSystem(&ui); }

    // Nothing is delivered until the next w.Frame, so a test can pack several phases into one
    // frame or spread a gesture over many.
    void Queue(PointerPhase phase, float x, float y, int id = 0) { w.input().QueuePointer({phase, {x, y}, id}); }
    // Down and Up share one frame, so a whole tap must work without a frame in between.
    void Tap(float x, float y)
    {
        Queue(PointerPhase::Down, x, y);
        Queue(PointerPhase::Up, x, y);
        w.Frame(0.016);
    }
    std::string HitName(float x, float y)
    {
        Graphic* g = ui.Raycast({x, y});
        return g ? g->gameObject()->name : "none";
    }
};

} // namespace

TEST(UISystem, HitTestingPicksTheTopmostActiveRaycastTarget)
{
    UIFixture f;
    // A later canvas with a higher sortingOrder, made first so scene order alone would put it below.
    GameObject* overlay = f.MakeCanvas("Overlay", 5);
    f.BoxAt("popup", 100, 100, 100, 100, overlay);

    GameObject* back = f.BoxAt("back", 0, 0, 1080, 1920);
    GameObject* left = f.BoxAt("left", 0, 500, 600, 400);
    GameObject* right = f.BoxAt("right", 400, 500, 600, 400);         // later sibling, overlaps left at x 400..600
    GameObject* child = f.BoxAt("child", 0, 0, 100, 100, right);      // at 400..500 × 500..600
    GameObject* clipped = f.BoxAt("clipped", 0, 300, 100, 200, left); // hangs out of left's top: 0..100 × 800..1000
    (void)back;

    struct Case
    {
        float x, y;
        const char* expected;
    };
    // The setups below add up: each check sees the changes made before the earlier ones, so their
    // order matters.
    auto check = [&](const char* setup, std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(f.HitName(c.x, c.y), c.expected) << setup << " at (" << c.x << ", " << c.y << ")";
    };
    // Positions are relative to the parent: child sits at (0, 0) in right, which starts at (400,
    // 500), so (450, 550) lands on child. At (500, 700) left and right overlap and the later
    // sibling wins.
    check("all shown", {{150, 150, "popup"},
                        {50, 50, "back"},
                        {200, 700, "left"},
                        {500, 700, "right"},
                        {450, 550, "child"},
                        {700, 700, "right"},
                        {50, 950, "clipped"},
                        {1079, 1919, "back"}});

    child->GetComponent<Image>()->raycastTarget = false;
    check("child not a target", {{450, 550, "right"}});

    // Hiding right takes its child along. (450, 550) then falls to left, which spans x 0..600,
    // while (700, 700) is beyond left and reaches back.
    right->SetActive(false);
    check("right inactive", {{450, 550, "left"}, {700, 700, "back"}});

    // Left covers y 500..900, so the mask keeps the part of "clipped" at 850 and cuts off the part
    // at 950, where the pointer now reaches back.
    left->AddComponent<RectMask2D>();
    check("left masks its children", {{50, 850, "clipped"}, {50, 950, "back"}});

    // The group's setting covers the object itself and its descendants: neither left nor "clipped"
    // stops the pointer.
    left->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    check("left's group lets pointers through", {{200, 700, "back"}, {50, 850, "back"}});

    // The root canvas has sortingOrder 0, so at -1 the popup lies beneath the full-screen back.
    overlay->GetComponent<Canvas>()->sortingOrder = -1;
    check("overlay sent below", {{150, 150, "back"}});

    // One step disables a whole canvas, the other a single graphic; both must drop out of hit
    // testing. Left cannot answer at these points because it starts at y 500.
    overlay->GetComponent<Canvas>()->SetEnabled(false);
    f.w.FindAny("back")->GetComponent<Image>()->SetEnabled(false);
    check("nothing left", {{150, 150, "none"}, {50, 50, "none"}});
    (void)clipped;
}

TEST(UISystem, ClickNeedsDownAndUpOnTheSameButton)
{
    UIFixture f;
    int aClicks = 0, bClicks = 0;
    GameObject* a = f.BoxAt("a", 100, 100, 200, 100);
    GameObject* b = f.BoxAt("b", 500, 100, 200, 100);
    a->AddComponent<Button>()->onClick.AddListener([&] { ++aClicks; });
    b->AddComponent<Button>()->onClick.AddListener([&] { ++bClicks; });

    f.Tap(150, 150);
    EXPECT_EQ(aClicks, 1);

    // Down on a, up on b: neither clicks.
    f.Queue(PointerPhase::Down, 150, 150);
    f.w.Frame(0.016);
    // The press has to be remembered across frames: the Down was handled in the previous one.
    f.Queue(PointerPhase::Move, 550, 150);
    f.Queue(PointerPhase::Up, 550, 150);
    f.w.Frame(0.016);
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 0);

    // Down on a, wander off and back, up on a: a click.
    f.Queue(PointerPhase::Down, 150, 150);
    // All four events run in a single frame and must be handled in order. Leaving the button does
    // not cancel the press, since only the object under the release counts.
    f.Queue(PointerPhase::Move, 900, 900);
    f.Queue(PointerPhase::Move, 160, 160);
    f.Queue(PointerPhase::Up, 160, 160);
    f.w.Frame(0.016);
    EXPECT_EQ(aClicks, 2);

    // Down on a, up on empty space: no click.
    f.Queue(PointerPhase::Down, 150, 150);
    // No Move comes first, so the Up's own position must be hit tested, not the last known hover.
    f.Queue(PointerPhase::Up, 900, 900);
    f.w.Frame(0.016);
    EXPECT_EQ(aClicks, 2);
    EXPECT_EQ(bClicks, 0);
}

TEST(UISystem, EventsBubbleToTheNearestHandlingParent)
{
    UIFixture f;
    int buttonClicks = 0, outerClicks = 0;
    GameObject* outer = f.BoxAt("outer", 0, 0, 1080, 1000);
    outer->AddComponent<ClickOnly>(&outerClicks);
    GameObject* button = f.BoxAt("button", 100, 100, 300, 120, outer);
    button->AddComponent<Button>()->onClick.AddListener([&] { ++buttonClicks; });
    // The label covers the button and handles nothing: its taps belong to the button.
    GameObject* label = f.Box("label", RectDef{}, button, false);
    // Stretching the label over the whole button puts it on top at each point of the button, so
    // the tap has to bubble up from it.
    label->GetComponent<RectTransform>()->Stretch();
    label->AddComponent<Text>("Buy");

    f.Tap(200, 150);
    // Confirms that the label really is the hit object. Without this the click count could pass
    // simply because the button was hit directly.
    EXPECT_EQ(f.HitName(200, 150), "label");
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(outerClicks, 0) << "only the nearest handler gets the click";

    // The button spans 100..400 × 100..220, so this point lies on outer alone and shows that
    // outer's handler does work.
    f.Tap(700, 500);
    EXPECT_EQ(outerClicks, 1);
    EXPECT_EQ(buttonClicks, 1);
}

TEST(UISystem, ButtonsThatCannotBeInteractedWithDoNotFire)
{
    UIFixture f;
    int clicks = 0;
    GameObject* panel = f.BoxAt("panel", 0, 0, 1080, 1000);
    GameObject* o = f.BoxAt("button", 100, 100, 200, 100, panel);
    auto* button = o->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });

    button->interactable = false;
    f.Tap(150, 150);
    // Press fires the button without any pointer, so it has to apply the same conditions as a tap;
    // it returns false when it refuses.
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->tint(), button->disabledColor);

    button->interactable = true;
    auto* group = panel->AddComponent<CanvasGroup>();
    group->interactable = false;
    f.Tap(150, 150);
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(clicks, 0) << "a non-interactable group above disables the button";

    // Each obstacle is lifted before the next is set up, so a refusal can come from one cause at a
    // time.
    group->interactable = true;
    o->SetActive(false);
    EXPECT_FALSE(button->Press()) << "inactive";
    o->SetActive(true);
    button->SetEnabled(false);
    f.Tap(150, 150);
    EXPECT_FALSE(button->Press()) << "disabled";
    EXPECT_EQ(clicks, 0);

    button->SetEnabled(true);
    EXPECT_TRUE(button->Press());
    f.Tap(150, 150);
    // One click from Press and one from the tap, none left over from the refused attempts.
    EXPECT_EQ(clicks, 2);
}

TEST(UISystem, TouchesThatMissTheUIGoToTheWorldWithTheirWorldPoint)
{
    UIFixture f;
    GameObject* camObj = f.w.CreateGameObject("Main Camera");
    camObj->transform().SetPosition({1.f, -2.f, -10.f});
    camObj->AddComponent<Camera>()->orthographicSize = 9.6f; // 0.01 world units per pixel on 1920 rows
    GameObject* bar = f.BoxAt("bar", 0, 0, 1080, 200);       // a plain image: handles nothing but blocks
    (void)bar;

    struct Got
    {
        PointerPhase phase;
        Vector2 world;
    };
    std::vector<Got> got;
    // Runs inside w.Frame with the event and the point already converted to world space. The
    // vector keeps both for checking afterwards.
    f.ui.worldPointerHandler = [&](const PointerEvent& e, Vector2 wp) { got.push_back({e.phase, wp}); };

    // Relative to the screen centre (540, 960) this is 100 right and 200 up, or 1 and 2 world
    // units at 0.01 per pixel, added to the camera's (1, -2).
    f.Queue(PointerPhase::Down, 640, 1160);
    f.w.Frame(0.016);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].phase, PointerPhase::Down);
    EXPECT_NEAR(got[0].world.x, 1.f + 1.f, 1e-4f);
    EXPECT_NEAR(got[0].world.y, -2.f + 2.f, 1e-4f);
    EXPECT_FALSE(f.ui.IsPointerOverUI(0));

    // The gesture stays with the world, even when it slides over the bar.
    f.Queue(PointerPhase::Move, 540, 100);
    // Row 100 is 860 pixels below the centre, so the world y is the camera's -2 minus 8.6. The bar
    // covers rows 0..200 but does not take over a gesture that began in the world.
    f.Queue(PointerPhase::Up, 540, 100);
    f.w.Frame(0.016);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].phase, PointerPhase::Move);
    EXPECT_EQ(got[2].phase, PointerPhase::Up);
    EXPECT_NEAR(got[2].world.y, -2.f - 8.6f, 1e-4f);

    // A touch on the bar stays in the UI.
    f.Tap(540, 100);
    EXPECT_EQ(got.size(), 3u);

    // Without a camera the world gets the screen point.
    f.w.Destroy(camObj);
    // Gives the destruction a frame to take effect before the tap looks for a camera.
    f.w.Frame(0.016);
    f.Tap(300, 1500);
    // A tap adds a Down and an Up, 3 + 2 = 5, so got[3] is the Down. The ASSERT guards the
    // indexing below it.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[3].world, Vector2(300.f, 1500.f));
}

TEST(UISystem, EnterAndExitFollowThePointer)
{
    UIFixture f;
    GameObject* a = f.BoxAt("a", 0, 0, 500, 500);
    GameObject* b = f.BoxAt("b", 600, 0, 400, 500);
    GameObject* inner = f.BoxAt("inner", 100, 100, 100, 100, a);
    for (GameObject* o : {a, b, inner})
        o->AddComponent<PointerLog>(&f.log);

    f.Queue(PointerPhase::Down, 150, 150); // on inner, inside a
    f.Queue(PointerPhase::Move, 300, 300); // still in a, off inner
    f.Queue(PointerPhase::Move, 700, 300); // onto b
    f.Queue(PointerPhase::Up, 700, 300);
    f.w.Frame(0.016);
    // Entering and leaving run from the innermost object outwards. Moving from inner to a sends a
    // no second enter, because the pointer was inside it all along. The Up goes to inner, which
    // took the Down, but no click follows as the release is over b.
    EXPECT_EQ(f.log, (std::vector<std::string>{"inner.enter", "a.enter", "inner.down", "inner.exit", "a.exit",
                                               "b.enter", "inner.up", "b.exit"}));

    // Press-and-hold left by the finger and then released: one exit on leaving, the up on release.
    f.log.clear();
    f.Queue(PointerPhase::Down, 700, 300);
    f.Queue(PointerPhase::Move, 700, 900);
    f.Queue(PointerPhase::Up, 700, 900);
    f.w.Frame(0.016);
    // b.enter appears again because the earlier release ended the hover. Once b.exit has been sent
    // on leaving, the release must not send another.
    EXPECT_EQ(f.log, (std::vector<std::string>{"b.enter", "b.down", "b.exit", "b.up"}));

    // A plain tap: enter, down, up, click, exit.
    f.log.clear();
    f.Tap(700, 300);
    EXPECT_EQ(f.log, (std::vector<std::string>{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));
}

TEST(UISystem, MouseHoverWithoutPressWhenReleaseDoesNotEndHover)
{
    UIFixture f;
    // With this off the pointer keeps hovering after a release, as a mouse does, so a.exit waits
    // for the Move away. The first Move enters without any button pressed.
    f.ui.releaseEndsHover = false;
    GameObject* a = f.BoxAt("a", 0, 0, 500, 500);
    a->AddComponent<PointerLog>(&f.log);
    f.Queue(PointerPhase::Move, 100, 100);
    f.Queue(PointerPhase::Down, 100, 100);
    f.Queue(PointerPhase::Up, 100, 100);
    f.Queue(PointerPhase::Move, 800, 800);
    f.w.Frame(0.016);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a.enter", "a.down", "a.up", "a.click", "a.exit"}));
}

TEST(UISystem, ButtonTintFollowsPressAndHover)
{
    UIFixture f;
    GameObject* o = f.BoxAt("button", 100, 100, 200, 100);
    auto* button = o->AddComponent<Button>();
    auto* image = o->GetComponent<Image>();
    image->color = {1.f, 0.5f, 0.f, 1.f};
    // Before any press the button's tint leaves the image colour unchanged, which makes the tinted
    // values below easy to compare.
    EXPECT_EQ(image->EffectiveColor(), image->color);
    // The Up is held back so that the pressed state can be inspected between frames.
    f.Queue(PointerPhase::Down, 150, 150);
    f.w.Frame(0.016);
    EXPECT_TRUE(button->isPointerDown());
    EXPECT_EQ(button->tint(), button->pressedColor);
    // The tint multiplies channel by channel. Green starts at 0.5, so both factors show in the
    // result.
    EXPECT_FLOAT_EQ(image->EffectiveColor().g, 0.5f * button->pressedColor.g);
    f.Queue(PointerPhase::Move, 900, 900);
    f.w.Frame(0.016);
    EXPECT_EQ(button->tint(), button->normalColor) << "pressed but the finger is elsewhere";
    f.Queue(PointerPhase::Up, 900, 900);
    f.w.Frame(0.016);
    EXPECT_FALSE(button->isPointerDown());

    o->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The image's alpha of 1 times the group's 0.5. A group counts for graphics on its own object
    // too, not just for children.
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.5f);
}

TEST(UISystem, ScriptPointerPressesObjectsByPathThroughTheSamePath)
{
    UIFixture f;
    GameObject* panel = f.BoxAt("MainPanel", 0, 0, 1080, 1920);
    GameObject* btn = f.BoxAt("upgradesBtn", 100, 100, 200, 100, panel);
    int clicks = 0;
    btn->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    btn->AddComponent<PointerLog>(&f.log);
    // Something covers the button: a real tap would hit the cover, the driver's press still reaches the button.
    f.BoxAt("cover", 0, 0, 1080, 1920);

    GameObject* target = f.w.Find("MainPanel/upgradesBtn");
    ASSERT_EQ(target, btn);
    // The handlers have run when ClickOn returns; no frame is needed, unlike with queued events.
    f.ui.ClickOn(target);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"upgradesBtn.enter", "upgradesBtn.down", "upgradesBtn.up",
                                               "upgradesBtn.click", "upgradesBtn.exit"}));

    // Press and hold, released elsewhere: no click.
    f.ui.PointerDownOn(target);
    // The panel is the button's parent, so this also shows that releasing on an ancestor of the
    // pressed object is not a click.
    f.ui.PointerUpOn(panel);
    EXPECT_EQ(clicks, 1);

    // Lower-left corner plus half the size: 100 + 200 / 2 = 200 and 100 + 100 / 2 = 150, at canvas
    // scale 1.
    EXPECT_EQ(UISystem::ScreenCenterOf(target), Vector2(200.f, 150.f));
}

TEST(UISystem, HandlersMayCloseTheirPanelMidGesture)
{
    UIFixture f;
    GameObject* panel = f.BoxAt("panel", 0, 0, 1080, 1000);
    GameObject* close = f.BoxAt("close", 100, 100, 200, 100, panel);
    int clicks = 0;
    close->AddComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
        // Destroys the ancestor of the button whose click is being delivered, while the system
        // still has the rest of the gesture to finish.
        f.w.Destroy(panel);
    });
    GameObject* other = f.BoxAt("other", 100, 1200, 200, 100);
    other->AddComponent<PointerLog>(&f.log);

    f.Tap(150, 150);
    f.w.Frame(0.016); // the panel is freed
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.w.FindAny("panel"), nullptr);
    // The same pointer id 0 is used again, so any press or hover state still tied to the freed
    // button would show up in this log.
    f.Tap(150, 1250);
    EXPECT_EQ(f.log, (std::vector<std::string>{"other.enter", "other.down", "other.up", "other.click", "other.exit"}));

    // A button hidden between down and up gets no click.
    GameObject* b = f.BoxAt("b", 500, 500, 200, 100);
    int bClicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++bClicks; });
    f.Queue(PointerPhase::Down, 550, 550);
    f.w.Frame(0.016);
    b->SetActive(false);
    f.Queue(PointerPhase::Up, 550, 550);
    f.w.Frame(0.016);
    // Reactivated before the check, so the missing click comes from the state at the time of the
    // Up.
    b->SetActive(true);
    EXPECT_EQ(bClicks, 0);
}
