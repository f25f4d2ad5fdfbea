/*
 * Checks the main panel's shop, feature buttons, ball counter, level reward, power-up strip and
 * top bar against the numbers in the data layer. A test sets fields of dm or presses a button,
 * then reads texts, colours and active flags. Writing a dm field directly announces nothing, so
 * such tests call the matching refresh method themselves, while others go through dm's own methods
 * to prove that the panel follows. The aliases all name the same fixture and only give the suites
 * separate names. Tests that need the filled shop call FinishStartUp first.
 */
#include "game/UI/MainPanel.h"

#include "game/UI/MainPanelScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using MainPanelStartUp = MainPanelScene;

TEST_F(MainPanelStartUp, BuildsTheShopAndShowsTheLoadedNumbersAfterAFifthOfASecond)
{
    // A fatal check, because the loops below index both lists with the same i.
    ASSERT_EQ(panel->ballItemList.size(), dm->tempBallDataList.size());
    // Before the start-up delay the shop is not filled yet.
    EXPECT_EQ(panel->ballItemList[0]->tbd, nullptr);
    // The top bar is already right at this point, unlike the shop, which waits for the delay.
    EXPECT_EQ(panel->moneyText->text(), "$:" + dm->moneyCount.ToString());
    EXPECT_EQ(panel->blackBrickCountText->text(), "BB:" + dm->blackBricksCount.ToString());

    FinishStartUp();
    EXPECT_TRUE(panel->IsShow());
    // Compares addresses, not contents: item i must point at the data layer's own object i, so
    // that later changes to price or power reach the item.
    for (size_t i = 0; i < panel->ballItemList.size(); ++i)
        EXPECT_EQ(panel->ballItemList[i]->tbd, dm->tempBallDataList[i].get()) << i;
    MainPanelBallItem* basic = panel->ballItemList[0];
    EXPECT_EQ(basic->nameText->text(), "Basic");
    EXPECT_EQ(basic->priceText->text(), basic->tbd->newBallCost.ToString());
    // With no ball of the kind owned, the count is left blank instead of reading 0.
    EXPECT_EQ(basic->countText->text(), "");
    // Kinds are revealed one at a time: a new game shows only the first.
    EXPECT_TRUE(basic->gameObject()->activeSelf());
    for (size_t i = 1; i < panel->ballItemList.size(); ++i)
        EXPECT_FALSE(panel->ballItemList[i]->gameObject()->activeSelf()) << i;
    EXPECT_EQ(panel->totalBallCount->text(), "BALLS\n0/30");
    EXPECT_EQ(panel->mainPanelPowerUpItem[0]->nameText->text(), dm->powerUpsDataList[0]->name);
}

TEST_F(MainPanelStartUp, ReachesTheNamedObjectsByPath)
{
    // Looked up straight after the build, without FinishStartUp, so these names must come from the
    // screen builder and not from filling the shop. List members carry their index in the name.
    for (const char* path : {"MainPanel/ballItemList[0]/buyBtn", "MainPanel/upgradesBtn", "MainPanel/moneyText",
                             "MainPanel/settingBtn", "MainPanel/mainPanelPowerUpItem[4]", "MainPanel/topLeftTsf",
                             "MainPanel/ballItemList[5]/priceBg/priceText", "MainPanel/exitBossBtn"})
        EXPECT_NE(world->FindAny(path), nullptr) << path;
}

struct FeatureCase
{
    // The level alone decides while reach101 is false. Once it is true, the level no longer
    // matters.
    int level;
    bool reach101;
    bool powerUps, achievement, prestige, skills;
};

using MainPanelFeatureButtons = MainPanelScene;

TEST_F(MainPanelFeatureButtons, AppearByLevelOrAllOnceLevel101WasReached)
{
    FinishStartUp();
    // Rows sit at the thresholds: power-ups appear at 7 (6 is too low), achievements at 11 (10 is
    // too low), prestige is there at 21, and skills appear at 101 (100 is too low). The last row
    // is a run back at level 3 after 101 was reached, where all four show.
    const FeatureCase cases[] = {
        {1, false, false, false, false, false}, {6, false, false, false, false, false},
        {7, false, true, false, false, false},  {10, false, true, false, false, false},
        {11, false, true, true, false, false},  {21, false, true, true, true, false},
        {100, false, true, true, true, false},  {101, false, true, true, true, true},
        {3, true, true, true, true, true},
    };
    for (const FeatureCase& c : cases)
    {
        dm->curLevel = c.level;
        dm->reach101Level = c.reach101;
        // The two fields above were written directly, so the buttons have to be refreshed by hand.
        panel->UpdateSystemBtnShow();
        EXPECT_EQ(Shown(panel->powerUpsBtn), c.powerUps) << c.level;
        EXPECT_EQ(Shown(panel->achievementBtn), c.achievement) << c.level;
        EXPECT_EQ(Shown(panel->presitigeBtn), c.prestige) << c.level;
        EXPECT_EQ(Shown(panel->skillsBtn), c.skills) << c.level;
        // These two depend on neither the level nor the flag.
        EXPECT_TRUE(Shown(panel->upgradesBtn));
        EXPECT_TRUE(Shown(panel->settingBtn));
    }
}

