/*
 * Checks the UI manager in three areas: fly tips that queue up and share copies of a template, the
 * set-up and icon lookup, and the registry of screens. The tip tests step a headless world and
 * watch how many copies are visible over time. The screen tests register small panels, look them
 * up by id or type and collect what is logged. The log sink and the icon loader are process-wide,
 * so whoever replaces them has to put them back before going out of scope.
 */
#include "toolkit/Game/UI/UIManager.h"

#include "UITestCanvas.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

struct TipScene : UITestCanvas
{
    UIManager* ui = MakeUIManager();

    TipScene() { world->Frame(0.02); }

    // The copies made for tips (the template excluded), in creation order.
    std::vector<MessageTipUI*> Copies() const
    {
        std::vector<MessageTipUI*> out;
        // The template is a MessageTipUI in the same world, so it has to be left out by its
        // address.
        for (MessageTipUI* t : world->FindObjectsOfType<MessageTipUI>(true))
            if (t != ui->messageTipUI)
                out.push_back(t);
        return out;
    }
    int Visible() const
    {
        auto copies = Copies();
        return static_cast<int>(
            std::count_if(copies.begin(), copies.end(), [](MessageTipUI* t) { return t->IsShow(); }));
    }
    // Frames of 0.05 s until `seconds` of engine time have passed, noting when the visible count changes.
    std::vector<std::pair<double, int>> Run(double seconds)
    {
        // Only the count at the end of each frame is compared, so one tip ending in the same frame
        // as another starts would leave no entry.
        std::vector<std::pair<double, int>> changes;
        int last = Visible();
        const double end = world->time() + seconds;
        // The small margin absorbs rounding: many steps of 0.05 can add up to a hair under the
        // end, which would otherwise cost one extra frame.
        while (world->time() < end - 1e-9)
        {
            world->Frame(0.05);
            if (int v = Visible(); v != last)
            {
                changes.emplace_back(world->time(), v);
                last = v;
            }
        }
        return changes;
    }
};

TEST(UIManagerFlyTip, ThreeTipsInOneFrameStartThreeTenthsApartOnThreeCopies)
{
    TipScene s;
    const double t0 = s.world->time();
    s.ui->ShowFlyTip("one", 2.f);
    s.ui->ShowFlyTip("two", 2.f);
    s.ui->ShowFlyTip("three", 2.f);
    EXPECT_TRUE(s.ui->isShowFlyTip);
    EXPECT_EQ(s.Visible(), 1); // the first one at once
    // The first tip skips the wait, so only the other two are left in the queue.
    EXPECT_EQ(s.ui->tipDataQueue.size(), 2u);

    auto changes = s.Run(3.0);
    // Up to 3 at 0.3 s and 0.6 s, then down as each 2 s runs out: 2.0, 2.3, 2.6.
    const std::vector<std::pair<double, int>> expected = {{0.3, 2}, {0.6, 3}, {2.0, 2}, {2.3, 1}, {2.6, 0}};
    // Stops the test on a wrong length, because the loop below indexes changes by the size of
    // expected.
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // One 0.05 s frame of slack: a delayed call runs in the first frame that reaches its time.
        EXPECT_NEAR(changes[i].first - t0, expected[i].first, 0.051) << i;
        EXPECT_EQ(changes[i].second, expected[i].second) << i;
    }
    // The third tip starts at 0.6 s, while the first is busy until 2.0 s, so no copy is free for
    // reuse and each tip needs its own.
    EXPECT_EQ(s.Copies().size(), 3u);
    EXPECT_FALSE(s.ui->isShowFlyTip);
    EXPECT_EQ(s.ui->messageTipList.size(), 3u);
}

