// The offline earnings pop-up in the real game scene: the amount and its breakdown, the signal that opens it, the
// plain and the video payouts, and an offer paid exactly once whatever the video service reports and when.
#include "game/UI/OfflinePanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Core/GameSignals.h"
#include "game/Misc/FlyTextPanel.h"
#include "toolkit/SDK/AdPlatform.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/SDK/SimulatedAdService.h"
#include "toolkit/Util/Localization.h"

#include <string>
#include <vector>

using playfield_test::PlayfieldScene;

namespace
{

// An advertising platform the test answers for: every rewarded request is kept, and the test reports any of them
// as often as it likes (a platform that reports twice, or late).
class ScriptedAds : public AdPlatform
{
public:
    void ShowRewardVideo(Action onReward, bool, const std::string& sceneKey) override
    {
        // The callback is stored and not run, so no reward is reported until the test calls it.
        // Entry i here belongs to entry i in keys.
        rewards.push_back(std::move(onReward));
        keys.push_back(sceneKey);
    }
    void FetchInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, Action, bool) override {}
    void ApplicationExit() override {}

    std::vector<Action> rewards;
    std::vector<std::string> keys;
};

// A save with balls in play, past level 1.
PlayfieldScene WithBalls(int balls = 3)
{
    // The scene is built directly in the caller's variable, as C++17 guarantees for a returned
    // temporary, so it is neither copied nor moved.
    return PlayfieldScene({{"gameLevel", 21}, {"ballCount1", balls}});
}

// The bricks are taken off the field, so the balls earn nothing and the money moves only by the panel's payouts.
void StopEarning(PlayfieldScene& s)
{
    for (Brick* b : s.ShownBricks())
        b->HideBrick();
}

OfflinePanel& Panel(PlayfieldScene& s)
{
    // Looks the panel up through the game manager on every call, so it may only be used while the
    // panel exists.
    return *s.gm().offlinePanel;
}

void Click(PlayfieldScene& s, engine::Button* b)
{
    s.ui->ClickOn(b->gameObject());
    // One frame runs after the click, so the checks see the state the game settles into.
    s.Frame();
}

BigNumber Power(PlayfieldScene& s)
{
    return s.gpm().AllBallTotalPower();
}

} // namespace

TEST(OfflinePanel, OffersBallPowerTimesWholeMinutesBeyondTheFirstTenAtMostFiveHours)
{
    // Show receives seconds from which the first ten minutes are already taken off. It caps them
    // at 18000 and drops the part of a minute: 14399 s gives 239 minutes, or 3 h 59 min, and 18600
    // s gives 300. With 0 or 59 s the panel still opens, with an offer of nothing.
    const struct
    {
        int64_t rewardTime;
        int hours, minutes, totalMinutes;
    } cases[] = {
        {0, 0, 0, 0},        {59, 0, 0, 0},      {60, 0, 1, 1},      {6600, 1, 50, 110},
        {14399, 3, 59, 239}, {18000, 5, 0, 300}, {18600, 5, 0, 300}, {1000000, 5, 0, 300},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rewardTime);
        // A new scene for each row, because a second Show on an open offer would add its time to
        // the first.
        PlayfieldScene s = WithBalls();
        const BigNumber power = Power(s);
        // Show offers nothing when the total power is below 1, so this has to hold before the
        // amounts mean anything.
        ASSERT_GE(power.ToDouble(), 1.0);
        Panel(s).Show(c.rewardTime);
        ASSERT_TRUE(Panel(s).IsShow());
        const BigNumber reward = power * static_cast<double>(c.totalMinutes);
        EXPECT_EQ(Panel(s).reward, reward);
        const Localization* loc = Localization::Instance();
        // The last argument is the skill's multiplier, 1 without the skill.
        EXPECT_EQ(Panel(s).tipText->text(), loc->GetFormatString("offlineTip", c.hours, c.minutes, reward.ToString(),
                                                                 power.ToString(), c.totalMinutes, 1));
        EXPECT_EQ(Panel(s).adText->text(), loc->GetFormatString("btnGet10x", (reward * 10.0).ToString()));
        EXPECT_EQ(Panel(s).titleText->text(), loc->GetString("offlineTitle"));
        EXPECT_EQ(Panel(s).timeText->text(), loc->GetString("offlineTime"));
        EXPECT_EQ(Panel(s).getText->text(), loc->GetString("btnGet"));
    }
}