TEST_F(MainPanelFeatureButtons, ReachingLevel7InTheFirstRunShowsThePowerUpButton)
{
    FinishStartUp();
    ASSERT_FALSE(Shown(panel->powerUpsBtn));
    // Goes through dm instead of writing curLevel, and no frame or refresh call follows: the panel
    // must react within this call. Level 7 is still below the 11 that achievements need.
    dm->UpdateCurLevel(7);
    EXPECT_TRUE(Shown(panel->powerUpsBtn));
    EXPECT_FALSE(Shown(panel->achievementBtn));
}

struct BallCountCase
{
    // The text turns red when total is equal to or above max, so 29/30 stays white and 30/30 is
    // red.
    int total, max;
    const char* text;
    bool red;
};

using MainPanelBallCount = MainPanelScene;

// A total above the maximum is shown as it is, not cut down: 31 of 30 reads "31/30". The maximum
// is not fixed at 30 either, as the 45 row shows.
TEST_F(MainPanelBallCount, TurnsRedAtTheMaximum)
{
    for (const BallCountCase& c :
         {BallCountCase{29, 30, "BALLS\n29/30", false}, BallCountCase{30, 30, "BALLS\n30/30", true},
          BallCountCase{31, 30, "BALLS\n31/30", true}, BallCountCase{0, 45, "BALLS\n0/45", false}})
    {
        dm->totalBallCount = c.total;
        dm->ballMaxCount = c.max;
        panel->UpdateBallCount();
        EXPECT_EQ(panel->totalBallCount->text(), c.text);
        EXPECT_EQ(panel->totalBallCount->color, c.red ? gm->colorRed : engine::Color::white()) << c.text;
    }
}

using MainPanelLevelComplete = MainPanelScene;

TEST_F(MainPanelLevelComplete, ZeroBonusShowsNothingAndPaysNothing)
{
    FinishStartUp();
    const BigNumber before = dm->moneyCount;
    panel->ShowLevelCompleteReward(0);
    // A negative bonus takes the same way out as zero. Multiplied by the level, it would otherwise
    // take money from the player.
    panel->ShowLevelCompleteReward(-3);
    EXPECT_FALSE(panel->levelCompleteRewardRoot->activeSelf());
    EXPECT_EQ(dm->moneyCount, before);
}

TEST_F(MainPanelLevelComplete, ASecondCompletionReplacesTheTextAndRestartsTheTwoSeconds)
{
    FinishStartUp();
    const BigNumber start = dm->moneyCount;
    // The reward is the bonus times the current level, so the level is set before the call: 5 x 12
    // = 60.
    dm->curLevel = 12;
    panel->ShowLevelCompleteReward(5);
    EXPECT_TRUE(panel->levelCompleteRewardRoot->activeSelf());
    EXPECT_EQ(panel->levelCompleteRewardText->text(), "Level 12 cleared! +$60.00 (5 x 12)");
    // The money is paid in the same call that shows the text, not when the text goes away.
    EXPECT_EQ(dm->moneyCount, start + BigNumber(60));

    // The first text alone would close at 2.0 s. The second call comes at 1.5 s and moves the
    // closing to 3.5 s, which lies between the last two checks at 3.4 s and 3.6 s.
    Advance(1.5);
    dm->curLevel = 13;
    panel->ShowLevelCompleteReward(5);
    EXPECT_EQ(panel->levelCompleteRewardText->text(), "Level 13 cleared! +$65.00 (5 x 13)");
    // Both rewards are kept, 60 + 65 = 125: only the text is replaced.
    EXPECT_EQ(dm->moneyCount, start + BigNumber(125));

    Advance(1.0); // 2.5 s after the first: still up
    EXPECT_TRUE(panel->levelCompleteRewardRoot->activeSelf());
    Advance(0.9); // 1.9 s after the second
    EXPECT_TRUE(panel->levelCompleteRewardRoot->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(panel->levelCompleteRewardRoot->activeSelf());
}

using MainPanelBuy = MainPanelScene;

TEST_F(MainPanelBuy, AtTheBallMaximumRefusesEvenWithMoney)
{
    FinishStartUp();
    MainPanelBallItem* basic = panel->ballItemList[0];
    dm->totalBallCount = dm->ballMaxCount;
    // Ten times the price, so the ball limit is the only reason left to refuse.
    dm->moneyCount = basic->tbd->newBallCost * 10.0;
    const BigNumber money = dm->moneyCount;
    // Press succeeds although the purchase is refused: the button stays usable and its handler
    // decides, which is how the player gets to see the reason.
    ASSERT_TRUE(basic->buyBtn->Press());
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"Ball limit reached"});
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/Error1"});
    EXPECT_EQ(dm->moneyCount, money);
    EXPECT_EQ(dm->showBallIndex, 0);
}