TEST(UIManagerFlyTip, ALaterTipReusesTheFirstCopyThatFinished)
{
    TipScene s;
    s.ui->ShowFlyTip("one", 2.f);
    s.ui->ShowFlyTip("two", 2.f);
    s.ui->ShowFlyTip("three", 2.f);
    // One tip is visible already when Run begins, so the two changes are the second and the third
    // appearing.
    ASSERT_EQ(s.Run(0.7).size(), 2u);
    ASSERT_EQ(s.Copies().size(), 3u);
    s.Run(2.3); // t = 3 s: all three have finished
    s.ui->ShowFlyTip("four", 2.f);
    ASSERT_EQ(s.Copies().size(), 3u);
    // Copies come in creation order, so this is the one that showed "one" and was the first to
    // end, at 2.0 s.
    MessageTipUI* first = s.Copies()[0];
    EXPECT_TRUE(first->IsShow());
    EXPECT_EQ(first->content->text(), "four");
    EXPECT_EQ(s.Visible(), 1);
    // Drawn above the earlier tips.
    EXPECT_EQ(first->gameObject()->GetSiblingIndex(),
              static_cast<int>(first->gameObject()->parent()->children().size()) - 1);
}

TEST(UIManagerFlyTip, TipTravelsItsPathDuringItsOwnDuration)
{
    TipScene s;
    s.ui->ShowFlyTip("moving", 1.f);
    MessageTipUI* tip = s.Copies().at(0);
    EXPECT_FLOAT_EQ(tip->transform().localPosition().y, 0.f);
    // The template's path goes from y 0 to 200, so halfway through the 1 s the tip is near 100.
    // The tolerance of 3 is 0.015 s of travel.
    s.world->Advance(0.5, 100.f);
    EXPECT_NEAR(tip->transform().localPosition().y, 100.f, 3.f);
    // Now 1.1 s have passed: the tip is hidden and rests exactly at the end of its path.
    s.world->Advance(0.6, 100.f);
    EXPECT_FALSE(tip->IsShow());
    EXPECT_NEAR(tip->transform().localPosition().y, 200.f, 0.01f);
}

TEST(UIManagerFlyTip, EachTipStaysForItsOwnDuration)
{
    TipScene s;
    s.ui->ShowFlyTip("long", 3.f);
    s.ui->ShowFlyTip("short", 0.5f);
    auto changes = s.Run(4.0);
    // short: 0.3 → 0.8; long: 0 → 3.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].second, 2);
    EXPECT_EQ(changes[1].second, 1);
    // Taking the difference of the two times cancels the delay before the second tip, leaving its
    // own 0.5 s.
    EXPECT_NEAR(changes[1].first - changes[0].first, 0.5, 0.051);
    EXPECT_EQ(changes[2].second, 0);
}

struct ResolutionCase
{
    int width, height;
    float refX, refY;
};

TEST(UIManager, ReferenceResolutionFollowsTheScreenOrientationAtStart)
{
    // Portrait gives 1080 x 1920 and landscape 1920 x 1080; the square 1000 x 1000 case is treated
    // as landscape.
    for (const ResolutionCase& c :
         {ResolutionCase{720, 1280, 1080.f, 1920.f}, ResolutionCase{1920, 1080, 1920.f, 1080.f},
          ResolutionCase{1000, 1000, 1920.f, 1080.f}})
    {
        UITestCanvas scene;
        // The size is set before the first frame because the manager picks the resolution when it
        // starts.
        scene.world->screenWidth = c.width;
        scene.world->screenHeight = c.height;
        UIManager* ui = scene.MakeUIManager();
        scene.world->Frame(0.02);
        ASSERT_NE(ui->canvasScaler, nullptr);
        EXPECT_EQ(ui->canvasScaler->referenceResolution, (engine::Vector2{c.refX, c.refY}))
            << c.width << "x" << c.height;
        EXPECT_TRUE(ui->gameObject()->dontDestroyOnLoad);
    }
}

TEST(UIManager, MissingIconIsLoggedAndGivesNothing)
{
    UITestCanvas scene;
    UIManager* ui = scene.MakeUIManager();
    int errors = 0;
    // Adds 1 for an error and 0 for other levels. The sink refers to a local, so it must be reset
    // before the test returns.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
    // Knows one full path only, so the lookup of "coin" succeeds only if GetGameIcon puts the
    // folder in front of the name.
    UIManager::iconLoader = [](const std::string& path) -> std::optional<engine::Sprite> {
        if (path != "UI/Art/ICON/coin")
            return std::nullopt;
        engine::Sprite s;
        s.textureId = 7;
        s.name = path;
        return s;
    };
    EXPECT_EQ(ui->GetGameIcon("coin")->name, "UI/Art/ICON/coin");
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(ui->GetGameIcon("gem").has_value());
    EXPECT_EQ(errors, 1);
    // iconLoader is static and would otherwise stay in place for the tests that follow.
    UIManager::iconLoader = nullptr;
    engine::Log::SetSink({});
}

} // namespace

