// The power-up panel in the real game scene: its counters, the cards' texts and masks, a card's tap starting the
// power-up on the field, and the two video offers, each granted once per request whatever the service reports.
#include "game/UI/PowerUpPanel.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/UI/PowerUpItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/PowerUpData.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/SDK/AdPlatform.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/SDK/SimulatedAdService.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using playfield_test::PlayfieldScene;

PowerUpPanel& Panel(PlayfieldScene& s)
{
    PowerUpPanel* p = s.gm().powerUpPanel;
    EXPECT_NE(p, nullptr);
    return *p;
}

// The enum's number is the index, so upItemList must hold its cards in the order of PowerUpType.
// powerUpsDataList is read by the same index further down.
PowerUpItem& Card(PlayfieldScene& s, PowerUpType put)
{
    return *Panel(s).upItemList[static_cast<size_t>(put)];
}

// The frame after showing lets the cards run their first update before a test reads or taps them.
// The one test that needs the moment before that frame calls ShowScreen itself.
void Open(PlayfieldScene& s)
{
    UIManager::Instance()->ShowScreen("PowerUpPanel");
    s.Frame();
}

void Tap(PlayfieldScene& s, engine::Button* b)
{
    s.ui->ClickOn(b->gameObject());
    s.Frame();
}

// This reads the mask's own flag, so a hidden parent does not change the answer. Shown below asks
// for activeInHierarchy instead, which is false as soon as a parent is hidden.
bool Masked(PlayfieldScene& s, PowerUpType put)
{
    return Card(s, put).canUseMask->gameObject()->activeSelf();
}

bool Shown(engine::Button* b)
{
    return b->gameObject()->activeInHierarchy();
}

// An advertising platform that keeps every reward action it is handed, for the test to report when it likes.
struct HeldRewards : AdPlatform
{
    // One entry per request, in the order asked. An action stays here after it is called, so a
    // test can report the same video twice or report an older request late.
    std::vector<std::pair<std::string, Action>> rewards;
    // Returning without calling onReward leaves the request open until the test runs the stored
    // action.
    void ShowRewardVideo(Action onReward, bool, const std::string& key) override
    {
        rewards.emplace_back(key, onReward);
    }
    void FetchInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, Action, bool) override {}
    void ApplicationExit() override {}
};

constexpr PowerUpType kAll[] = {PowerUpType::CashedUp, PowerUpType::ClickFrenzy, PowerUpType::DemonCore,
                                PowerUpType::SnowBall, PowerUpType::GoldX2};

} // namespace

TEST(PowerUpPanel, TheCountersNameTheNextBrickCountThatEarnsACharge)
{
    struct Case
    {
        int broken;
        const char* next;
    };
    // A charge comes every 600 bricks up to 3000, and the text names the next step strictly above
    // the count: 599 gives 600, but 600 already gives 1200. From 3000 on no step is left and the
    // line is empty.
    const Case cases[] = {{0, "Next charge at 600 bricks"},
                          {599, "Next charge at 600 bricks"},
                          {600, "Next charge at 1200 bricks"},
                          {2999, "Next charge at 3000 bricks"},
                          {3000, ""},
                          {45000, ""}};
    PlayfieldScene s({{"pusCount", 2}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.broken);
        // The count is written straight into the data, not earned by breaking bricks, so the
        // charges stay at the 2 loaded from the save in each case.
        s.dm().defeatBrickCount = c.broken;
        Open(s);
        EXPECT_EQ(Panel(s).nextPowerUpAtText->text(), c.next);
        EXPECT_EQ(Panel(s).bricksCountText->text(), fmt::format("Bricks destroyed: {}", c.broken));
        EXPECT_EQ(Panel(s).powerUpsCountText->text(), "Charges: 2");
        // Hidden again so that the next case goes through a full opening, which is when the new
        // count is read.
        Panel(s).Hide();
    }
}

TEST(PowerUpPanel, CardsAreMaskedWithoutAChargeAndOnceTheirPowerUpIsUsedInTheRun)
{
    {
        // With no saved values there is no charge to spend, so all five cards are masked although
        // none has been used.
        PlayfieldScene s;
        Open(s);
        for (PowerUpType put : kAll)
            EXPECT_TRUE(Masked(s, put)) << ToString(put);
    }
    {
        // pus2: the Demon Core used in this run.
        PlayfieldScene s({{"pusCount", 1}, {"pus2", 1}});
        Open(s);
        // The saved key's number is the card's index: pus2 marks DemonCore as used. The other four
        // stay usable because one charge is left.
        for (PowerUpType put : kAll)
            EXPECT_EQ(Masked(s, put), put == PowerUpType::DemonCore) << ToString(put);
        // A tap on the masked card does nothing: the panel stays, the charge stays.
        Tap(s, Card(s, PowerUpType::DemonCore).btn);
        EXPECT_TRUE(Panel(s).IsShow());
        EXPECT_EQ(s.dm().powerUpsCount, 1);
        EXPECT_FALSE(s.gpm().powerDemonCore);
        EXPECT_FALSE(Shown(Panel(s).demonCoreDamageX2Btn)) << "no doubling offer once the core is used";
    }
}

