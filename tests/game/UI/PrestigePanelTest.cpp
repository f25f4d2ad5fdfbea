// The prestige panel in the real game scene: opened from the main panel's button, its texts and rows, the claim
// dialog, the claim (plain and after a video), and what the panel listens to. Buttons are tapped through the UI
// system as a finger would.
#include "game/UI/PrestigePanel.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Core/GameSignals.h"
#include "game/Core/PrestigeData.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/UI/MainPanel.h"
#include "game/UI/PrestigePanelItem.h"
#include "support/FloatingTexts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/Core/SoundManagerTestAudio.h"
#include "toolkit/Game/UI/MessageBoxUI.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/SDK/AdPlatform.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/SDK/SimulatedAdService.h"
#include "toolkit/Util/Localization.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using playfield_test::PlayfieldScene;
using SavedInts = std::vector<std::pair<std::string, int>>;

// Sounds recorded, each over within a frame, so that no run of taps finds every channel busy.
struct ShortRecordedSounds
{
    // The member audio is built before this body runs, so its back end is there to be set. A
    // longer clip would keep its channel busy across several taps, and later sounds might then not
    // start.
    ShortRecordedSounds() { audio.backend.clipLength = 0.01f; }
    ScopedRecordingAudio audio;
};

// The game scene with its sounds recorded (the audio back end goes in before the scene is built).
struct PrestigeScene : ShortRecordedSounds
{
    // A base class is built before the members, which puts the recording audio in place before s
    // creates the scene. Holding it as a member declared after s would reverse that order.
    explicit PrestigeScene(SavedInts saved) : s(std::move(saved)) {}