TEST_F(MainPanelBuy, WithoutEnoughMoneyRefusesAndChangesNothing)
{
    FinishStartUp();
    MainPanelBallItem* basic = panel->ballItemList[0];
    // Taken as a copy, so the later check can tell whether a refused purchase moved the price.
    const BigNumber cost = basic->tbd->newBallCost;
    dm->moneyCount = cost - BigNumber(1);
    // Money was set directly, so the tint is refreshed by hand. The tint is only a sign, as the
    // press below still goes through and is answered with a message.
    basic->UpdateBuyBtn();
    EXPECT_EQ(basic->priceBg->color, gm->btnGreenDisable);
    ASSERT_TRUE(basic->buyBtn->Press());
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"Not enough money"});
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/Error1"});
    EXPECT_EQ(dm->moneyCount, cost - BigNumber(1));
    EXPECT_EQ(basic->tbd->newBallCost, cost);
    EXPECT_EQ(dm->showBallIndex, 0);
}

TEST_F(MainPanelBuy, ExactMoneyBuysAndRevealsTheNextKind)
{
    FinishStartUp();
    MainPanelBallItem* basic = panel->ballItemList[0];
    // Exactly the price: the comparison must accept equal amounts and leave zero behind.
    dm->moneyCount = basic->tbd->newBallCost;
    basic->UpdateBuyBtn();
    EXPECT_EQ(basic->priceBg->color, gm->btnGreenEnable);
    ASSERT_FALSE(panel->ballItemList[1]->gameObject()->activeSelf());

    ASSERT_TRUE(basic->buyBtn->Press());
    EXPECT_TRUE(FloatingTexts().empty());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/Click"});
    EXPECT_TRUE(dm->moneyCount.IsZero());
    // The new balance is written to the preferences by the purchase itself. The default "?" would
    // show up if the key had never been saved.
    EXPECT_EQ(engine::PlayerPrefs::GetString("money", "?"), "0.00");
    // Buying the newest visible kind moves the index from 0 to 1, and that reveals the second
    // item.
    EXPECT_EQ(dm->showBallIndex, 1);
    EXPECT_TRUE(panel->ballItemList[1]->gameObject()->activeSelf());
    // No refresh is called here: the purchase updates the tint itself, since zero money can't pay
    // for another ball.
    EXPECT_EQ(basic->priceBg->color, gm->btnGreenDisable);
}

TEST_F(MainPanelBuy, PriceTintFollowsMoneyChangesWhileTheItemIsShown)
{
    FinishStartUp();
    MainPanelBallItem* basic = panel->ballItemList[0];
    dm->moneyCount = BigNumber(0);
    basic->UpdateBuyBtn();
    ASSERT_EQ(basic->priceBg->color, gm->btnGreenDisable);
    // Money earned by the field is announced on the bus, at most every 0.9 s.
    dm->AddMoney(basic->tbd->newBallCost);
    // The test sends the announcement itself instead of waiting for it. The event is matched by
    // its name, so the spelling must stay the same as the listener's.
    ZoEvent::EventManager::Instance()->PushEvent("evemtMoneyChange", nullptr, std::vector<std::any>{});
    EXPECT_EQ(basic->priceBg->color, gm->btnGreenEnable);

    // A hidden item no longer listens.
    MainPanelBallItem* hidden = panel->ballItemList[2];
    // Black serves as a marker: if this item still listened, the event would repaint it with one
    // of the two tints. Item 2 is hidden because a new game shows only item 0.
    hidden->priceBg->color = engine::Color::black();
    ZoEvent::EventManager::Instance()->PushEvent("evemtMoneyChange", nullptr, std::vector<std::any>{});
    EXPECT_EQ(hidden->priceBg->color, engine::Color::black());
}

