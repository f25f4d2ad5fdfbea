// The prestige panel as the game scene builds it, open over a late run (the longest numbers), on screens of several
// shapes: the box stays on screen, its pieces inside it and clear of each other, the claim dialog likewise, and the
// objects are where scripts look for them.
#include "game/Scene/Screens/PrestigeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Scene/GameScene.h"
#include "game/UI/PrestigePanel.h"
#include "game/UI/PrestigePanelItem.h"
#include "support/ScreenLayout.h"
#include "toolkit/Game/UI/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using namespace screen_layout;

// Checks the prestige panel's layout by building the scene from a late save, opening the panel and
// comparing the rectangles of its visible pieces with those of their box and the screen. The
// fixture does the building and opening, and Pieces picks what is to be compared, once for the
// main box and once for the claim dialog. Rectangles are read only after a layout pass, since
// showing the panel or the dialog changes what has to be placed. A separate test without the
// fixture uses a fresh playfield scene to check that the panel starts closed and that script paths
// lead to the same objects as its fields.
class PrestigeScreenLayout : public ScreenLayoutTest
{
protected:
    void SetUp() override
    {
        // A late run: nine-digit gold, upgrades deep into their levels, two of them sold out.
        BuildScene({{"gameLevel", 157},
                    {"goldCount", 999999999},
                    {"cuGoldCount", 123456789},
                    {"prestigeC", 40},
                    {"prestigeLevel0", 999},
                    {"prestigeLevel1", 3},
                    {"prestigeLevel2", 1000},
                    {"prestigeLevel4", 25}});
        // The panel can be fetched only once BuildScene has made the scene. If it is missing, the
        // fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        panel = GameManager::Instance()->prestigePanel;
        ASSERT_NE(panel, nullptr);
        panel->Show();
        Settle();
    }

    // What a player reads or presses under `under` (shown ones only): texts, buttons and icons; `leaveOut` and
    // what lies below it are left out.
    std::vector<engine::GameObject*> Pieces(engine::GameObject* under, engine::GameObject* leaveOut) const
    {
        std::vector<engine::GameObject*> pieces;
        std::vector<engine::Graphic*> graphics;
        under->GetComponentsInChildren(graphics);
        for (engine::Graphic* g : graphics)
        {
            engine::GameObject* o = g->gameObject();
            // An object under a hidden parent is skipped even if it is active itself. The test on
            // leaveOut keeps IsBelow from being called with null when nothing is to be left out.
            if (!o->activeInHierarchy() || o == leaveOut || (leaveOut && IsBelow(o, leaveOut)))
                continue;
            // These pictures carry neither text nor a button, so they are recognised by object
            // name. A new icon under another name is not checked until it is added here.
            const bool icon = o->name == "icon" || o->name == "videoIcon" || o->name == "coin";
            // The search goes through graphics, so a button counts only if its own object has a
            // graphic.
            if (dynamic_cast<engine::Text*>(g) || o->GetComponent<engine::Button>() || icon)
                pieces.push_back(o);
        }
        return pieces;
    }
    // Set by SetUp and not deleted here.
    PrestigePanel* panel = nullptr;
};