    PrestigePanel& panel() const { return *s.gm().prestigePanel; }
    // Hidden objects are found as well, and a path that matches nothing fails the test. So a
    // mistyped path cannot pass for a button that is merely hidden.
    engine::GameObject* Object(const std::string& path) const
    {
        engine::GameObject* o = s.world->FindAny(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // A tap on the button at path, then a frame; false (and nothing tapped) when it is not on screen.
    bool Tap(const std::string& path)
    {
        engine::GameObject* o = Object(path);
        if (!o || !o->activeInHierarchy())
            return false;
        s.ui->ClickOn(o);
        s.Frame();
        return true;
    }
    // Opens the panel the way a player does, then drops the sound of that tap. Sounds() therefore
    // counts from the open panel on. An ASSERT that fails here ends only this helper, not the
    // calling test.
    void Open()
    {
        ASSERT_TRUE(Tap("MainPanel/presitigeBtn"));
        ASSERT_TRUE(panel().IsShow());
        audio.backend.started.clear();
    }
    // A missing object or text component comes back as a readable marker holding the path, so a
    // comparison fails with a useful message and nothing null is dereferenced.
    std::string TextAt(const std::string& path) const
    {
        engine::GameObject* o = Object(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    bool Shown(const std::string& path) const
    {
        engine::GameObject* o = Object(path);
        return o && o->activeInHierarchy();
    }
    std::vector<std::string> Sounds() const { return audio.backend.StartedClips(); }
    std::vector<std::string> FloatingTexts() const { return FloatingTextsOf(*s.gm().flyTextPanel); }
    // The string is looked up in the language set at the time of the call, so a test that switches
    // languages must call this after the switch.
    static std::string Loc(const std::string& key) { return Localization::Instance()->GetString(key); }

    PlayfieldScene s;
};

// A run of level 157 with gold to claim, some usable gold and two balls on the field.
const SavedInts kLateRun = {{"gameLevel", 157}, {"goldCount", 12}, {"cuGoldCount", 3}, {"ballCount1", 2}};

// An advertising platform that keeps the rewards it was asked for, so a test can report one twice, or late.
class HeldRewardPlatform : public AdPlatform
{
public:
    // rewards and keys grow together, so rewards[i] is the action of the request made with
    // keys[i].
    std::vector<Action> rewards;
    std::vector<std::string> keys;
    // The action is stored and not called. As it stays in the list, rewards[0]() can be run any
    // number of times.
    void ShowRewardVideo(Action onReward, bool, const std::string& sceneKey) override
    {
        rewards.push_back(std::move(onReward));
        keys.push_back(sceneKey);
    }
    void FetchInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, Action, bool) override {}
    void ApplicationExit() override {}
};

// Puts a platform behind the scene's bridge for the lifetime of the object.
class ScopedAdPlatform
{
public:
    // The platform in use is remembered before it is replaced, so the initialiser must come before
    // the body.
    explicit ScopedAdPlatform(AdPlatform* p) : m_old(SDKManagerV2::Instance()->platform)
    {
        SDKManagerV2::Instance()->platform = p;
    }
    // A destructor also runs when a failed ASSERT leaves the test early, so the scene's own
    // platform is put back on that path too.
    ~ScopedAdPlatform() { SDKManagerV2::Instance()->platform = m_old; }
    // A copy would restore the old platform at its own end, while the original still counts on the
    // new one.
    ScopedAdPlatform(const ScopedAdPlatform&) = delete;
    ScopedAdPlatform& operator=(const ScopedAdPlatform&) = delete;

private:
    AdPlatform* m_old;
};

// Reopens the dialog until it offers `bonus` (each opening draws anew).
void OfferBonus(PrestigeScene& p, PrestigeAdType bonus)
{
    // Each tap on claimBtn draws a bonus anew. The loop ends at once if the wanted one is already
    // on offer in an open dialog, and the limit of 100 keeps a bonus that is not drawn from
    // hanging the test.
    for (int i = 0; i < 100 && !(p.panel().IsDialogShow() && p.panel().prestigeAdType == bonus); ++i)
        ASSERT_TRUE(p.Tap("PrestigePanel/claimBtn"));
    // Fails with the bonus last drawn if 100 taps did not bring the wanted one.
    ASSERT_EQ(p.panel().prestigeAdType, bonus);
}

// Nothing of the run has been claimed.
void ExpectUnclaimed(const PrestigeScene& p)
{
    // These are the numbers of kLateRun, so the helper fits only scenes built from it. goldCount
    // is the gold still to be claimed, canUseGoldCount the gold that can be spent.
    EXPECT_EQ(p.s.dm().curLevel, 157);
    EXPECT_EQ(p.s.dm().goldCount, 12);
    EXPECT_EQ(p.s.dm().canUseGoldCount, 3);
    EXPECT_EQ(p.s.dm().prestigeCount, 0);
    EXPECT_EQ(p.s.gpm().ballList.size(), 2u);
}

// Exactly one plain claim of kLateRun: 12 gold paid, the level cut once, money back to 50.
void ExpectClaimedOncePlain(const PrestigeScene& p)
{
    // A tenth of level 157, rounded down, is 15. The usable gold is also 15, but for another
    // reason: the 3 already held plus the 12 claimed. A second claim would cut the level again, to
    // 1.
    EXPECT_EQ(p.s.dm().curLevel, 15);
    EXPECT_EQ(p.s.dm().goldCount, 0);
    EXPECT_EQ(p.s.dm().canUseGoldCount, 15);
    EXPECT_EQ(p.s.dm().prestigeCount, 1);
    EXPECT_EQ(p.s.money(), "50.00");
}

TEST(PrestigePanelTexts, OpeningShowsTheGoldTheNextGoldLevelAndOneRowPerUpgrade)
{
    PrestigeScene p(kLateRun);
    p.Open();
    EXPECT_EQ(p.TextAt("PrestigePanel/titleText"), "PRESTIGE");
    EXPECT_EQ(p.TextAt("PrestigePanel/claimGetGoldText"), "Gold to claim: 12");
    EXPECT_EQ(p.TextAt("PrestigePanel/nextGoldLevelText"), "Next gold at level 160");
    EXPECT_EQ(p.TextAt("PrestigePanel/canUseGoldText"), "Gold: 3");
    EXPECT_EQ(p.TextAt("PrestigePanel/claimBtnText"), "CLAIM");
    EXPECT_EQ(p.TextAt("PrestigePanel/claimIntroText"), "What is prestige?");
    EXPECT_EQ(p.TextAt("PrestigePanel/tipText"), PrestigeScene::Loc("prestigeTip"));
    EXPECT_FALSE(p.panel().IsDialogShow());
    const auto& data = p.s.dm().prestigeDataList;
    ASSERT_EQ(p.panel().itemList.size(), data.size());
    for (size_t i = 0; i < data.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Comparing pointers shows that each row is bound to the entry of the same index, which
        // equal texts alone would not prove.
        EXPECT_EQ(p.panel().itemList[i]->prestigeData, data[i].get());
        EXPECT_EQ(p.TextAt("PrestigePanel/itemList[" + std::to_string(i) + "]/descText"), data[i]->desc);
    }
    // The row shows the effect now and after the next purchase, here for an upgrade that has not
    // been bought yet.
    EXPECT_EQ(p.TextAt("PrestigePanel/itemList[0]/descText"), "Level clear bonus\n0 x level >> 50 x level");
    EXPECT_EQ(p.TextAt("PrestigePanel/itemList[3]/priceText"), "10 GOLD");
}

TEST(PrestigePanelTexts, TheNextGoldLevelIsTheNextMultipleOf20AboveTheLevel)
{
    PrestigeScene p({});
    const struct
    {
        int level, nextGold;
    } cases[] = {{1, 20}, {19, 20}, {20, 40}, {39, 40}, {157, 160}, {160, 180}};
    // The next gold level lies strictly above the current one, so a level that is itself a
    // multiple moves on: 20 gives 40 and 160 gives 180. For 157, seven full twenties are passed
    // and the eighth, 160, is next.
    for (const auto& c : cases)
    {
        p.s.dm().curLevel = c.level;
        // From the second case on the panel is already showing, so Show must rewrite the text even
        // then.
        p.panel().Show();
        EXPECT_EQ(p.panel().nextGoldLevelText->text(), "Next gold at level " + std::to_string(c.nextGold)) << c.level;
    }
}

TEST(PrestigePanelTexts, ClaimableGoldSignalRewritesTheClaimLineAndTheOpenDialog)
{
    PrestigeScene p({{"gameLevel", 25}});
    // The panel is listening before it has ever been opened, and exactly once. A second
    // registration would also break the count of 0 at the end.
    EXPECT_EQ(GameSignals::Instance()->claimableGoldChanged.ListenerCount(), 1u);
    p.Open();
    EXPECT_EQ(p.TextAt("PrestigePanel/claimGetGoldText"), "Gold to claim: 0");
    ASSERT_TRUE(p.Tap("PrestigePanel/claimBtn"));
    EXPECT_FALSE(p.Shown("PrestigePanel/okBtn"));

    // A gold brick breaks behind the open dialog: the dialog now offers the claim, and names what it pays.
    p.s.dm().AddGold(2);
    EXPECT_EQ(p.TextAt("PrestigePanel/claimGetGoldText"), "Gold to claim: 2");
    EXPECT_EQ(p.panel().dialogText->text(), Localization::Instance()->GetFormatString("prestigeTip3", 2));
    EXPECT_TRUE(p.Shown("PrestigePanel/okBtn"));
    EXPECT_TRUE(p.Shown("PrestigePanel/dialogAdBtn"));
    // The tip's key ends in the number of the offered bonus, so the text must match whichever
    // bonus was drawn; the test does not need to force one.
    EXPECT_EQ(p.panel().dialogAdTip->text(),
              PrestigeScene::Loc("adClaimTip" + std::to_string(static_cast<int>(p.panel().prestigeAdType))));

    // A panel that is gone is no longer told.
    p.s.world->Destroy(p.panel().gameObject());
    p.s.Frame();
    EXPECT_EQ(GameSignals::Instance()->claimableGoldChanged.ListenerCount(), 0u);
    p.s.dm().AddGold(1);
    // The data counts gold without the panel: 2 from before plus 1.
    EXPECT_EQ(p.s.dm().goldCount, 3);
}

TEST(PrestigePanelTexts, LanguageChangeRewritesTheOpenPanelAndItsDialog)
{
    PrestigeScene p(kLateRun);
    p.Open();
    ASSERT_TRUE(p.Tap("PrestigePanel/claimBtn"));
    // Kept before the switch, so the test can tell a rewritten tip from a bonus drawn anew.
    const PrestigeAdType offered = p.panel().prestigeAdType;

    Localization::Instance()->SetLanguage(SystemLanguage::Chinese);
    // This makes the open panel rewrite itself. The title, the claim line, the rows, the dialog's
    // buttons and its text are all checked without another frame.
    ZoEvent::EventManager::Instance()->PushEvent("language_change", nullptr, std::nullopt);
    EXPECT_EQ(p.TextAt("PrestigePanel/titleText"), "转生");
    EXPECT_EQ(p.TextAt("PrestigePanel/claimGetGoldText"), "可领取金币：12");
    EXPECT_EQ(p.TextAt("PrestigePanel/itemList[0]/descText"), "通关奖励\n关卡数x0 >> 关卡数x50");
    EXPECT_EQ(p.TextAt("PrestigePanel/cancelText"), "取消");
    EXPECT_EQ(p.panel().dialogText->text(), Localization::Instance()->GetFormatString("prestigeTip3", 12));
    // The dialog keeps the bonus it offers.
    EXPECT_EQ(p.panel().prestigeAdType, offered);
    // The tip must be in the new language but still belong to the bonus offered before. Drawing
    // again here would change what the player was promised.
    EXPECT_EQ(p.panel().dialogAdTip->text(),
              PrestigeScene::Loc("adClaimTip" + std::to_string(static_cast<int>(offered))));
}

TEST(PrestigePanelDialog, WithoutGoldOnlyCancelShowsWithGoldBothClaimsAndTheDrawnBonus)
{
    PrestigeScene p({{"gameLevel", 25}});
    p.Open();
    ASSERT_TRUE(p.Tap("PrestigePanel/claimBtn"));
    EXPECT_TRUE(p.panel().IsDialogShow());
    // With nothing to claim the dialog uses another text, prestigeTip2, and leaves cancel as the
    // only choice of the two claims and itself.
    EXPECT_EQ(p.panel().dialogText->text(), PrestigeScene::Loc("prestigeTip2"));
    EXPECT_FALSE(p.Shown("PrestigePanel/okBtn"));
    EXPECT_FALSE(p.Shown("PrestigePanel/dialogAdBtn"));
    EXPECT_FALSE(p.Shown("PrestigePanel/dialogAdTip"));
    EXPECT_TRUE(p.Shown("PrestigePanel/cancelBtn"));
    ASSERT_TRUE(p.Tap("PrestigePanel/cancelBtn"));
    EXPECT_FALSE(p.panel().IsDialogShow());
    EXPECT_TRUE(p.panel().IsShow());

    // One gold is enough to bring out both claim buttons at the next opening.
    p.s.dm().AddGold(1);
    std::set<PrestigeAdType> offered;
    // The bonus is random, so one opening proves little. If the three were equally likely, 40
    // openings would miss any given one with a chance of (2/3)^40, about one in ten million.
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE(p.Tap("PrestigePanel/claimBtn"));
        const PrestigeAdType bonus = p.panel().prestigeAdType;
        offered.insert(bonus);
        ASSERT_TRUE(p.Shown("PrestigePanel/okBtn"));
        ASSERT_TRUE(p.Shown("PrestigePanel/dialogAdBtn"));
        EXPECT_EQ(p.panel().dialogAdTip->text(),
                  PrestigeScene::Loc("adClaimTip" + std::to_string(static_cast<int>(bonus))));
        ASSERT_TRUE(p.Tap("PrestigePanel/cancelBtn"));
    }
    // Comparing whole sets checks two things: each of the three bonuses turns up, and None is not
    // offered while there is gold.
    EXPECT_EQ(offered, (std::set<PrestigeAdType>{PrestigeAdType::Money10X, PrestigeAdType::MoreGold,
                                                 PrestigeAdType::KeepABall}));
    // Opening the panel again closes the dialog.
    ASSERT_TRUE(p.Tap("PrestigePanel/claimBtn"));
    // Show is called directly on the open panel. A dialog left from before must not stay in front
    // of it.
    p.panel().Show();
    EXPECT_FALSE(p.panel().IsDialogShow());
}

TEST(PrestigePanelDialog, CloseButtonsBackdropAndIntroBox)
{
    PrestigeScene p(kLateRun);
    // The button and the backdrop must do the same: close the panel with a single click sound and
    // claim nothing.
    for (const char* close : {"PrestigePanel/btnClose", "PrestigePanel/bgClose"})
    {
        p.Open();
        ASSERT_TRUE(p.Tap(close)) << close;
        EXPECT_FALSE(p.panel().IsShow()) << close;
        // Open cleared the record, so this one sound belongs to the closing tap.
        EXPECT_EQ(p.Sounds(), std::vector<std::string>{"Sound/Click"}) << close;
    }
    ExpectUnclaimed(p);

    p.Open();
    ASSERT_TRUE(p.Tap("PrestigePanel/claimIntroBtn"));
    MessageBoxUI* box = UIManager::Instance()->messageBoxUI;
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->contentText->text(), PrestigeScene::Loc("claimIntroContent"));
    EXPECT_EQ(box->okText->text(), "OK");
    // The box only informs, so there is nothing to cancel and OK is its single button.
    EXPECT_FALSE(box->cancelButton->gameObject()->activeSelf());
    // Closing the box must leave the panel behind it open.
    ASSERT_TRUE(p.Tap("messageBoxUI/okButton"));
    EXPECT_FALSE(box->IsShow());
    EXPECT_TRUE(p.panel().IsShow());
}

TEST(PrestigePanelClaim, OkPaysTheGoldAndLaysOutATenthOfTheLevel)
{
    PrestigeScene p(kLateRun);
    p.Open();
    ASSERT_TRUE(p.Tap("PrestigePanel/claimBtn"));
    ASSERT_TRUE(p.Tap("PrestigePanel/okBtn"));
    EXPECT_FALSE(p.panel().IsShow());
    EXPECT_FALSE(p.panel().IsDialogShow());
    // A plain claim hands the game manager no bonus, even though the dialog had one on offer.
    EXPECT_EQ(p.s.gm().prestigeAdType, PrestigeAdType::None);
    ExpectClaimedOncePlain(p);
    // A claim starts a new run, so the two balls of kLateRun are gone. Only the KeepABall bonus
    // brings one back.
    EXPECT_TRUE(p.s.gpm().ballList.empty());
    EXPECT_EQ(p.s.dm().totalBallCount, 0);
    EXPECT_EQ(p.s.gm().mainPanel->moneyText->text(), "$:50.00");
    EXPECT_EQ(p.s.gm().mainPanel->totalBallCount->text(), "BALLS\n0/30");
    // One click for claimBtn and one for okBtn; the tap that opened the panel was cleared by Open.
    EXPECT_EQ(p.Sounds(), (std::vector<std::string>{"Sound/Click", "Sound/Click"}));

    // The new field needs a moment to be laid out before its bricks can be counted. Each of them
    // has as many hit points as the new level, 15.
    p.s.Run(0.2);
    EXPECT_EQ(p.s.ShownBricks().size(), 100u);
    for (Brick* b : p.s.ShownBricks())
        EXPECT_EQ(b->hp, 15);
    EXPECT_EQ(p.s.gm().mainPanel->levelText->text(), "Level 15");
    // Opened again, the panel shows the new run.
    p.Open();
    EXPECT_EQ(p.TextAt("PrestigePanel/claimGetGoldText"), "Gold to claim: 0");
    EXPECT_EQ(p.TextAt("PrestigePanel/canUseGoldText"), "Gold: 15");
    EXPECT_EQ(p.TextAt("PrestigePanel/nextGoldLevelText"), "Next gold at level 20");
}

TEST(PrestigePanelClaim, AFinishedVideoClaimsOnceWithTheBonusOnOffer)
{
    // Each bonus changes one column and leaves the others at the plain claim's values. Money10X
    // turns 50 into 500. MoreGold adds a fifth of 12, which is 2.4 rounded up to 3, so 3 + 12 + 3
    // = 18. KeepABall returns one of the two balls.
    const struct
    {
        PrestigeAdType bonus;
        const char* money;
        int usableGold;
        size_t ballsBack;
    } cases[] = {
        {PrestigeAdType::Money10X, "500.00", 15, 0},
        {PrestigeAdType::MoreGold, "50.00", 18, 0}, // 12 + ceil(2.4)
        {PrestigeAdType::KeepABall, "50.00", 15, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToString(c.bonus));
        // A fresh scene for each bonus, since a claim changes the level, the gold and the balls
        // that the next case starts from.
        PrestigeScene p(kLateRun);
        p.Open();
        OfferBonus(p, c.bonus);
        ASSERT_TRUE(p.Tap("PrestigePanel/dialogAdBtn"));
        SimulatedAdService* ads = Find<SimulatedAdService>();
        ASSERT_TRUE(ads->ShowingRewarded());
        EXPECT_EQ(ads->ShowingSceneKey(), "prestige");
        EXPECT_TRUE(p.panel().IsWaitingForVideo());
        // Starting the video must not pay anything yet; the claim waits for its reward.
        ExpectUnclaimed(p);
        // The dialog is closed and reopened behind the video: the claim keeps the bonus that was on offer.
        p.panel().ShowDialog();
        p.audio.backend.started.clear();

        p.s.Run(5.1); // the video plays to its end
        EXPECT_FALSE(ads->IsShowing());
        EXPECT_FALSE(p.panel().IsShow());
        EXPECT_EQ(p.s.gm().prestigeAdType, c.bonus);
        EXPECT_EQ(p.s.dm().curLevel, 15);
        EXPECT_EQ(p.s.dm().prestigeCount, 1);
        EXPECT_EQ(p.s.money(), c.money);
        EXPECT_EQ(p.s.dm().canUseGoldCount, c.usableGold);
        EXPECT_EQ(p.s.gpm().ballList.size(), c.ballsBack);
        // The record was cleared after the last tap, so this click comes from the claim itself,
        // and there is exactly one.
        EXPECT_EQ(p.Sounds(), std::vector<std::string>{"Sound/Click"});
    }
}

TEST(PrestigePanelClaim, AVideoClosedEarlyClaimsNothingAndLeavesTheDialogOpen)
{
    PrestigeScene p(kLateRun);
    p.Open();
    ASSERT_TRUE(p.Tap("PrestigePanel/claimBtn"));
    const PrestigeAdType offered = p.panel().prestigeAdType;
    ASSERT_TRUE(p.Tap("PrestigePanel/dialogAdBtn"));
    SimulatedAdService* ads = Find<SimulatedAdService>();
    // Stops partway through the video, so the close button is pressed before the reward is due.
    p.s.Run(2.0);
    ASSERT_TRUE(p.Tap("SimulatedVideoUI/closeVideoBtn"));
    EXPECT_FALSE(ads->IsShowing());
    // The closed video must not report a reward later, when its full length would have passed.
    p.s.Run(6.0); // long past the video's end
    ExpectUnclaimed(p);
    EXPECT_TRUE(p.panel().IsShow());
    EXPECT_TRUE(p.panel().IsDialogShow());
    EXPECT_EQ(p.panel().prestigeAdType, offered);
    // If the panel still waited, the next press of the video button would be refused with the
    // error sound.
    EXPECT_FALSE(p.panel().IsWaitingForVideo());

    // The dialog works as before: another video, watched to its end, claims.
    ASSERT_TRUE(p.Tap("PrestigePanel/dialogAdBtn"));
    ASSERT_TRUE(ads->FinishNow());
    EXPECT_EQ(p.s.dm().prestigeCount, 1);
    // 15 and not 1: the closed video and the finished one together cut the level once.
    EXPECT_EQ(p.s.dm().curLevel, 15);
}

TEST(PrestigePanelClaim, PressesThatReachThePanelWhileItsVideoPlaysStartNothing)
{
    PrestigeScene p(kLateRun);
    p.Open();
    OfferBonus(p, PrestigeAdType::Money10X);
    ASSERT_TRUE(p.Tap("PrestigePanel/dialogAdBtn"));
    SimulatedAdService* ads = Find<SimulatedAdService>();
    ASSERT_TRUE(ads->IsShowing());
    // One press for each way the panel could go wrong during the video: a plain claim, a second
    // video, a closed dialog, a newly drawn bonus and a closed panel.
    for (const char* path : {"PrestigePanel/okBtn", "PrestigePanel/dialogAdBtn", "PrestigePanel/cancelBtn",
                             "PrestigePanel/claimBtn", "PrestigePanel/btnClose"})
    {
        SCOPED_TRACE(path);
        p.audio.backend.started.clear();
        // The buttons are still active behind the video, so Tap does click them and returns true.
        // The refusal has to come from the panel.
        ASSERT_TRUE(p.Tap(path));
        // The error sound shows that the press arrived and was turned down, and did not simply get
        // lost.
        EXPECT_EQ(p.Sounds(), std::vector<std::string>{"Sound/Error1"});
        ExpectUnclaimed(p);
        EXPECT_TRUE(p.panel().IsDialogShow());
        EXPECT_EQ(p.panel().prestigeAdType, PrestigeAdType::Money10X);
    }
    ASSERT_TRUE(ads->FinishNow());
    EXPECT_EQ(p.s.dm().prestigeCount, 1);
    EXPECT_EQ(p.s.dm().curLevel, 15);
    // Ten times the 50 of a new run: none of the five presses changed the bonus or used up the
    // claim.
    EXPECT_EQ(p.s.money(), "500.00");
}

TEST(PrestigePanelClaim, ARewardReportedTwiceOrAfterAnotherClaimClaimsNoMore)
{
    struct Case
    {
        const char* what;
        bool plainClaimFirst; // the player claims with OK before the reward is reported
    };
    // Both cases call the same stored action twice. They differ in what ended the request: its own
    // first report, or a plain claim made in the meantime.
    for (const Case c : {Case{"reported twice", false}, Case{"reported after a plain claim", true}})
    {
        SCOPED_TRACE(c.what);
        PrestigeScene p(kLateRun);
        HeldRewardPlatform platform;
        // Declared after platform and so destroyed before it: the bridge is given its old platform
        // back while this one still exists.
        ScopedAdPlatform installed(&platform);
        p.Open();
        OfferBonus(p, PrestigeAdType::MoreGold);
        ASSERT_TRUE(p.Tap("PrestigePanel/dialogAdBtn"));
        ASSERT_EQ(platform.rewards.size(), 1u);
        EXPECT_EQ(platform.keys[0], "prestige");
        if (c.plainClaimFirst)
        {
            // The held platform shows no video over the panel, and here OK still claims while the
            // reward is outstanding. That claim has to make the request worthless.
            ASSERT_TRUE(p.Tap("PrestigePanel/okBtn"));
            ExpectClaimedOncePlain(p);
        }
        platform.rewards[0]();
        platform.rewards[0]();
        p.s.Frame();
        EXPECT_EQ(p.s.dm().prestigeCount, 1);
        EXPECT_EQ(p.s.dm().curLevel, 15); // cut once: a second claim would make it 1
        // After a plain claim the late reward adds nothing, so 3 + 12 = 15 remains. Otherwise the
        // first report pays the extra gold as well, 3 + 12 + 3 = 18, and the second pays nothing.
        EXPECT_EQ(p.s.dm().canUseGoldCount, c.plainClaimFirst ? 15 : 18);
    }
}

TEST(PrestigePanelClaim, ARewardReportedAfterThePanelWentClaimsNothing)
{
    PrestigeScene p(kLateRun);
    HeldRewardPlatform platform;
    ScopedAdPlatform installed(&platform);
    p.Open();
    ASSERT_TRUE(p.Tap("PrestigePanel/claimBtn"));
    ASSERT_TRUE(p.Tap("PrestigePanel/dialogAdBtn"));
    ASSERT_EQ(platform.rewards.size(), 1u);
    // The stored action outlives the panel it was made for, so it must be able to tell that the
    // panel has gone before touching it.
    p.s.world->Destroy(p.panel().gameObject());
    p.s.Frame();
    platform.rewards[0](); // the sanitizer build catches a call into the gone panel
    ExpectUnclaimed(p);
}

TEST(PrestigePanelItems, ExactGoldBuysALevelAndEveryRowFollowsTheGoldLeft)
{
    // Exactly the price of the first upgrade, so the test covers the edge where gold equals price
    // and the purchase must still go through.
    PrestigeScene p({{"gameLevel", 25}, {"cuGoldCount", 5}});
    p.Open();
    p.s.Frame(); // the rows start (and wire their taps) in the first frame they show
    PrestigePanelItem* reward = p.panel().itemList[0];
    const GameManager& gm = p.s.gm();
    EXPECT_EQ(reward->priceText->text(), "5 GOLD");
    EXPECT_EQ(reward->priceBar->color, gm.btnGreenEnable);
    // The bar shows the gold held as a share of the price: 5 of 5 fills it, and 5 of 10 fills the
    // lasers' bar by half.
    EXPECT_FLOAT_EQ(reward->priceBar->fillAmount(), 1.f);
    EXPECT_EQ(p.panel().itemList[3]->priceBar->color, gm.btnGreenDisable); // lasers cost 10
    EXPECT_FLOAT_EQ(p.panel().itemList[3]->priceBar->fillAmount(), 0.5f);

    ASSERT_TRUE(p.Tap("PrestigePanel/itemList[0]/buyBtn"));
    EXPECT_EQ(p.Sounds(), std::vector<std::string>{"Sound/Click"});
    EXPECT_EQ(p.s.dm().canUseGoldCount, 0);
    EXPECT_EQ(p.s.dm().prestigeLevelCompleteCashBonus, 50);
    // The bought level is written to the saved values within the tap, under a key that ends in the
    // row's index.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("prestigeLevel0", 0), 1);
    EXPECT_EQ(reward->descText->text(), "Level clear bonus\n50 x level >> 100 x level");
    // The price rises from 5 to 10 with the first level, and the text moves on to compare the new
    // level with the one after it.
    EXPECT_EQ(reward->priceText->text(), "10 GOLD");
    EXPECT_EQ(p.TextAt("PrestigePanel/canUseGoldText"), "Gold: 0");
    // Every row is checked, not just the one bought: the gold is shared, so spending it must empty
    // the other rows' bars too.
    for (PrestigePanelItem* item : p.panel().itemList)
    {
        EXPECT_EQ(item->priceBar->color, gm.btnGreenDisable);
        EXPECT_FLOAT_EQ(item->priceBar->fillAmount(), 0.f);
    }
}

TEST(PrestigePanelItems, TooLittleGoldIsRefusedAndAMaxedRowIgnoresTaps)
{
    // Four gold is one short of the first row's price of 5. prestigeLevel1 at 3 loads the second
    // row at its highest level.
    PrestigeScene p({{"gameLevel", 25}, {"cuGoldCount", 4}, {"prestigeLevel1", 3}});
    p.Open();
    // Without this frame the rows would not have wired their taps yet, and both presses would go
    // unanswered.
    p.s.Frame();

    ASSERT_TRUE(p.Tap("PrestigePanel/itemList[0]/buyBtn"));
    EXPECT_EQ(p.Sounds(), std::vector<std::string>{"Sound/Error1"});
    EXPECT_EQ(p.FloatingTexts(), std::vector<std::string>{"Not enough gold!"});
    EXPECT_EQ(p.s.dm().canUseGoldCount, 4);
    // A refused purchase must leave both sides alone, the gold and the upgrade's level.
    EXPECT_EQ(p.s.dm().prestigeDataList[0]->curLevel, 0);

    PrestigePanelItem* speed = p.panel().itemList[1];
    EXPECT_EQ(speed->priceText->text(), "SOLD OUT");
    EXPECT_EQ(speed->priceBar->color, p.s.gm().btnGreenDisable);
    // Clears the refusal's error sound, so the silence checked next is that of the sold-out row.
    p.audio.backend.started.clear();
    ASSERT_TRUE(p.Tap("PrestigePanel/itemList[1]/buyBtn"));
    // A sold-out row gives no sound and no tip, unlike the row that is merely too dear. The list
    // of floating texts still holds the one from the first tap.
    EXPECT_TRUE(p.Sounds().empty());
    EXPECT_EQ(p.FloatingTexts().size(), 1u); // only the earlier tip
    EXPECT_EQ(p.s.dm().canUseGoldCount, 4);
    EXPECT_EQ(p.s.dm().prestigeDataList[1]->curLevel, 3);
}

} // namespace
