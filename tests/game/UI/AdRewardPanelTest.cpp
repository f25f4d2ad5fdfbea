// The advertisement offers and their dialog in the real game scene: which levels offer what, the countdown, the
// dialog's amounts, and one grant per opening whatever the video service reports.
#include "game/UI/AdRewardPanel.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/UI/AdRewardBtn.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/GameSignals.h"
#include "game/Misc/FlyTextPanel.h"
#include "toolkit/SDK/AdPlatform.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/SDK/SimulatedAdService.h"
#include "toolkit/Util/Singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using playfield_test::PlayfieldScene;

AdRewardPanel& Panel(PlayfieldScene& s)
{
    AdRewardPanel* p = s.gm().adRewardPanel;
    EXPECT_NE(p, nullptr);
    return *p;
}

// Asks for the state in the hierarchy, so a button under a hidden parent counts as not shown.
bool Shown(const AdRewardBtn* b)
{
    return b->adBtn->gameObject()->activeInHierarchy();
}

std::string Count(const AdRewardBtn* b)
{
    return b->cdText->text();
}

void Tap(PlayfieldScene& s, engine::Button* b)
{
    s.ui->ClickOn(b->gameObject());
}

// The texts floating over the field now.
std::vector<std::string> Tips(PlayfieldScene& s)
{
    // Only active children count, which leaves out texts that exist but are not floating now. The
    // result keeps the order of the children, and tests compare the whole list, so an extra tip
    // fails as surely as a missing one.
    std::vector<std::string> out;
    for (engine::GameObject* c : s.gm().flyTextPanel->parentTsf->children())
        if (c->activeSelf())
            out.push_back(c->GetComponent<engine::Text>()->text());
    return out;
}

// An advertising platform that keeps every reward action it is handed, for the test to report when it likes.
struct HeldRewards : AdPlatform
{
    std::vector<Action> rewards;
    void ShowRewardVideo(Action onReward, bool, const std::string&) override { rewards.push_back(onReward); }
    void FetchInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, Action, bool) override {}
    void ApplicationExit() override {}
};

// Level 10 and level 100 are offered as well as level 2, while the odd levels 1, 7 and 99 are not.
// The other two buttons stay hidden at each of these levels.
TEST(AdRewardPanel, TheLevelLayoutOffersTheMoneyButtonOnEvenLevelsAndGoldLevels)
{
    struct Case
    {
        int level;
        bool offered;
    };
    const Case cases[] = {{1, false}, {2, true}, {7, false}, {10, true}, {99, false}, {100, true}};
    for (const Case& c : cases)
    {
        PlayfieldScene s({{"gameLevel", c.level}});
        AdRewardPanel& p = Panel(s);
        EXPECT_EQ(Shown(p.btnMoney), c.offered) << c.level;
        EXPECT_FALSE(Shown(p.btnGold)) << c.level;
        EXPECT_FALSE(Shown(p.btnSkillPoint)) << c.level;
        if (c.offered)
        {
            EXPECT_EQ(Count(p.btnMoney), "30") << c.level;
            EXPECT_EQ(p.btnMoney->adRewardType, AdRewardType::Money);
        }
        // An offer only shows the button; opening the dialog takes a tap or a call of ShowPanel.
        EXPECT_FALSE(p.IsShow()) << "the dialog waits for a tap";
    }
}

TEST(AdRewardPanel, AnOfferDueSignalShowsTheButton)
{
    // Level 3 offers nothing by its layout, so the button seen below can only come from the
    // signal.
    PlayfieldScene s({{"gameLevel", 3}});
    AdRewardPanel& p = Panel(s);
    ASSERT_FALSE(Shown(p.btnMoney));
    GameSignals::Raise(&GameSignals::adOfferDue);
    EXPECT_TRUE(Shown(p.btnMoney));
    EXPECT_EQ(Count(p.btnMoney), "30");
}

TEST(AdRewardPanel, TheButtonCountsDownOncePerSecondAndGoesAtTheTickThatWritesZero)
{
    PlayfieldScene s({{"gameLevel", 2}});
    AdRewardBtn* b = Panel(s).btnMoney;
    ASSERT_EQ(Count(b), "30");
    // Steps through 29 ticks with the button visible at each; the thirtieth, after the loop,
    // writes "0" and hides it in the same tick.
    for (int left = 29; left >= 1; --left)
    {
        s.Run(1.0);
        ASSERT_EQ(Count(b), std::to_string(left));
        ASSERT_TRUE(Shown(b)) << left;
    }
    s.Run(1.0);
    EXPECT_EQ(Count(b), "0");
    EXPECT_FALSE(Shown(b));
    // Runs on past the end to show that no later tick brings the button back.
    s.Run(3.0);
    EXPECT_FALSE(Shown(b)) << "the countdown stopped";
}

