// The main panel in the real game scene: the shop and its hold-to-see details driven through the UI system as a
// finger would, with the playfield behind them.
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Misc/GuideManager.h"
#include "game/UI/MainPanel.h"
#include "game/UI/MainPanelBallInfo.h"
#include "game/UI/MainPanelBallItem.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/GameSignals.h"
#include "toolkit/Game/UI/UIManager.h"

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
                      {"showBallIndex", 5},
                      {"prestigeLevel4", 14}}, // a ball cap of 100
                     {{"money", "1B"}});
    ASSERT_EQ(s.dm().ballMaxCount, 100);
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

// A stand-in pop-up registered the way a screen's builder registers its screen.
class StandInScreen : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(StandInScreen)
    StandInScreen() = default;
    StandInScreen(const StandInScreen& o) : BasePanelUI(o) {}
};

StandInScreen* RegisterStandIn(PlayfieldScene& s, const std::string& id)
{
    engine::GameObject* o = s.world->CreateGameObject(id, s.world->Find("Canvas"));
    o->AddComponent<engine::RectTransform>();
    auto* screen = o->AddComponent<StandInScreen>();
    engine::GameObject* root = s.world->CreateGameObject("root", o);
    screen->rootRect = root->AddComponent<engine::RectTransform>();
    root->SetActive(false);
    UIManager::Instance()->RegisterScreen(id, screen);
    return screen;
}

TEST(MainPanelInGameScene, EveryFeatureButtonOpensItsRegisteredScreenOrNamesTheMissingOne)
{
    PlayfieldScene s({{"gameLevel", 150}});
    std::vector<std::string> logged;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    const struct
    {
        const char* button;
        const char* screen;
    } kButtons[] = {
        {"MainPanel/upgradesBtn", "UpgradesPanel"},       {"MainPanel/powerUpsBtn", "PowerUpPanel"},
        {"MainPanel/achievementBtn", "AchievementPanel"}, {"MainPanel/presitigeBtn", "PrestigePanel"},
        {"MainPanel/settingBtn", "SettingPanel"},         {"MainPanel/skillsBtn", "BossPanel"},
    };
    for (const auto& b : kButtons)
    {
        SCOPED_TRACE(b.button);
        engine::GameObject* button = Find(s, b.button);
        ASSERT_TRUE(button->activeInHierarchy());
        logged.clear();
        if (BasePanelUI* screen = UIManager::Instance()->FindScreen(b.screen))
        {
            s.ui->ClickOn(button);
            s.Frame();
            EXPECT_TRUE(screen->IsShow());
            screen->Hide();
        }
        else
        {
            s.ui->ClickOn(button);
            s.Frame();
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].find(b.screen), std::string::npos) << logged[0];
        }
    }
    engine::Log::SetSink({});

    // A screen that registers itself opens from its button with no other change to the main panel.
    StandInScreen* upgrades = RegisterStandIn(s, "UpgradesPanel");
    s.ui->ClickOn(Find(s, "MainPanel/upgradesBtn"));
    s.Frame();
    EXPECT_TRUE(upgrades->IsShow());
}

TEST(MainPanelInGameScene, AGoneScreenIsNoLongerTold)
{
    PlayfieldScene s({}, {{"money", "1K"}});
    MainPanel* panel = s.gm().mainPanel;
    ASSERT_EQ(GameSignals::Instance()->moneyChanged.ListenerCount(), 1u);
    s.world->Destroy(panel->gameObject());
    s.Frame();
    EXPECT_EQ(GameSignals::Instance()->moneyChanged.ListenerCount(), 0u);
    // The data layer goes on raising; nobody is called (the sanitizer build would catch a stale listener).
    s.dm().AddMoney(50);
    EXPECT_EQ(s.money(), "1.05K");
}

} // namespace
