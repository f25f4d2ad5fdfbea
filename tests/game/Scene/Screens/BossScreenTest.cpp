// The skills and boss panel and the result pop-up as the game scene builds them, open over a late run (the longest
// numbers), on screens of several shapes: each box stays on screen, its pieces inside it and clear of each other,
// and the objects are where scripts look for them.
#include "game/Scene/Screens/BossScreen.h"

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
#include "game/UI/BossPanel.h"
#include "game/UI/BossResultPanel.h"
#include "game/UI/SkillTree.h"
#include "game/UI/SkillTreeItem.h"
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

class BossScreenLayout : public ScreenLayoutTest
{
protected:
    void SetUp() override
    {
        // A late run: a high boss level (a long price), many skill points, every kind of node state.
        BuildScene({{"gameLevel", 157},
                    {"bossLevel", 99999},
                    {"skillPointCount", 999999999},
                    {"isGetSkill11", 1},
                    {"isGetSkill21", 1},
                    {"isGetSkill15", 1}},
                   {{"money2", "123.45M"}});
    }

    // What a player reads or presses under `under` (shown ones only): texts, buttons and pictures.
    static std::vector<engine::GameObject*> Pieces(engine::GameObject* under)
    {
        std::vector<engine::GameObject*> pieces;
        std::vector<engine::Graphic*> graphics;
        under->GetComponentsInChildren(graphics);
        for (engine::Graphic* g : graphics)
        {
            engine::GameObject* o = g->gameObject();
            if (!o->activeInHierarchy())
                continue;
            const bool picture = o->name == "ball" || o->name == "bossFrame" || o->name == "swords" ||
                                 o->name == "blackBrickIcon" || o->name == "winIcon" || o->name == "loseIcon";
            if (dynamic_cast<engine::Text*>(g) || o->GetComponent<engine::Button>() || picture)
                pieces.push_back(o);
        }
        return pieces;
    }
    // Each piece inside the box, and no two overlapping unless one lies inside the other (a button's caption).
    void ExpectLaidOut(const char* boxPath, size_t atLeast)
    {
        engine::GameObject* box = world->Find(boxPath);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(Inside(RectOf(box), Screen()));
        const std::vector<engine::GameObject*> pieces = Pieces(box);
        EXPECT_GE(pieces.size(), atLeast);
        for (engine::GameObject* p : pieces)
            EXPECT_TRUE(Inside(RectOf(p), RectOf(box))) << PathOf(p);
        ExpectApart(pieces);
    }
};

TEST_P(BossScreenLayout, ThePanelStaysOnScreenWithItsPiecesInsideAndApart)
{
    BossPanel* panel = GameManager::Instance()->bossPanel;
    ASSERT_NE(panel, nullptr);
    panel->Show();
    panel->SelectSkill(DataManager::Instance()->GetSkillData(2, 2)); // not owned: the buy button shows
    Settle();
    // Title and close with its mark, the points, 6 balls, 24 nodes with labels, description, price, buy with its
    // caption, and the gate's portrait, 3 texts, price with its brick, and the fight button with caption and mark.
    ExpectLaidOut("BossPanel/box", 71u);
}

TEST_P(BossScreenLayout, TheResultPopUpStaysOnScreenWithItsPiecesInsideAndApart)
{
    BossResultPanel* result = GameManager::Instance()->bossRewardPanel;
    ASSERT_NE(result, nullptr);
    for (bool won : {true, false})
    {
        SCOPED_TRACE(won);
        result->Show(BossRewardType::SkillPoint, 1, won);
        result->Show();
        Settle();
        ExpectLaidOut("BossResultPanel/box", 5u); // title, emblem, result line, OK and its caption
        result->Hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BossScreenLayout,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920}, ScreenCase{"SmallPhone", 720, 1280},
                                           ScreenCase{"Squat", 1080, 1440}, ScreenCase{"Tall", 1080, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BossScreen, BothAreRegisteredClosedAndReachTheirObjectsByTheirFieldNames)
{
    playfield_test::PlayfieldScene s;
    BossPanel* panel = s.gm().bossPanel;
    BossResultPanel* result = s.gm().bossRewardPanel;
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(UIManager::Instance()->FindScreen("BossPanel"), panel);
    EXPECT_EQ(UIManager::Instance()->FindScreen("BossResultPanel"), result);
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(result->IsShow());
    ASSERT_EQ(panel->treeList.size(), 6u);
    for (size_t t = 0; t < panel->treeList.size(); ++t)
    {
        EXPECT_EQ(panel->treeList[t]->treeId, static_cast<int>(t) + 1);
        EXPECT_EQ(panel->treeList[t]->treeItemList.size(), 4u);
    }
    const auto of = [](const engine::Component* c) { return c->gameObject(); };
    const SkillTreeItem* last = panel->treeList.at(5)->treeItemList.at(3);
    const struct
    {
        const char* path;
        const engine::GameObject* object; // the object of the field's component
    } named[] = {
        {"BossPanel/titleText", of(panel->titleText)},
        {"BossPanel/btnClose", of(panel->btnClose)},
        {"BossPanel/bgClose", of(panel->bgClose)},
        {"BossPanel/skillPointText", of(panel->skillPointText)},
        {"BossPanel/treeList[0]/treeItemList[0]/btn", of(panel->treeList.at(0)->treeItemList.at(0)->btn)},
        {"BossPanel/treeList[5]/treeItemList[3]", of(last)},
        {"BossPanel/treeList[5]/treeItemList[3]/btn/skillText", of(last->skillText)},
        {"BossPanel/skillDesc", of(panel->skillDesc)},
        {"BossPanel/costText", of(panel->costText)},
        {"BossPanel/buyBtn", of(panel->buyBtn)},
        {"BossPanel/buyBtn/buyText", of(panel->buyText)},
        {"BossPanel/bossLevelText", of(panel->bossLevelText)},
        {"BossPanel/fightCostText", of(panel->fightCostText)},
        {"BossPanel/fightBossBar", of(panel->fightBossBar)},
        {"BossPanel/fightBossTipText", of(panel->fightBossTipText)},
        {"BossPanel/fightBossBtn", of(panel->fightBossBtn)},
        {"BossPanel/fightBossBtn/fightBossText", of(panel->fightBossText)},
        {"BossResultPanel/titleText", of(result->titleText)},
        {"BossResultPanel/contentText", of(result->contentText)},
        {"BossResultPanel/okBtn", of(result->okBtn)},
        {"BossResultPanel/okBtn/okText", of(result->okText)},
    };
    for (const auto& n : named)
        EXPECT_EQ(s.world->FindAny(n.path), n.object) << n.path;
}

} // namespace