// Covers an offer that arrives at two moments of a countdown: in the middle, where it is ignored,
// and in the last second, where it starts a new one.
TEST(AdRewardPanel, AnOfferForACountingButtonIsDroppedAndARestartedOneCountsAtOneSpeed)
{
    PlayfieldScene s({{"gameLevel", 2}});
    AdRewardBtn* b = Panel(s).btnMoney;
    // 18 ticks from 30 leave 12.
    s.Run(18.0);
    ASSERT_EQ(Count(b), "12");
    GameSignals::Raise(&GameSignals::adOfferDue);
    EXPECT_EQ(Count(b), "12");
    // In its last second the button still shows "1" but counts as idle: offered then, it starts again at 30,
    // and the tick still due from the first countdown must not run beside the new one.
    s.Run(11.0);
    ASSERT_EQ(Count(b), "1");
    // The counter runs one step ahead of the text: "1" is on the screen while cdTime is already 0,
    // the value that marks the button as free for a new offer.
    ASSERT_EQ(b->cdTime, 0);
    GameSignals::Raise(&GameSignals::adOfferDue);
    EXPECT_EQ(Count(b), "30");
    // Checks three seconds one by one: a leftover tick from the first countdown would take the
    // figure down by two in a second, or by one too early.
    for (int left = 29; left >= 27; --left)
    {
        s.Run(1.0);
        EXPECT_EQ(Count(b), std::to_string(left));
    }
}

// Follows one offer from the tap through cancelling to the next offer, which starts at 30 again
// and does not resume at 12.
TEST(AdRewardPanel, ATapOpensTheDialogAndEndsTheOfferUntilTheNextOne)
{
    PlayfieldScene s({{"gameLevel", 2}});
    AdRewardPanel& p = Panel(s);
    s.Run(18.0);
    ASSERT_EQ(Count(p.btnMoney), "12");
    Tap(s, p.btnMoney->adBtn);
    EXPECT_TRUE(p.IsShow());
    EXPECT_EQ(p.rewardType, AdRewardType::Money);
    EXPECT_EQ(p.okText->text(), "WATCH");
    EXPECT_EQ(p.cancelText->text(), "NO, THANKS");
    // Gives the button up to a second, as it need not vanish in the same frame as the tap.
    s.Run(1.0);
    EXPECT_FALSE(Shown(p.btnMoney)) << "hidden within a second of the tap";
    // Cancel closes without granting, and the button stays away until the next offer.
    const int skillPoints = s.dm().skillPointsCount;
    const BigNumber money = s.dm().moneyCount;
    Tap(s, p.cancelBtn);
    EXPECT_FALSE(p.IsShow());
    s.Run(5.0);
    EXPECT_FALSE(Shown(p.btnMoney));
    EXPECT_EQ(s.dm().moneyCount, money);
    EXPECT_EQ(s.dm().skillPointsCount, skillPoints);
    GameSignals::Raise(&GameSignals::adOfferDue);
    EXPECT_EQ(Count(p.btnMoney), "30");
}

// The choice is random, so the test draws many times and checks the shares loosely; at level 100
// the result is certain and all 360 draws must give money.
TEST(AdRewardPanel, AboveLevel100AnyOfTheThreeIsOfferedAtLevel100OnlyMoney)
{
    for (int level : {100, 101})
    {
        PlayfieldScene s({{"gameLevel", level}});
        AdRewardPanel& p = Panel(s);
        std::map<AdRewardType, int> offered;
        const std::pair<AdRewardBtn*, AdRewardType> buttons[] = {
            {p.btnMoney, AdRewardType::Money},
            {p.btnGold, AdRewardType::Gold},
            {p.btnSkillPoint, AdRewardType::SkillPoint},
        };
        constexpr int kDraws = 360;
        for (int i = 0; i < kDraws; ++i)
        {
            for (auto& [b, type] : buttons)
            {
                // A counting button drops new offers and a visible one would be counted again, so
                // both are cleared before each draw.
                b->cdTime = 0;
                b->Hide();
            }
            p.ShowBtn();
            int shown = 0;
            for (auto& [b, type] : buttons)
                if (Shown(b))
                {
                    ++shown;
                    ++offered[type];
                    EXPECT_EQ(b->adRewardType, type);
                }
            // Fatal, because the shares below mean nothing unless each draw offers exactly one
            // button.
            ASSERT_EQ(shown, 1);
        }
        if (level == 100)
            EXPECT_EQ(offered[AdRewardType::Money], kDraws);
        else
        {
            // 8 : 1 : 9 out of 18: about 160, 20 and 180 of 360.
            EXPECT_GT(offered[AdRewardType::SkillPoint], 0);
            // The bounds stay far from the expected counts so that chance does not fail the test:
            // 4 * 20 = 80 against about 160 or 180, and 300 against about 340 for the two
            // together.
            EXPECT_GT(offered[AdRewardType::Gold], 4 * offered[AdRewardType::SkillPoint]);
            EXPECT_GT(offered[AdRewardType::Money], 4 * offered[AdRewardType::SkillPoint]);
            EXPECT_GT(offered[AdRewardType::Money] + offered[AdRewardType::Gold], 300);
        }
    }
}

