/*
 * Plays simulated ads on a headless world and checks when a reward is paid and what the video
 * screen shows. Requests go from SDKManagerV2 to the service set as its platform, and from there
 * to the video screen; the reward callback comes back the same way and raises a counter in
 * AdScene. Time moves only through Run, so the five seconds of a video can be cut at chosen
 * points, while FinishNow and CloseNow end one without waiting.
 */
#include "toolkit/SDK/SimulatedAdService.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/UI/UITestCanvas.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/SDK/SimulatedVideoUI.h"
#include "toolkit/Util/Localization.h"

#include <gtest/gtest.h>

namespace
{

struct AdScene : UITestCanvas
{
    SimulatedAdService* service = nullptr;
    SimulatedVideoUI* video = nullptr;
    SDKManagerV2* sdk = nullptr;
    int rewards = 0;

    AdScene()
    {
        world->BeginLoad(); // the texts are in place before the Localization wakes
        auto* loc = world->CreateGameObject("Localization")->AddComponent<Localization>();
        // One key=value pair per line, with {0} standing for the seconds: "Reward in {0} s" is
        // shown as "Reward in 5 s". Rewarded and interstitial videos use different countdown keys.
        loc->languages = {{"English", "adVideoTitle=Rewarded video\nadVideoCountdown=Reward in {0} s\n"
                                      "adVideoInterCountdown=Ends in {0} s\n"}};
        // Fixes the language, so the expected texts do not depend on the machine that runs the
        // tests.
        loc->deviceLanguage = [] { return SystemLanguage::English; };
        world->EndLoad();
        engine::GameObject* screen = Rect("SimulatedVideoUI", canvas);
        video = screen->AddComponent<SimulatedVideoUI>();
        engine::GameObject* root = Rect("root", screen);
        video->rootRect = root->GetComponent<engine::RectTransform>();
        video->titleText = AddText("titleText", root);
        video->countdownText = AddText("countdownText", root);
        video->progressFill = Rect("progressFill", root)->AddComponent<engine::Image>();
        video->closeVideoBtn = AddButton("closeVideoBtn", root);
        root->SetActive(false);
        service = world->CreateGameObject("SimulatedAdService")->AddComponent<SimulatedAdService>();
        service->SetVideoUI(video);
        sdk = world->CreateGameObject("SDKManagerV2")->AddComponent<SDKManagerV2>();
        sdk->platform = service;
        world->Frame(0.02);
    }
    void Run(double seconds) { world->Advance(seconds, 50.f); }
    void AskReward(const char* key = SDKManagerV2::kSceneAdReward)
    {
        sdk->ShowRewardVideo([this] { ++rewards; }, key);
    }
};

TEST(SimulatedAdService, AVideoPlayedToItsEndRewardsOnceAfterFiveSeconds)
{
    AdScene s;
    s.AskReward();
    EXPECT_TRUE(s.video->IsShow());
    EXPECT_EQ(s.service->ShowingSceneKey(), "adReward");
    EXPECT_EQ(s.video->countdownText->text(), "Reward in 5 s");
    s.Run(2.5);
    // The countdown rounds up: 2.5 s are left and it shows 3, while the bar stands at one half.
    EXPECT_EQ(s.video->countdownText->text(), "Reward in 3 s");
    EXPECT_NEAR(s.video->progressFill->fillAmount(), 0.5f, 0.02f);
    // Brings the total to 4.9 s, just before the end; the 0.2 s below carry it to 5.1 s.
    s.Run(2.4);
    EXPECT_EQ(s.rewards, 0);
    EXPECT_TRUE(s.video->IsShow());
    s.Run(0.2);
    EXPECT_EQ(s.rewards, 1);
    EXPECT_FALSE(s.video->IsShow());
    EXPECT_FALSE(s.service->FinishNow()); // nothing left to report
    // Longer than a whole video, so a reward paid a second time would show up.
    s.Run(6);
    EXPECT_EQ(s.rewards, 1);
}

TEST(SimulatedAdService, ClosedEarlyOrNotReadyRewardsNothing)
{
    AdScene s;
    s.AskReward();
    s.Run(3);
    ASSERT_TRUE(s.video->closeVideoBtn->Press());
    EXPECT_FALSE(s.video->IsShow());
    EXPECT_FALSE(s.service->IsShowing());
    // Eight seconds after the request, well past the point where the closed video would have paid.
    s.Run(5);
    EXPECT_EQ(s.rewards, 0);

    s.service->videoReady = false;
    s.AskReward();
    EXPECT_FALSE(s.video->IsShow());
    s.Run(6);
    EXPECT_EQ(s.rewards, 0);
    EXPECT_FALSE(s.service->CloseNow());
}

TEST(SimulatedAdService, OneVideoAtATime)
{
    AdScene s;
    s.AskReward();
    s.AskReward(SDKManagerV2::kScenePrestige); // dropped while the first plays
    EXPECT_EQ(s.service->ShowingSceneKey(), "adReward");
    // Ends the first video; the request made meanwhile was dropped and not queued, so the count is
    // 1.
    EXPECT_TRUE(s.service->FinishNow());
    EXPECT_EQ(s.rewards, 1);
    // A reward that asks for the next video gets it.
    s.sdk->ShowRewardVideo(
        [&s] {
            ++s.rewards;
            s.AskReward(SDKManagerV2::kSceneOfflineReturn);
        },
        SDKManagerV2::kSceneAdReward);
    // The reward callback asks for a new video while FinishNow is still running. The service must
    // have let go of the finished one by then, or the request would be dropped like the one above.
    // The new video is still playing, so the count stops at 2.
    EXPECT_TRUE(s.service->FinishNow());
    EXPECT_EQ(s.rewards, 2);
    EXPECT_EQ(s.service->ShowingSceneKey(), "offlineReturnAd");
}

TEST(SDKManagerV2, TheInterstitialPlaysWithoutRewardAndNoPlatformDropsRequests)
{
    AdScene s;
    s.sdk->LoadInterAd(SDKManagerV2::kSceneDefault);
    EXPECT_TRUE(s.service->IsShowing());
    EXPECT_FALSE(s.service->ShowingRewarded());
    EXPECT_EQ(s.service->ShowingSceneKey(), "default");
    // It counts down to its end, not to a reward it does not give.
    EXPECT_EQ(s.video->countdownText->text(), "Ends in 5 s");
    s.Run(2.5);
    EXPECT_EQ(s.video->countdownText->text(), "Ends in 3 s");
    // The total is now 5.1 s, so the interstitial has closed by itself.
    s.Run(2.6);
    EXPECT_FALSE(s.video->IsShow());

    // Without a platform both kinds of request must do nothing, with no video started and no
    // reward paid.
    s.sdk->platform = nullptr;
    s.AskReward();
    s.sdk->LoadInterAd(SDKManagerV2::kSceneDefault);
    EXPECT_FALSE(s.service->IsShowing());
    EXPECT_EQ(s.rewards, 0);
}

} // namespace