TEST(PowerUpPanel, CardsShowTheirNameAndTheDurationWithTheSkillAndTheOffer)
{
    struct Case
    {
        bool offer;
        bool skill;
        const char* duration;
    };
    // The text lists its parts and does not add them up: the skill puts X2 behind the base of 30
    // and the offer appends +60, so both together read 30X2+60.
    const Case cases[] = {{false, false, "Duration: 30 s"},
                          {false, true, "Duration: 30X2 s"},
                          {true, false, "Duration: 30+60 s"},
                          {true, true, "Duration: 30X2+60 s"}};
    PlayfieldScene s({{"pusCount", 1}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.duration);
        // Both flags have to be set before Open, because the cards write their texts while the
        // panel opens.
        s.dm().powerUpAddDur = c.offer;
        s.dm().powerUpTimex2 = c.skill;
        Open(s);
        for (PowerUpType put : kAll)
        {
            EXPECT_EQ(Card(s, put).nameText->text(), s.dm().powerUpsDataList[static_cast<size_t>(put)]->name);
            // GoldX2 ends with an event and not with a time, so its text is the same in all four
            // cases.
            EXPECT_EQ(Card(s, put).durText->text(),
                      put == PowerUpType::GoldX2 ? "Lasts until the next gold brick" : c.duration);
        }
        // The offer's button goes away once the extra time is held, so it cannot be asked for a
        // second time.
        EXPECT_EQ(Shown(Panel(s).adAddDurBtn), !c.offer);
        Panel(s).Hide();
    }
}

TEST(PowerUpPanel, TheDemonCoreCardAtLevel25DealsThreePerWaveOrSixAfterTheOffer)
{
    for (bool doubled : {false, true})
    {
        SCOPED_TRACE(doubled);
        // puaDEDx2 is the saved state of the doubling offer: 1 loads it as taken, -1 as not taken.
        PlayfieldScene s({{"gameLevel", 25}, {"pusCount", 1}, {"puaDEDx2", doubled ? 1 : -1}});
        Open(s);
        PowerUpItem& card = Card(s, PowerUpType::DemonCore);
        // The card keeps the plain damage of 3 even when doubled. The factor shows in the text as
        // 3x2 and is applied when the power-up starts, which gives the 6 checked below.
        EXPECT_EQ(card.demonCoreDamage, 3);
        EXPECT_NE(card.desText->text().find(doubled ? "deals 3x2 damage" : "deals 3 damage"), std::string::npos)
            << card.desText->text();
        // The bricks are collected before the tap, so the check at the end looks at the same ones
        // that stood there when the core started.
        const std::vector<Brick*> bricks = s.ShownBricks();
        Tap(s, card.btn);
        EXPECT_FALSE(Panel(s).IsShow()) << "a card's tap closes the panel";
        EXPECT_TRUE(s.gpm().powerDemonCore);
        EXPECT_EQ(s.gpm().demonCoreDamage, doubled ? 6 : 3);
        EXPECT_EQ(s.dm().powerUpsCount, 0);
        EXPECT_EQ(s.dm().GetPowerUpState(PowerUpType::DemonCore), 1);
        // Long enough for exactly one wave. The bricks start with 25 hit points, so one wave
        // leaves 25 - 3 = 22, or 25 - 6 = 19 with the offer.
        s.Run(0.35);
        for (const Brick* b : bricks)
            EXPECT_EQ(b->hp, doubled ? 19 : 22);
    }
}

TEST(PowerUpPanel, TheDurationOfferIsGrantedOncePerRequestAndOnlyForAFinishedVideo)
{
    PlayfieldScene s({{"pusCount", 1}});
    HeldRewards held;
    // From here the panel's video requests land in held, not in the simulated service, so the test
    // decides when a reward is reported.
    SDKManagerV2::Instance()->platform = &held;
    Open(s);
    PowerUpPanel& p = Panel(s);
    Tap(s, p.adAddDurBtn);
    ASSERT_EQ(held.rewards.size(), 1u);
    EXPECT_EQ(held.rewards[0].first, "powerUpAddDuration");
    EXPECT_FALSE(s.dm().powerUpAddDur) << "nothing before the video's reward";
    // A second request replaces the first: the first one's report grants nothing.
    Tap(s, p.adAddDurBtn);
    ASSERT_EQ(held.rewards.size(), 2u);
    // The first request's action is still callable but out of date, so it must leave the flag
    // alone.
    held.rewards[0].second();
    EXPECT_FALSE(s.dm().powerUpAddDur);
    held.rewards[1].second();
    EXPECT_TRUE(s.dm().powerUpAddDur);
    EXPECT_FALSE(Shown(p.adAddDurBtn));
    // The open card is rewritten by the reward itself; the panel is not opened again in between.
    EXPECT_EQ(Card(s, PowerUpType::CashedUp).durText->text(), "Duration: 30+60 s");
    // A claim clears the offer; the same report coming again grants nothing.
    s.dm().PowerUpAddDur(false);
    // This action has already paid out once. If the panel did not remember that, the cleared flag
    // would be set again without a new video.
    held.rewards[1].second();
    EXPECT_FALSE(s.dm().powerUpAddDur);
}