TEST_P(PrestigeScreenLayout, TheBoxStaysOnScreenWithItsPiecesInsideAndApart)
{
    engine::GameObject* box = world->Find("PrestigePanel/box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Inside(RectOf(box), Screen()));
    // The dialog's root is left out so that its objects are not measured as pieces of the main
    // box; the next test measures them on their own.
    const std::vector<engine::GameObject*> pieces = Pieces(box, panel->dialogRoot);
    // The checks below would pass on an empty list, so a minimum count shows that the pieces were
    // really found.
    ASSERT_GE(pieces.size(), 30u); // title, close, card, wallet, five rows of icon, description and price
    for (engine::GameObject* p : pieces)
        EXPECT_TRUE(Inside(RectOf(p), RectOf(box))) << PathOf(p);
    ExpectApart(pieces);
}

TEST_P(PrestigeScreenLayout, TheDialogWithAndWithoutGoldStaysOnScreenWithItsPiecesApart)
{
    // With gold to claim the dialog has nine pieces, and with none only three, so both
    // arrangements are measured.
    for (int gold : {999999999, 0})
    {
        SCOPED_TRACE(gold);
        // The gold must be set before ShowDialog, as it decides which pieces appear. The dialog is
        // not closed between the two rounds, so the second also covers showing it again with less
        // content.
        DataManager::Instance()->goldCount = gold;
        panel->ShowDialog();
        // The layout is forced here because the fixture's Settle ran before the dialog was opened.
        engine::Canvas::ForceUpdateCanvases(*world);
        engine::GameObject* box = world->Find("PrestigePanel/dialogBox");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(Inside(RectOf(box), Screen()));
        const std::vector<engine::GameObject*> pieces = Pieces(box, nullptr);
        EXPECT_EQ(pieces.size(), gold > 0 ? 9u : 3u); // text, claim, bonus line, video button and cancel
        for (engine::GameObject* p : pieces)
            EXPECT_TRUE(Inside(RectOf(p), RectOf(box))) << PathOf(p);
        ExpectApart(pieces);
    }
}

// The first two sizes share the 9:16 shape at different resolutions; the others are wider at 3:4
// and narrower at 9:20. The case name becomes part of the test name, so it must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Screens, PrestigeScreenLayout,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920}, ScreenCase{"SmallPhone", 720, 1280},
                                           ScreenCase{"Squat", 1080, 1440}, ScreenCase{"Tall", 1080, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrestigeScreen, IsRegisteredClosedAndReachesItsObjectsByTheirFieldNames)
{
    playfield_test::PlayfieldScene s;
    auto* panel = s.gm().prestigePanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UIManager::Instance()->FindScreen("PrestigePanel"), panel);
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(panel->IsDialogShow());
    // Fields hold components while a path lookup gives an object, so each field is turned into its
    // object first. dialogRoot is an object already and goes into the table as it is.
    const auto of = [](const engine::Component* c) { return c->gameObject(); };
    const struct
    {
        const char* path;
        const engine::GameObject* object; // the object of the field's component
    } named[] = {
        {"PrestigePanel/titleText", of(panel->titleText)},
        {"PrestigePanel/btnClose", of(panel->btnClose)},
        {"PrestigePanel/bgClose", of(panel->bgClose)},
        {"PrestigePanel/claimGetGoldText", of(panel->claimGetGoldText)},
        {"PrestigePanel/nextGoldLevelText", of(panel->nextGoldLevelText)},
        {"PrestigePanel/canUseGoldText", of(panel->canUseGoldText)},
        {"PrestigePanel/tipText", of(panel->tipText)},
        {"PrestigePanel/claimBtn", of(panel->claimBtn)},
        {"PrestigePanel/claimBtn/claimBtnText", of(panel->claimBtnText)},
        {"PrestigePanel/claimIntroBtn/claimIntroText", of(panel->claimIntroText)},
        {"PrestigePanel/dialogRoot", panel->dialogRoot},
        {"PrestigePanel/dialogRoot/dialogText", of(panel->dialogText)},
        {"PrestigePanel/dialogAdTip", of(panel->dialogAdTip)},
        {"PrestigePanel/dialogAdBtn/dialogAdText", of(panel->dialogAdText)},
        {"PrestigePanel/okBtn/okText", of(panel->okText)},
        {"PrestigePanel/cancelBtn/cancelText", of(panel->cancelText)},
        {"PrestigePanel/itemList[4]", of(panel->itemList.at(4))},
        {"PrestigePanel/itemList[4]/buyBtn", of(panel->itemList.at(4)->buyBtn)},
        {"PrestigePanel/itemList[4]/buyBtn/priceBar", of(panel->itemList.at(4)->priceBar)},
        {"PrestigePanel/itemList[4]/priceText", of(panel->itemList.at(4)->priceText)},
        {"PrestigePanel/itemList[4]/descText", of(panel->itemList.at(4)->descText)},
    };
    // Pointers are compared, so another object that merely has the same name does not pass. Index
    // 4 is the last of the five rows.
    for (const auto& n : named)
        EXPECT_EQ(s.world->FindAny(n.path), n.object) << n.path;
}

} // namespace