namespace
{

// PanelA and PanelB add no behaviour; they exist as two distinct types so that a lookup by type
// has something to tell apart.
class PanelA : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(PanelA)
    PanelA() = default;
    // Declaring a copy constructor removes the implicit default one, which is why that is
    // defaulted explicitly.
    PanelA(const PanelA& o) : BasePanelUI(o) {}
};
class PanelB : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(PanelB)
    PanelB() = default;
    PanelB(const PanelB& o) : BasePanelUI(o) {}
};

struct ScreenScene : UITestCanvas
{
    UIManager* ui = MakeUIManager();
    std::vector<std::string> logged;

    ScreenScene()
    {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    // The sink captures this. The destructor body runs before the members and the world are
    // destroyed, so a line logged during the teardown cannot reach a dead vector.
    ~ScreenScene() { engine::Log::SetSink({}); }

    template <class P> P* MakeScreen(const std::string& name)
    {
        engine::GameObject* o = Rect(name, canvas);
        auto* p = o->AddComponent<P>();
        engine::GameObject* root = Rect("root", o);
        p->rootRect = root->GetComponent<engine::RectTransform>();
        // Hides the root only; the screen object itself stays active.
        root->SetActive(false);
        return p;
    }
};

TEST(UIManagerScreens, ARegisteredScreenIsFoundByIdAndTypeAndShown)
{
    ScreenScene s;
    auto* a = s.MakeScreen<PanelA>("PanelA");
    auto* b = s.MakeScreen<PanelB>("PanelB");
    s.ui->RegisterScreen("PanelA", a);
    s.ui->RegisterScreen("PanelB", b);
    s.world->Frame(0.02);

    EXPECT_EQ(s.ui->FindScreen("PanelB"), b);
    EXPECT_EQ(s.ui->FindScreen<PanelA>(), a);
    EXPECT_EQ(s.ui->FindScreen<PanelB>(), b);
    EXPECT_EQ(s.ui->ScreenIds(), (std::vector<std::string>{"PanelA", "PanelB"}));
    EXPECT_FALSE(b->IsShow());
    EXPECT_TRUE(s.ui->ShowScreen("PanelB"));
    EXPECT_TRUE(b->IsShow());
    EXPECT_FALSE(a->IsShow());
    EXPECT_TRUE(s.logged.empty());
}

TEST(UIManagerScreens, AScreenNotBuiltIsNamedInOneLogLine)
{
    ScreenScene s;
    EXPECT_EQ(s.ui->FindScreen("UpgradesPanel"), nullptr);
    EXPECT_TRUE(s.logged.empty()); // only asking logs nothing
    EXPECT_FALSE(s.ui->ShowScreen("UpgradesPanel"));
    // The lookup before it logged nothing, so this single line comes from ShowScreen.
    ASSERT_EQ(s.logged.size(), 1u);
    EXPECT_NE(s.logged[0].find("UpgradesPanel"), std::string::npos);
}

TEST(UIManagerScreens, AScreenDestroyedWithItsSceneDropsOut)
{
    ScreenScene s;
    auto* a = s.MakeScreen<PanelA>("PanelA");
    s.ui->RegisterScreen("PanelA", a);
    s.world->Frame(0.02);
    // The pointer a is not used after this; the checks below go by id and by type.
    s.world->Destroy(a->gameObject());
    s.world->Frame(0.02);
    EXPECT_EQ(s.ui->FindScreen("PanelA"), nullptr);
    EXPECT_EQ(s.ui->FindScreen<PanelA>(), nullptr);
    EXPECT_TRUE(s.ui->ScreenIds().empty());
    EXPECT_FALSE(s.ui->ShowScreen("PanelA"));
    // The lookups stay silent for a destroyed screen too; only the ShowScreen call adds a line.
    EXPECT_EQ(s.logged.size(), 1u);
}

} // namespace