// Follows the money offer from the button to the payment, with two disturbances on the way: a
// purchase that raises the balls' power, and a second press of OK.
TEST(AdRewardPanel, TheMoneyOfferPaysTheAmountShownAtOpeningOnceTheVideoIsWatched)
{
    PlayfieldScene s({{"gameLevel", 2}, {"ballCount1", 3}}, {{"money", "1K"}});
    AdRewardPanel& p = Panel(s);
    auto* ads = Find<SimulatedAdService>();
    ASSERT_NE(ads, nullptr);
    Tap(s, p.btnMoney->adBtn);
    // Two minutes' worth of the total power as it stands at opening: a total power of 3 would
    // offer 3 * 2 * 60 = 360.
    const BigNumber amount = BigNumber(s.gpm().AllBallTotalPower().ToDouble()) * 2.0 * 60.0;
    ASSERT_FALSE(amount.IsZero());
    EXPECT_EQ(p.contentText->text(), "Watch a short video to get $" + amount.ToString() + "!");

    // A ball bought before confirming raises the power; the offer keeps its amount.
    s.ui->ClickOn(s.world->Find("MainPanel/ballItemList[0]/buyBtn"));
    s.Frame();
    // Three balls were in the save, so a fourth proves that the purchase went through and the
    // power really changed.
    ASSERT_EQ(s.gpm().ballList.size(), 4u);
    Tap(s, p.okBtn);
    s.Frame();
    ASSERT_TRUE(ads->ShowingRewarded());
    EXPECT_EQ(ads->ShowingSceneKey(), "adReward");
    EXPECT_TRUE(p.IsShow()) << "the dialog stays open while the video plays";
    s.Run(2.0);
    // Pressed again while the video plays: still one video, one grant.
    Tap(s, p.okBtn);
    // Read after the purchase and right before the video ends, so the difference is the grant
    // alone.
    const BigNumber before = s.dm().moneyCount;
    // The reward arrives inside this call: balance, dialog and tip are checked without running
    // another frame.
    ASSERT_TRUE(ads->FinishNow());
    EXPECT_EQ(s.dm().moneyCount, before + amount);
    EXPECT_FALSE(p.IsShow());
    // The second press must not have left another video waiting behind the first.
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(Tips(s), std::vector<std::string>{"+$" + amount.ToString()});
}

// Opens the dialog directly with ShowPanel, so each kind is tested without waiting for its button
// to be drawn. The gold amount depends on the level, 5 at 150 and 10 at 1500.
TEST(AdRewardPanel, EachRewardKindGrantsItsOwnAmountWithItsTip)
{
    struct Case
    {
        AdRewardType type;
        int level;
        const char* content;
        const char* tip;
        int skillPoints;
        int gold;
    };
    const Case cases[] = {
        {AdRewardType::SkillPoint, 150, "Watch a short video to get 1 skill point!", "+1 skill point", 1, 0},
        {AdRewardType::Gold, 150, "Watch a short video to get 5 gold!", "+5 gold", 0, 5},
        {AdRewardType::Gold, 1500, "Watch a short video to get 10 gold!", "+10 gold", 0, 10},
    };
    for (const Case& c : cases)
    {
        PlayfieldScene s({{"gameLevel", c.level}});
        AdRewardPanel& p = Panel(s);
        const int skillPoints = s.dm().skillPointsCount;
        const int gold = s.dm().canUseGoldCount;
        p.ShowPanel(c.type);
        EXPECT_EQ(p.contentText->text(), c.content);
        Tap(s, p.okBtn);
        ASSERT_TRUE(Find<SimulatedAdService>()->FinishNow());
        // Both balances are checked in each case, so a kind that also paid out the other reward
        // would fail.
        EXPECT_EQ(s.dm().skillPointsCount - skillPoints, c.skillPoints) << c.content;
        EXPECT_EQ(s.dm().canUseGoldCount - gold, c.gold) << c.content;
        // The stored value must match the one in memory straight after the grant, without a
        // separate save.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("skillPointCount", 0), s.dm().skillPointsCount) << "saved";
        EXPECT_EQ(Tips(s), std::vector<std::string>{c.tip});
    }
}