using MainPanelBallDetails = MainPanelScene;

TEST_F(MainPanelBallDetails, ShowWhileTheBuyButtonIsHeldAndHideOnRelease)
{
    FinishStartUp();
    MainPanelBallItem* basic = panel->ballItemList[0];
    int exits = 0;
    // Counts how often the end of the hold is announced, next to the panel's own listener.
    basic->buttonPress->m_ExitEvent.AddListener([&] { ++exits; });
    engine::PointerEventData e;
    basic->buttonPress->OnPointerDown(e);
    EXPECT_TRUE(basic->buttonPress->IsDown());
    EXPECT_TRUE(basic->buttonPress->IsPress());
    // The details open within the pointer-down call, before any frame has run.
    ASSERT_TRUE(panel->ballInfo->infoRoot->activeSelf());
    // The number in brackets is how many balls of the kind are owned.
    EXPECT_EQ(panel->ballInfo->ballName->text(), "Basic(0)");
    EXPECT_EQ(panel->ballInfo->ballDesc->text(), "Bounces around");
    // Above the card; the first card sits at the screen's edge, so the pop-up is moved in sideways.
    EXPECT_FLOAT_EQ(panel->ballInfo->infoRoot->transform().position().y, basic->ballInfoPos->transform().position().y);
    EXPECT_GT(panel->ballInfo->infoRoot->transform().position().x, basic->ballInfoPos->transform().position().x);
    // IsDown lasts only for the frame of the press, while IsPress holds until the pointer leaves
    // or lifts. One frame tells them apart.
    world->Frame(0.02);
    EXPECT_FALSE(basic->buttonPress->IsDown());
    EXPECT_TRUE(basic->buttonPress->IsPress());

    // Leaving and then lifting ends the hold twice over.
    basic->buttonPress->OnPointerExit(e);
    EXPECT_FALSE(panel->ballInfo->infoRoot->activeSelf());
    basic->buttonPress->OnPointerUp(e);
    // Exit and up each fire the event, so listeners must cope with hearing it twice for one hold.
    EXPECT_EQ(exits, 2);
    EXPECT_FALSE(basic->buttonPress->IsPress());
}

struct PowerLineCase
{
    BallType kind;
    bool basicx2;
    int prestigeMultiplier;
    // The doubling for BASIC times the prestige multiplier. BASIC with both gives 2 x 3 = 6; for
    // PLASMA the basicx2 flag counts for nothing, so true with 1 gives 1.
    int expectMultiplier; // 1: the short form
};

TEST_F(MainPanelBallDetails, PowerLineShowsTheMultiplierWhenAboveOne)
{
    const PowerLineCase cases[] = {
        {BallType::BASIC, true, 1, 2},  {BallType::BASIC, false, 1, 1},  {BallType::BASIC, true, 3, 6},
        {BallType::PLASMA, true, 1, 1}, {BallType::PLASMA, false, 2, 2},
    };
    for (const PowerLineCase& c : cases)
    {
        dm->basicBallPowerx2 = c.basicx2;
        dm->prestigeBallPowerMultiplier = c.prestigeMultiplier;
        TempBallData* tbd = dm->GetTempBallData(c.kind);
        ASSERT_NE(tbd, nullptr);
        // Calls the pop-up directly, so neither the filled shop nor a held button is needed.
        panel->ballInfo->ShowBallInfo(tbd, {0.f, 0.f, 0.f});
        // Above 1 the line adds the base power and the multiplier in brackets; at exactly 1 the
        // brackets are left out.
        const std::string expected =
            c.expectMultiplier > 1 ? fmt::format("Power:{}({}x{})", tbd->finalPower, tbd->power, c.expectMultiplier)
                                   : fmt::format("Power:{}", tbd->finalPower);
        EXPECT_EQ(panel->ballInfo->att2->text(), expected) << ToString(c.kind) << " " << c.prestigeMultiplier;
    }
}