TEST(PowerUpPanel, TheDemonCoreOfferThroughTheVideoServiceDoublesTheCardAndStaysHiddenAfter)
{
    PlayfieldScene s({{"gameLevel", 25}, {"pusCount", 1}});
    auto* ads = dynamic_cast<SimulatedAdService*>(SDKManagerV2::Instance()->platform);
    ASSERT_NE(ads, nullptr);
    Open(s);
    PowerUpPanel& p = Panel(s);
    ASSERT_TRUE(Shown(p.demonCoreDamageX2Btn));
    // Closed early: nothing.
    Tap(s, p.demonCoreDamageX2Btn);
    EXPECT_TRUE(p.IsWaitingForVideo());
    EXPECT_TRUE(ads->CloseNow());
    EXPECT_FALSE(s.dm().demonCoreDamageX2);
    // An early close must leave the offer on screen, or the player could not try again.
    EXPECT_TRUE(Shown(p.demonCoreDamageX2Btn));
    // Watched: the card reads "3x2", and the offer stays gone on the next opening.
    Tap(s, p.demonCoreDamageX2Btn);
    ASSERT_TRUE(p.IsWaitingForVideo());
    Tap(s, p.demonCoreDamageX2Btn); // a press while its video plays asks for nothing more
    EXPECT_TRUE(ads->FinishNow());
    EXPECT_TRUE(s.dm().demonCoreDamageX2);
    EXPECT_FALSE(Shown(p.demonCoreDamageX2Btn));
    EXPECT_NE(Card(s, PowerUpType::DemonCore).desText->text().find("3x2"), std::string::npos);
    // Had the extra press queued a second video, it would be showing now that the first has ended.
    EXPECT_FALSE(ads->IsShowing()) << "one video only";
    p.Hide();
    Open(s);
    EXPECT_FALSE(Shown(p.demonCoreDamageX2Btn));
}

TEST(PowerUpPanel, TheCountsFollowTheChargesWhileThePanelIsOpen)
{
    PlayfieldScene s({{"pusCount", 0}});
    Open(s);
    EXPECT_TRUE(Masked(s, PowerUpType::SnowBall));
    // No frame runs and the panel is not reopened before the checks, so the text and the masks
    // must change within this call.
    s.dm().AddPowerUpsCount(1); // "eventOnPUC"
    EXPECT_EQ(Panel(s).powerUpsCountText->text(), "Charges: 1");
    EXPECT_FALSE(Masked(s, PowerUpType::SnowBall));
}

TEST(PowerUpPanel, ACardPressedInTheFrameThePanelFirstOpensStartsItsPowerUp)
{
    PlayfieldScene s({{"pusCount", 1}});
    UIManager::Instance()->ShowScreen("PowerUpPanel");
    // No frame lies between showing and pressing, so the card's button must already be wired when
    // ShowScreen returns. Wiring it in the first update would lose this tap.
    s.ui->ClickOn(Card(s, PowerUpType::SnowBall).btn->gameObject());
    EXPECT_TRUE(s.gpm().powerSnowBall);
    EXPECT_FALSE(Panel(s).IsShow());
}

TEST(PowerUpPanel, AnOpenPanelRewritesItsTextsInTheNewLanguage)
{
    PlayfieldScene s({{"gameLevel", 25}, {"pusCount", 1}});
    Open(s);
    ASSERT_EQ(Panel(s).titleText->text(), "POWER-UPS");
    Localization* loc = Localization::Instance();
    loc->SetLanguage(SystemLanguage::Chinese);
    // Setting the language does not by itself show that the panel reacts; this event is what tells
    // it to rewrite its texts. It takes effect at once, without a frame.
    ZoEvent::EventManager::Instance()->PushEvent(UConst::Event_LanguageChanage, nullptr, std::nullopt);
    EXPECT_EQ(Panel(s).titleText->text(), loc->GetString("title_PowerUp"));
    // Without this check, a title left in English by both the panel and the string table would
    // pass the comparison above.
    EXPECT_NE(Panel(s).titleText->text(), "POWER-UPS");
    EXPECT_EQ(Card(s, PowerUpType::SnowBall).nameText->text(), loc->GetString("puN_SnowBall"));
    // Level 25 without the offer gives plain damage 3, so the rewritten text must carry that
    // number again and not just the new words.
    EXPECT_EQ(Card(s, PowerUpType::DemonCore).desText->text(), loc->GetFormatString("puD_DemonCore", "3"));
}
