// The main panel in the real game scene: the shop and its hold-to-see details driven through the UI system as a
// finger would, with the playfield behind them.
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Misc/GuideManager.h"
#include "game/UI/MainPanel.h"
#include "game/UI/MainPanelBallInfo.h"
#include "game/UI/MainPanelBallItem.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace
{

using playfield_test::PlayfieldScene;

engine::GameObject* Find(PlayfieldScene& s, const char* path)
{
    engine::GameObject* o = s.world->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
}

TEST(MainPanelInGameScene, TappingTheBuyButtonPutsABallOnTheField)
{
    PlayfieldScene s({}, {{"money", "1K"}});
    MainPanel* panel = s.gm().mainPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(panel->moneyText->text(), "$:" + s.money());
    // A new player is shown where to tap first.
    EXPECT_EQ(GuideManager::Instance()->curShowGuide, GuideType::ClickBrick);

    const BigNumber price = s.data(BallType::BASIC).newBallCost;
    s.ui->ClickOn(Find(s, "MainPanel/ballItemList[0]/buyBtn"));
    s.Frame();
    EXPECT_EQ(s.gpm().ballList.size(), 1u);
    EXPECT_EQ(s.dm().totalBallCount, 1);
    EXPECT_EQ(panel->totalBallCount->text(), "BALLS\n1/30");
    EXPECT_EQ(panel->ballItemList[0]->countText->text(), "1");
    EXPECT_EQ(s.dm().moneyCount, BigNumber(1000) - price);
    EXPECT_GT(s.data(BallType::BASIC).newBallCost, price);
    // The next kind is on sale now.
    EXPECT_NE(s.world->Find("MainPanel/ballItemList[1]/buyBtn"), nullptr);
}

TEST(MainPanelInGameScene, TheTenthBallOfTheLastKindFinishesTheEveryKindAchievementOnThatPurchase)
{
    // The achievement reads the counts the shop cards show: the card has re-read its count by then.
    PlayfieldScene s({{"ballCount1", 10},
                      {"ballCount2", 10},
                      {"ballCount3", 10},
                      {"ballCount4", 10},
                      {"ballCount5", 10},
                      {"ballCount6", 9},
                      {"showBallIndex", 5}},
                     {{"money", "1B"}});
    s.dm().ballMaxCount = 100;
    ASSERT_EQ(engine::PlayerPrefs::GetInt("acEachBallCount", 0), 0);
    s.ui->ClickOn(Find(s, "MainPanel/ballItemList[5]/buyBtn"));
    s.Frame();
    EXPECT_EQ(s.gm().mainPanel->ballItemList[5]->countText->text(), "10");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("acEachBallCount", 0), 10);
}

TEST(MainPanelInGameScene, HoldingAShopCardShowsItsDetailsUntilTheFingerLifts)
{
    PlayfieldScene s;
    MainPanel* panel = s.gm().mainPanel;
    engine::GameObject* card = Find(s, "MainPanel/ballItemList[0]/buyBtn");
    s.ui->PointerDownOn(card);
    s.Frame();
    EXPECT_TRUE(panel->ballInfo->infoRoot->activeSelf());
    EXPECT_EQ(panel->ballInfo->ballName->text(), panel->ballItemList[0]->nameText->text() + "(0)");
    s.ui->PointerUpOn(card);
    s.Frame();
    EXPECT_FALSE(panel->ballInfo->infoRoot->activeSelf());
}

} // namespace
