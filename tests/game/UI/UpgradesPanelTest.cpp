// The upgrades panel in the real game scene, pressed through the UI system as a finger would, with the playfield
// and its balls behind it: what each press costs, changes, shows and sounds like, and the cases where the rows'
// state and the data could part (a price moving under the row, a kind with no ball, deletes waiting to fire).
#include "game/UI/UpgradesPanel.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/Misc/UConstGame.h"
#include "game/UI/MainPanel.h"
#include "game/UI/MainPanelBallItem.h"
#include "game/UI/UpgradePanelAttItem.h"
#include "game/UI/UpgradePanelItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/Core/SoundManagerTestAudio.h"
#include "toolkit/Util/Localization.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using playfield_test::PlayfieldScene;
using Ints = std::vector<std::pair<std::string, int>>;
using Strings = std::vector<std::pair<std::string, std::string>>;

std::string Tr(const char* key)
{
    return Localization::Instance()->GetString(key);
}

class UpgradesScene
{
public:
    explicit UpgradesScene(Ints ints = {}, Strings strings = {}) : s(std::move(ints), std::move(strings))
    {
        panel = s.gm().upgradesPanel;
    }

    engine::GameObject* Find(const std::string& path) const
    {
        engine::GameObject* o = s.world->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Opens the panel from the main panel; the sounds and tips of the opening are forgotten.
    void Open()
    {
        Press("MainPanel/upgradesBtn");
        audio.backend.started.clear();
    }
    void Press(const std::string& path)
    {
        if (engine::GameObject* o = Find(path))
            s.ui->ClickOn(o);
        s.Frame();
    }
    UpgradePanelItem& Row(BallType bt) const { return *panel->ballsUpgradeItems[BallCatalogue::IndexOf(bt)]; }
    static std::string RowPath(BallType bt)
    {
        return "UpgradesPanel/ballsUpgradeItems[" + std::to_string(BallCatalogue::IndexOf(bt)) + "]";
    }
    std::vector<std::string> Sounds() const { return audio.backend.StartedClips(); }
    // Texts flying now in the floating-text layer.
    std::vector<std::string> Tips() const
    {
        std::vector<std::string> out;
        for (engine::GameObject* c : s.gm().flyTextPanel->parentTsf->children())
            if (c->activeSelf())
                if (auto* t = c->GetComponent<engine::Text>())
                    out.push_back(t->text());
        return out;
    }

    ScopedRecordingAudio audio; // before the scene: the scene plays into it until it goes
    PlayfieldScene s;
    UpgradesPanel* panel = nullptr;
};

TEST(UpgradesPanelInGameScene, ThePowerRowOfOneBasicBallChargesItsKindsPowerPrice)
{
    UpgradesScene u({{"ballCount1", 1}}, {{"money", "1K"}});
    u.Open();
    ASSERT_TRUE(u.panel->IsShow());
    UpgradePanelAttItem& power = *u.Row(BallType::BASIC).att2;
    TempBallData& basic = u.s.data(BallType::BASIC);
    EXPECT_EQ(u.Row(BallType::BASIC).ballCountText->text(), "(X1)");
    EXPECT_EQ(power.attChange->text(), "1>>2");
    const BigNumber price = basic.powerUpgradeCost;
    EXPECT_EQ(power.priceText->text(), price.ToString());
    const BigNumber money = u.s.dm().moneyCount;

    u.Press(UpgradesScene::RowPath(BallType::BASIC) + "/att2/upgradeBtn");
    EXPECT_EQ(basic.powerLevel, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("powerLevel1", 0), 2);
    EXPECT_EQ(u.s.dm().moneyCount, money - price);
    EXPECT_EQ(power.attChange->text(), "2>>3");
    EXPECT_EQ(power.priceText->text(), basic.powerUpgradeCost.ToString());
    EXPECT_GT(basic.powerUpgradeCost, price);
    EXPECT_EQ(u.Sounds(), std::vector<std::string>{"Sound/Upgrade1"});
    EXPECT_TRUE(u.Tips().empty());
}

// Every press, what it sounds like and which tip it shows.
TEST(UpgradesPanelInGameScene, EveryPressSoundsAsItEnds)
{
    const std::string basic = UpgradesScene::RowPath(BallType::BASIC);
    const std::string plasma = UpgradesScene::RowPath(BallType::PLASMA);
    struct Case
    {
        const char* name;
        const char* money;
        std::vector<std::string> presses;
        std::vector<std::string> sounds;
        const char* tipKey; // nullptr: no tip
    };
    const Case cases[] = {
        {"upgrade bought", "1K", {basic + "/att1/upgradeBtn"}, {"Sound/Upgrade1"}, nullptr},
        {"not enough money", "10", {basic + "/att1/upgradeBtn"}, {"Sound/Error1"}, "noMoneyTip"},
        // A refusal sounds like every other refusal of the game, not like a dead button.
        {"at the maximum", "1M", {plasma + "/att1/upgradeBtn"}, {"Sound/Error1"}, "maxLevelTip"},
        {"tap damage bought", "1K", {"UpgradesPanel/clickXUpgrade/upgradeBtn"}, {"Sound/Upgrade1"}, nullptr},
        {"delete armed", "0", {basic + "/deleteBtn"}, {"Sound/Error1"}, nullptr},
        {"delete done", "0", {basic + "/deleteBtn", basic + "/deleteBtn"}, {"Sound/Error1", "Sound/Delete"}, nullptr},
        {"closed by its button", "0", {"UpgradesPanel/btnClose"}, {"Sound/Click"}, nullptr},
        {"closed by the backdrop", "0", {"UpgradesPanel/bgClose"}, {"Sound/Click"}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UpgradesScene u({{"ballCount1", 2}, {"ballCount2", 1}, {"rangeLevel2", 8}}, {{"money", c.money}});
        u.Open();
        for (const std::string& p : c.presses)
            u.Press(p);
        EXPECT_EQ(u.Sounds(), c.sounds);
        EXPECT_EQ(u.Tips(), c.tipKey ? std::vector<std::string>{Tr(c.tipKey)} : std::vector<std::string>{});
    }
}

TEST(UpgradesPanelInGameScene, ARefusedPressChangesNothing)
{
    struct Case
    {
        const char* name;
        Ints saved;
        const char* money;
        BallType kind;
        const char* att;
    };
    const Case cases[] = {
        {"not enough money", {{"ballCount1", 1}}, "249", BallType::BASIC, "att2"}, // power: 250
        {"range at its maximum", {{"ballCount2", 1}, {"rangeLevel2", 8}}, "1M", BallType::PLASMA, "att1"},
        {"extra balls at their maximum", {{"ballCount4", 1}, {"ebLevel4", 8}}, "1M", BallType::SCATTER, "att1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UpgradesScene u(c.saved, {{"money", c.money}});
        u.Open();
        const TempBallData before = u.s.data(c.kind);
        const UpgradePanelAttItem& att = *(std::string(c.att) == "att1" ? u.Row(c.kind).att1 : u.Row(c.kind).att2);
        const std::string shown = att.priceText->text();
        u.Press(UpgradesScene::RowPath(c.kind) + "/" + c.att + "/upgradeBtn");
        const TempBallData& after = u.s.data(c.kind);
        EXPECT_EQ(u.s.money(), BigNumber::Parse(c.money).ToString());
        EXPECT_EQ(engine::PlayerPrefs::GetString("money", "?"), c.money) << "nothing spent is saved";
        EXPECT_EQ(after.powerLevel, before.powerLevel);
        EXPECT_EQ(after.rangeLevel, before.rangeLevel);
        EXPECT_EQ(after.extraBallLevel, before.extraBallLevel);
        EXPECT_EQ(att.priceText->text(), shown);
        EXPECT_EQ(u.Sounds(), std::vector<std::string>{"Sound/Error1"});
    }
}

TEST(UpgradesPanelInGameScene, TheRangeAndExtraBallRowsStopAtLevelEight)
{
    struct Case
    {
        BallType kind;
        const char* key;
        int level;
        bool atMax;
    };
    const Case cases[] = {{BallType::PLASMA, "rangeLevel2", 7, false},
                          {BallType::PLASMA, "rangeLevel2", 8, true},
                          {BallType::SCATTER, "ebLevel4", 7, false},
                          {BallType::SCATTER, "ebLevel4", 8, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.level));
        const std::string count = c.kind == BallType::PLASMA ? "ballCount2" : "ballCount4";
        UpgradesScene u({{count, 1}, {c.key, c.level}}, {{"money", "1aa"}});
        u.Open();
        UpgradePanelAttItem& att = *u.Row(c.kind).att1;
        EXPECT_EQ(att.IsAtMax(), c.atMax);
        EXPECT_EQ(att.priceText->text() == "MAX LEVEL", c.atMax) << att.priceText->text();
        // An empty bar at the maximum whatever the money; full below it (the money covers any price here).
        EXPECT_FLOAT_EQ(att.priceBar->fillAmount(), c.atMax ? 0.f : 1.f);
        EXPECT_EQ(att.attChange->text().find(">>") == std::string::npos, c.atMax) << att.attChange->text();
    }
}

// The bar after a press shows the money left against the next price, not against the price just paid.
TEST(UpgradesPanelInGameScene, ThePressedRowsBarFollowsTheNewPrice)
{
    struct Case
    {
        const char* name;
        const char* money;
    };
    // BASIC power: 250, then 412.50. With 600 the 350 left still cover the old price, not the new one.
    const Case cases[] = {{"short of both", "300"}, {"short of the new price only", "600"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UpgradesScene u({{"ballCount1", 1}}, {{"money", c.money}});
        u.Open();
        UpgradePanelAttItem& power = *u.Row(BallType::BASIC).att2;
        u.Press(UpgradesScene::RowPath(BallType::BASIC) + "/att2/upgradeBtn");
        ASSERT_EQ(u.s.data(BallType::BASIC).powerLevel, 2);
        const double share = u.s.dm().moneyCount.ToDouble() / u.s.data(BallType::BASIC).powerUpgradeCost.ToDouble();
        EXPECT_NEAR(power.priceBar->fillAmount(), share, 1e-4);
        EXPECT_EQ(power.priceBar->color, u.s.gm().btnGreenDisable);
    }

    // The last level: the bar empties at once.
    UpgradesScene u({{"ballCount2", 1}, {"rangeLevel2", 7}}, {{"money", "1M"}});
    u.Open();
    u.Press(UpgradesScene::RowPath(BallType::PLASMA) + "/att1/upgradeBtn");
    EXPECT_EQ(u.Row(BallType::PLASMA).att1->priceText->text(), "MAX LEVEL");
    EXPECT_FLOAT_EQ(u.Row(BallType::PLASMA).att1->priceBar->fillAmount(), 0.f);
}

TEST(UpgradesPanelInGameScene, MoneyEqualToThePriceFillsTheBar)
{
    struct Case
    {
        const char* money;
        bool covered;
    };
    // The BASIC speed upgrade costs 100.
    const Case cases[] = {{"100", true}, {"99", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.money);
        UpgradesScene u({{"ballCount1", 1}}, {{"money", c.money}});
        u.Open();
        const engine::Image& bar = *u.Row(BallType::BASIC).att1->priceBar;
        EXPECT_FLOAT_EQ(bar.fillAmount(), c.covered ? 1.f : 0.99f);
        EXPECT_EQ(bar.color, c.covered ? u.s.gm().btnGreenEnable : u.s.gm().btnGreenDisable);
    }
}

TEST(UpgradesPanelInGameScene, TheBarsFollowTheMoneyWhileTheyShow)
{
    UpgradesScene u({{"ballCount1", 1}}, {{"money", "50"}});
    u.Open();
    const engine::Image& speed = *u.Row(BallType::BASIC).att1->priceBar;
    EXPECT_FLOAT_EQ(speed.fillAmount(), 0.5f);
    // A reward, and the bus's money-change event that follows it.
    u.s.dm().AddMoney(BigNumber(50));
    ZoEvent::EventManager::Instance()->PushEvent(UConst::Event_MoneyChange, nullptr, std::vector<std::any>{});
    EXPECT_FLOAT_EQ(speed.fillAmount(), 1.f);
    // Closed, the rows no longer listen.
    u.Press("UpgradesPanel/btnClose");
    u.s.dm().UseMoney(BigNumber(75));
    EXPECT_FLOAT_EQ(speed.fillAmount(), 1.f);
}

// A press buys what the row shows: when the record moved on since the row was drawn, the press only redraws it.
TEST(UpgradesPanelInGameScene, APressAfterThePriceMovedUnderTheRowOnlyRedrawsIt)
{
    UpgradesScene u({{"ballCount1", 1}, {"powerLevel1", 5}}, {{"money", "10K"}});
    u.Open();
    UpgradePanelAttItem& power = *u.Row(BallType::BASIC).att2;
    const std::string shownPrice = power.priceText->text();
    // A prestige claim resets the levels while the panel shows.
    u.s.dm().ResetTempData();
    const BigNumber money = u.s.dm().moneyCount;

    u.Press(UpgradesScene::RowPath(BallType::BASIC) + "/att2/upgradeBtn");
    EXPECT_EQ(u.s.data(BallType::BASIC).powerLevel, 1);
    EXPECT_EQ(u.s.dm().moneyCount, money);
    EXPECT_NE(power.priceText->text(), shownPrice);
    EXPECT_EQ(power.priceText->text(), u.s.data(BallType::BASIC).powerUpgradeCost.ToString());
    EXPECT_EQ(power.attChange->text(), "1>>2");
    EXPECT_EQ(u.Sounds(), std::vector<std::string>{"Sound/Error1"});

    // The price now shown is the one the next press pays.
    const BigNumber price = u.s.data(BallType::BASIC).powerUpgradeCost;
    u.Press(UpgradesScene::RowPath(BallType::BASIC) + "/att2/upgradeBtn");
    EXPECT_EQ(u.s.data(BallType::BASIC).powerLevel, 2);
    EXPECT_EQ(u.s.dm().moneyCount, money - price);
}

TEST(UpgradesPanelInGameScene, TheSpeedRowTellsOfTheSpeedLimitSkillAndStopsTwoLevelsLater)
{
    struct Case
    {
        bool skill;
        int level;
        bool atMax;
    };
    // BASIC's speed maximum is 12; 14 with the skill.
    const Case cases[] = {{false, 12, true}, {true, 12, false}, {true, 14, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.skill) + " " + std::to_string(c.level));
        Ints saved{{"ballCount1", 1}, {"speedLevel1", c.level}};
        if (c.skill)
            saved.push_back({"isGetSkill43", 1}); // node 4 of tree 3
        UpgradesScene u(saved, {{"money", "1M"}});
        u.Open();
        const UpgradePanelAttItem& speed = *u.Row(BallType::BASIC).att1;
        EXPECT_EQ(speed.attName->text(), Tr("speed") + (c.skill ? "<size=20>ML+2</size>" : ""));
        EXPECT_EQ(speed.isMaxSpeed, c.atMax);
    }
}

TEST(UpgradesPanelInGameScene, OnlyKindsWithBallsHaveRowsAndLasersWaitForTheirUnlock)
{
    struct Case
    {
        const char* name;
        Ints saved;
        std::vector<BallType> rows;
        bool laser;
    };
    const Case cases[] = {
        {"new player", {}, {}, false},
        {"two kinds, lasers unlocked",
         {{"ballCount2", 1}, {"ballCount5", 3}, {"prestigeLevel3", 1}},
         {BallType::PLASMA, BallType::CANNON},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UpgradesScene u(c.saved);
        u.Open();
        std::vector<BallType> shown;
        for (UpgradePanelItem* item : u.panel->ballsUpgradeItems)
            if (item->IsShown())
                shown.push_back(item->tempBallData->ballType);
        EXPECT_EQ(shown, c.rows);
        EXPECT_TRUE(u.panel->clickXUpgrade->gameObject()->activeInHierarchy());
        EXPECT_EQ(u.panel->lasersUpgrade->gameObject()->activeInHierarchy(), c.laser);
        if (c.laser)
        {
            EXPECT_EQ(u.panel->lasersUpgrade->attChange->text(), "50>>100");
        }

        // The shown rows stand one under the other from the list's top, with nothing between them but the gap.
        engine::Canvas::ForceUpdateCanvases(*u.s.world);
        std::vector<engine::Rect> rects;
        for (UpgradePanelItem* item : u.panel->ballsUpgradeItems)
            if (item->IsShown())
                rects.push_back(item->itemRoot->GetComponent<engine::RectTransform>()->GetWorldRect());
        for (UpgradePanelAttItem* att : {u.panel->clickXUpgrade, u.panel->lasersUpgrade})
            if (att->gameObject()->activeInHierarchy())
                rects.push_back(att->gameObject()->GetComponent<engine::RectTransform>()->GetWorldRect());
        const engine::Rect list =
            u.panel->listScroll->gameObject()->GetComponent<engine::RectTransform>()->GetWorldRect();
        ASSERT_FALSE(rects.empty());
        EXPECT_NEAR(rects.front().yMax(), list.yMax(), 0.5f);
        for (size_t i = 1; i < rects.size(); ++i)
            EXPECT_GT(rects[i - 1].y, rects[i].yMax()) << "row " << i << " overlaps the one above";
        // The box holds no empty space below the last row: the list ends where the rows do.
        EXPECT_NEAR(rects.back().y, list.y, 0.5f);
    }
}

TEST(UpgradesPanelInGameScene, DeletingTheLastBallOfAKindClosesTheListUpUnderTheBoxsTopEdge)
{
    UpgradesScene u({{"ballCount1", 1}, {"ballCount2", 1}, {"showBallIndex", 1}}, {{"money", "0"}});
    u.Open();
    u.s.Run(0.3); // the pop-up has grown to its size
    engine::Canvas::ForceUpdateCanvases(*u.s.world);
    auto rectOf = [](engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->GetWorldRect(); };
    const engine::Rect basicRow = rectOf(u.Row(BallType::BASIC).itemRoot);
    const engine::Rect box = u.panel->box->GetWorldRect();
    const BigNumber firstPrice = DataManager::NewBallCost(BallType::BASIC, 0);

    u.Press(UpgradesScene::RowPath(BallType::BASIC) + "/deleteBtn");
    u.Press(UpgradesScene::RowPath(BallType::BASIC) + "/deleteBtn");
    engine::Canvas::ForceUpdateCanvases(*u.s.world);
    EXPECT_FALSE(u.Row(BallType::BASIC).IsShown());
    EXPECT_EQ(u.s.dm().totalBallCount, 1);
    EXPECT_EQ(u.s.gpm().ballList.size(), 1u);
    EXPECT_NEAR(rectOf(u.Row(BallType::PLASMA).itemRoot).yMax(), basicRow.yMax(), 0.5f);
    EXPECT_NEAR(u.panel->box->GetWorldRect().yMax(), box.yMax(), 0.5f);
    EXPECT_LT(u.panel->box->GetWorldRect().height, box.height);
    // The shop card of the kind: no count, the first ball's price again.
    MainPanelBallItem& card = *u.s.gm().mainPanel->ballItemList[0];
    EXPECT_EQ(card.countText->text(), "");
    EXPECT_EQ(card.priceText->text(), firstPrice.ToString());
    EXPECT_EQ(u.s.data(BallType::BASIC).newBallCost, firstPrice);
}

// An armed delete fires on the next press only if nothing else was pressed in between.
TEST(UpgradesPanelInGameScene, AnArmedDeleteIsDisarmedByAnyOtherPressAndByReopening)
{
    const std::string basic = UpgradesScene::RowPath(BallType::BASIC);
    const std::string plasma = UpgradesScene::RowPath(BallType::PLASMA);
    struct Case
    {
        const char* name;
        std::vector<std::string> between;
    };
    const Case cases[] = {
        {"another row's delete", {plasma + "/deleteBtn"}},
        {"an upgrade of the same row", {basic + "/att2/upgradeBtn"}},
        {"the tap-damage upgrade", {"UpgradesPanel/clickXUpgrade/upgradeBtn"}},
        {"closing and reopening", {"UpgradesPanel/btnClose", "MainPanel/upgradesBtn"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UpgradesScene u({{"ballCount1", 2}, {"ballCount2", 2}, {"showBallIndex", 1}}, {{"money", "1K"}});
        u.Open();
        u.Press(basic + "/deleteBtn");
        ASSERT_TRUE(u.Row(BallType::BASIC).deleteConfirm);
        for (const std::string& p : c.between)
            u.Press(p);
        UpgradePanelItem& row = u.Row(BallType::BASIC);
        EXPECT_FALSE(row.deleteConfirm);
        EXPECT_EQ(row.deleteText->text(), Tr("btn_delete"));
        EXPECT_EQ(row.deleteBtn->gameObject()->GetComponent<engine::Image>()->color, u.s.gm().colorYellow);
        // So the next press arms it again and takes nothing.
        u.Press(basic + "/deleteBtn");
        int count = 0;
        u.s.dm().GetBallCount(BallType::BASIC, count);
        EXPECT_EQ(count, 2);
        EXPECT_TRUE(row.deleteConfirm);
        EXPECT_EQ(row.deleteText->text(), Tr("btn_deletecon"));
        EXPECT_EQ(row.deleteBtn->gameObject()->GetComponent<engine::Image>()->color, u.s.gm().colorRed);
    }
}

TEST(UpgradesPanelInGameScene, ADeleteWithNoBallOfTheKindOnTheFieldTakesNothing)
{
    UpgradesScene u({{"showBallIndex", 2}}, {{"money", "0"}});
    // Counted but not in play: the roster and the counts parted.
    u.s.dm().AddBallCount(BallType::SNIPER, 1);
    u.Open();
    u.Press(UpgradesScene::RowPath(BallType::SNIPER) + "/deleteBtn");
    u.Press(UpgradesScene::RowPath(BallType::SNIPER) + "/deleteBtn");
    int count = 0;
    u.s.dm().GetBallCount(BallType::SNIPER, count);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(u.Row(BallType::SNIPER).IsShown());
    EXPECT_FALSE(u.Row(BallType::SNIPER).deleteConfirm);
    EXPECT_EQ(u.Sounds(), (std::vector<std::string>{"Sound/Error1", "Sound/Error1"}));
}

} // namespace