// Each opening may pay once at most, and only while it is still the current one. The cases vary
// how often, when and for which opening the reports come in.
TEST(AdRewardPanel, OneOpeningGrantsOnceWhateverTheServiceReports)
{
    struct Case
    {
        const char* name;
        // Runs after the dialog was opened for a skill point and OK pressed once, so rewards[0]
        // already exists.
        std::function<void(PlayfieldScene&, AdRewardPanel&, HeldRewards&)> run;
        int grants;
        bool openAfter;
    };
    // The actions are fetched with at(), which throws if a press of OK did not ask for the video
    // the case relies on. In the last case the dialog has been opened again for the same reward,
    // and the old report must neither pay nor close it; that is why it alone ends open.
    const Case cases[] = {
        {"one report", [](PlayfieldScene&, AdRewardPanel&, HeldRewards& h) { h.rewards.at(0)(); }, 1, false},
        {"the same report twice",
         [](PlayfieldScene&, AdRewardPanel&, HeldRewards& h) {
             h.rewards.at(0)();
             h.rewards.at(0)();
         },
         1, false},
        {"OK pressed again while the video plays, both videos reported",
         [](PlayfieldScene& s, AdRewardPanel& p, HeldRewards& h) {
             Tap(s, p.okBtn);
             h.rewards.at(0)();
             h.rewards.at(1)();
         },
         1, false},
        {"no report (closed early): the dialog waits, and OK tries again",
         [](PlayfieldScene& s, AdRewardPanel& p, HeldRewards& h) {
             EXPECT_TRUE(p.IsShow());
             Tap(s, p.okBtn);
             h.rewards.at(1)();
         },
         1, false},
        {"a report after cancel",
         [](PlayfieldScene& s, AdRewardPanel& p, HeldRewards& h) {
             Tap(s, p.cancelBtn);
             h.rewards.at(0)();
         },
         0, false},
        {"a report for an earlier opening",
         [](PlayfieldScene& s, AdRewardPanel& p, HeldRewards& h) {
             Tap(s, p.cancelBtn);
             p.ShowPanel(AdRewardType::SkillPoint);
             h.rewards.at(0)();
         },
         0, true},
    };
    for (const Case& c : cases)
    {
        PlayfieldScene s({{"gameLevel", 150}});
        HeldRewards held;
        // The manager now points at a local object, so the panel's requests end up in held instead
        // of a playing video.
        SDKManagerV2::Instance()->platform = &held;
        AdRewardPanel& p = Panel(s);
        const int before = s.dm().skillPointsCount;
        p.ShowPanel(AdRewardType::SkillPoint);
        Tap(s, p.okBtn);
        ASSERT_EQ(held.rewards.size(), 1u) << c.name;
        c.run(s, p, held);
        EXPECT_EQ(s.dm().skillPointsCount - before, c.grants) << c.name;
        EXPECT_EQ(p.IsShow(), c.openAfter) << c.name;
        // Cleared while held still exists: held is destroyed before the scene, which was declared
        // first, and the manager would otherwise keep a dangling pointer.
        SDKManagerV2::Instance()->platform = nullptr;
    }
}

// A video can outlast the panel that asked for it. Its stored action must then notice that the
// panel is gone and do nothing.
TEST(AdRewardPanel, AReportAfterThePanelIsGoneTouchesNothing)
{
    PlayfieldScene s({{"gameLevel", 150}});
    HeldRewards held;
    SDKManagerV2::Instance()->platform = &held;
    AdRewardPanel& p = Panel(s);
    const int before = s.dm().skillPointsCount;
    p.ShowPanel(AdRewardType::SkillPoint);
    Tap(s, p.okBtn);
    // A frame passes between the destruction and the report, so the action is called with the
    // panel already gone. From here on the test must not use p.
    s.world->Destroy(p.gameObject());
    s.Frame();
    ASSERT_EQ(held.rewards.size(), 1u);
    held.rewards[0]();
    // Read from the data manager, which outlives the panel, so a grant made without a panel would
    // still be seen.
    EXPECT_EQ(s.dm().skillPointsCount, before);
    SDKManagerV2::Instance()->platform = nullptr;
}

} // namespace