TEST_F(MainPanelBallDetails, SpeedAndKindLines)
{
    TempBallData* plasma = dm->GetTempBallData(BallType::PLASMA);
    TempBallData* scatter = dm->GetTempBallData(BallType::SCATTER);
    TempBallData* sniper = dm->GetTempBallData(BallType::SNIPER);
    // Speed follows the same pattern as power: 1 gives the short form, and 2 adds the base speed
    // with "x2".
    dm->prestigeBallSpeedIncrease = 1;
    panel->ballInfo->ShowBallInfo(plasma, {});
    EXPECT_EQ(panel->ballInfo->att1->text(), fmt::format("Speed:{}", plasma->uiShowSpeed));
    EXPECT_EQ(panel->ballInfo->att3->text(), fmt::format("Range:{}", plasma->range));
    dm->prestigeBallSpeedIncrease = 2;
    panel->ballInfo->ShowBallInfo(scatter, {});
    EXPECT_EQ(panel->ballInfo->att1->text(), fmt::format("Speed:{}({}x2)", scatter->uiShowSpeed, scatter->speed));
    EXPECT_EQ(panel->ballInfo->att3->text(), fmt::format("Extra balls:{}", scatter->extraBall));
    // The third line depends on the kind: range for plasma, extra balls for scatter, nothing for
    // sniper. Sniper comes after scatter in the same pop-up, so the earlier text must be cleared
    // and not just left alone.
    panel->ballInfo->ShowBallInfo(sniper, {});
    EXPECT_EQ(panel->ballInfo->att3->text(), "");
}

using MainPanelPowerUpStrip = MainPanelScene;

TEST_F(MainPanelPowerUpStrip, DoubledGoldSlotShowsWithAnEmptyTimer)
{
    FinishStartUp();
    // Slot 4 belongs to doubled gold, which is a plain on/off state without a countdown, hence the
    // blank timer. The strip is refreshed by hand after each change.
    dm->SetDoubleGold(true);
    panel->UpdatePowerUpsItem();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(panel->mainPanelPowerUpItem[i]->gameObject()->activeSelf()) << i;
    EXPECT_TRUE(panel->mainPanelPowerUpItem[4]->gameObject()->activeSelf());
    EXPECT_EQ(panel->mainPanelPowerUpItem[4]->cdText->text(), "");
    dm->SetDoubleGold(false);
    panel->UpdatePowerUpsItem();
    EXPECT_FALSE(panel->mainPanelPowerUpItem[4]->gameObject()->activeSelf());
}

using MainPanelTexts = MainPanelScene;

TEST_F(MainPanelTexts, FixedFormatsOfTheTopBar)
{
    panel->SetLevelText(42);
    // Money and brick counts arrive as finished strings and are shown unchanged behind their
    // prefix. The level arrives as a number.
    panel->UpdateMoneyText("1.5K");
    panel->UpdateBlackBrickCount("12");
    EXPECT_EQ(panel->levelText->text(), "Level 42");
    EXPECT_EQ(panel->moneyText->text(), "$:1.5K");
    EXPECT_EQ(panel->blackBrickCountText->text(), "BB:12");
    // The argument says whether to hide, so true switches the text off.
    panel->HideLevelText(true);
    EXPECT_FALSE(panel->levelText->gameObject()->activeSelf());
    panel->ShowExitBossBtn(true);
    EXPECT_TRUE(Shown(panel->exitBossBtn));
}

TEST_F(MainPanelTexts, MoneyHookRewritesTheMoneyLine)
{
    // No panel method is called: adding money must reach the text by itself. The expected text
    // uses ToString, so the test doesn't fix how 1500 is written.
    dm->AddMoney(BigNumber(1500));
    EXPECT_EQ(panel->moneyText->text(), "$:" + dm->moneyCount.ToString());
}

TEST_F(MainPanelTexts, LanguageChangeRenamesTheBallKinds)
{
    FinishStartUp();
    // The English entry is changed too, so a name left over from before ("Basic") and a name from
    // the wrong language ("Plain") both differ from the expected one.
    loc->languages = {{"English", "BASIC_n=Plain\n"}, {"Chinese", "BASIC_n=基础\n"}};
    loc->SetLanguage(SystemLanguage::Chinese);
    panel->OnLanguageChange();
    EXPECT_EQ(panel->ballItemList[0]->nameText->text(), "基础");
}

TEST_F(MainPanelTexts, ScreenButtonsPlayTheClickEvenWhileTheirScreensAreAbsent)
{
    FinishStartUp();
    // With the flag set, the four feature buttons show at the starting level; the exit button is
    // switched on separately. That makes all seven visible.
    dm->reach101Level = true;
    panel->UpdateSystemBtnShow();
    panel->ShowExitBossBtn(true);
    int pressed = 0;
    for (engine::Button* b : {panel->upgradesBtn, panel->powerUpsBtn, panel->achievementBtn, panel->presitigeBtn,
                              panel->settingBtn, panel->skillsBtn, panel->exitBossBtn})
        pressed += b->Press();
    EXPECT_EQ(pressed, 7);
    EXPECT_EQ(Sounds(), std::vector<std::string>(7, "Sound/Click"));
}

} // namespace