TEST(OfflinePanel, TheOfflineCashSkillMultipliesTheOfferByTenAndTheVideoByTenAgain)
{
    PlayfieldScene s = WithBalls();
    s.dm().offlineCase10x = true;
    const BigNumber power = Power(s);
    Panel(s).Show(6600);
    // 110 minutes times the skill's 10. The video text multiplies by 10 again, which gives 11000
    // times the power, while the tip still lists the plain power, 110 and 10 separately.
    const BigNumber reward = power * 1100.0;
    EXPECT_EQ(Panel(s).reward, reward);
    const Localization* loc = Localization::Instance();
    EXPECT_EQ(Panel(s).tipText->text(),
              loc->GetFormatString("offlineTip", 1, 50, reward.ToString(), power.ToString(), 110, 10));
    EXPECT_EQ(Panel(s).adText->text(), loc->GetFormatString("btnGet10x", (power * 11000.0).ToString()));
}

TEST(OfflinePanel, WithNoBallInPlayNothingIsOffered)
{
    // The save has a level but no ball count, so the total power stays below 1 and Show returns
    // without opening.
    PlayfieldScene s({{"gameLevel", 21}});
    ASSERT_LT(Power(s).ToDouble(), 1.0);
    Panel(s).Show(6600);
    EXPECT_FALSE(Panel(s).IsShow());
    EXPECT_FALSE(Panel(s).HasOffer());
}

TEST(OfflinePanel, OpensOnTheGameManagersSignalAfterALongAbsence)
{
    PlayfieldScene s = WithBalls();
    ASSERT_FALSE(Panel(s).IsShow());
    GameSignals::Raise(&GameSignals::offlineTimeDue, int64_t{6600});
    EXPECT_TRUE(Panel(s).IsShow());
    EXPECT_EQ(Panel(s).reward, Power(s) * 110.0);
    // Takes the first offer before the second absence. Left open, it would gather the new time and
    // the amount below would be 220 minutes' worth.
    Click(s, Panel(s).btnGet);

    // The way the game gets there: away two hours, back again.
    s.world->SendApplicationFocus(false);
    // 7200 s away minus the first 600 s leaves 6600 s, or 110 minutes, the same as the signal
    // raised above.
    s.platform.Advance(7200);
    s.world->SendApplicationFocus(true);
    EXPECT_TRUE(Panel(s).IsShow());
    EXPECT_EQ(Panel(s).reward, Power(s) * 110.0);
}

TEST(OfflinePanel, ThePlainButtonPaysTheAmountOnceTellsItAndCloses)
{
    PlayfieldScene s = WithBalls();
    StopEarning(s);
    Panel(s).Show(6600);
    const BigNumber before = s.dm().moneyCount;
    const BigNumber reward = Panel(s).reward;
    Click(s, Panel(s).btnGet);
    EXPECT_EQ(s.dm().moneyCount, before + reward);
    EXPECT_FALSE(Panel(s).IsShow());
    EXPECT_FALSE(Panel(s).HasOffer());
    // One floating text tells the player about the payout.
    EXPECT_EQ(s.gm().flyTextPanel->FlyingCount(), 1);
    // A second tap on the closed panel pays nothing more.
    Click(s, Panel(s).btnGet);
    EXPECT_EQ(s.dm().moneyCount, before + reward);
}

TEST(OfflinePanel, StaysOpenUntilOneOfItsButtonsPays)
{
    PlayfieldScene s = WithBalls();
    Panel(s).Show(6600);
    engine::GameObject* backdrop = s.world->FindAny("OfflinePanel/bgClose");
    ASSERT_NE(backdrop, nullptr);
    // A tap beside the panel must not close it, or the player would lose the offer without being
    // paid.
    s.ui->ClickOn(backdrop);
    s.Frame();
    EXPECT_TRUE(Panel(s).IsShow());
    engine::GameObject* close = s.world->FindAny("OfflinePanel/btnClose");
    ASSERT_NE(close, nullptr);
    // The close button exists in the layout but is kept hidden, so paying is the way out.
    EXPECT_FALSE(close->activeInHierarchy());
}

TEST(OfflinePanel, AnAbsenceReportedWhileAnOfferIsOpenAddsItsTimeToThatOffer)
{
    PlayfieldScene s = WithBalls();
    StopEarning(s);
    Panel(s).Show(6600);
    // Seconds are added up before the cap: 6600 + 1200 = 7800 s, or 130 minutes. Another 18000 s
    // makes 25800 s, which the cap brings down to 300 minutes.
    Panel(s).Show(1200);
    EXPECT_EQ(Panel(s).reward, Power(s) * 130.0);
    Panel(s).Show(18000);
    EXPECT_EQ(Panel(s).reward, Power(s) * 300.0);
    const BigNumber before = s.dm().moneyCount;
    Click(s, Panel(s).btnGet);
    EXPECT_EQ(s.dm().moneyCount, before + Power(s) * 300.0);
    // The next absence is an offer of its own.
    Panel(s).Show(600);
    // Starts again from zero after the payout: 600 s is 10 minutes, with nothing left over from
    // the paid offer.
    EXPECT_EQ(Panel(s).reward, Power(s) * 10.0);
}

TEST(OfflinePanel, AnOfferIsPaidOnceWhateverTheVideoServiceReportsAndWhen)
{
    enum Step
    {
        AdPress,
        GetPress,
        Report0, // the first request's reward is reported
        Report1,
        NewOffer, // another absence, after the first offer was paid
    };
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        double paid; // times the offer's amount, over all steps
        bool open;   // the panel afterwards
    } cases[] = {
        {"one report", {AdPress, Report0}, 10, false},
        {"the same report twice", {AdPress, Report0, Report0}, 10, false},
        {"two requests, both reported", {AdPress, AdPress, Report0, Report1}, 10, false},
        {"a report after the plain button", {AdPress, GetPress, Report0}, 1, false},
        {"no report, then the plain button", {AdPress, GetPress}, 1, false},
        {"the first video unfinished, the second reported", {AdPress, AdPress, Report1}, 10, false},
        {"a late report finds the next offer", {AdPress, GetPress, NewOffer, Report0}, 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared before the scene, so it is destroyed after it and the platform pointer set
        // below stays valid for the scene's whole life.
        ScriptedAds ads;
        PlayfieldScene s = WithBalls();
        SDKManagerV2* sdk = Find<SDKManagerV2>();
        ASSERT_NE(sdk, nullptr);
        sdk->platform = &ads;
        StopEarning(s);
        Panel(s).Show(6600);
        // Keeps the first offer's amount, the unit in which c.paid is counted, even when a later
        // step opens another offer.
        const BigNumber offer = Panel(s).reward;
        const BigNumber before = s.dm().moneyCount;
        for (Step step : c.steps)
        {
            switch (step)
            {
            case AdPress:
                Click(s, Panel(s).btnAd);
                break;
            case GetPress:
                Click(s, Panel(s).btnGet);
                break;
            case Report0:
            case Report1: {
                const size_t i = step == Report0 ? 0 : 1;
                // Ends the test if the request was never made, before the index is used.
                ASSERT_LT(i, ads.rewards.size());
                // Run in place and kept in the list, so a row can report the same request twice.
                ads.rewards[i]();
                s.Frame();
                break;
            }
            case NewOffer:
                Panel(s).Show(6600);
                break;
            }
        }
        EXPECT_EQ(s.dm().moneyCount, before + offer * c.paid);
        EXPECT_EQ(Panel(s).IsShow(), c.open);
        for (const std::string& key : ads.keys)
            EXPECT_EQ(key, "offlineReturnAd");
        sdk->platform = nullptr;
    }
}

TEST(OfflinePanel, OverTheSimulatedVideoAWatchedVideoPaysTenTimesAndAClosedOneLeavesThePlainButton)
{
    for (bool watched : {true, false})
    {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        PlayfieldScene s = WithBalls();
        SimulatedAdService* ads = Find<SimulatedAdService>();
        ASSERT_NE(ads, nullptr);
        StopEarning(s);
        Panel(s).Show(6600);
        const BigNumber offer = Panel(s).reward;
        const BigNumber before = s.dm().moneyCount;
        Click(s, Panel(s).btnAd);
        ASSERT_TRUE(ads->ShowingRewarded());
        EXPECT_EQ(ads->ShowingSceneKey(), "offlineReturnAd");
        if (watched)
        {
            // Slightly longer than the video, so the reward is reported within this run.
            s.Run(ads->videoSeconds + 0.1);
            EXPECT_EQ(s.dm().moneyCount, before + offer * 10.0);
            EXPECT_FALSE(Panel(s).IsShow());
        }
        else
        {
            ads->CloseNow();
            s.Frame();
            // A video closed early pays nothing and leaves the offer open, so the plain button
            // still pays the single amount.
            EXPECT_EQ(s.dm().moneyCount, before);
            ASSERT_TRUE(Panel(s).IsShow());
            Click(s, Panel(s).btnGet);
            EXPECT_EQ(s.dm().moneyCount, before + offer);
        }
    }
}

TEST(OfflinePanel, AReportAfterThePanelIsGonePaysNothing)
{
    ScriptedAds ads;
    PlayfieldScene s = WithBalls();
    SDKManagerV2* sdk = Find<SDKManagerV2>();
    sdk->platform = &ads;
    StopEarning(s);
    Panel(s).Show(6600);
    Click(s, Panel(s).btnAd);
    ASSERT_EQ(ads.rewards.size(), 1u);
    const BigNumber before = s.dm().moneyCount;
    // The stored callback outlives the panel it was made for. The frame completes the removal, and
    // the late call must then do nothing, without touching the destroyed panel.
    s.world->Destroy(Panel(s).gameObject());
    s.Frame();
    ads.rewards[0]();
    EXPECT_EQ(s.dm().moneyCount, before);
    sdk->platform = nullptr;
}
