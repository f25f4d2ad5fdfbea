#pragma once
// The game's only door to the advertising platform: rewarded videos that grant an in-game reward (scene keys
// "adReward", "offlineReturnAd", "powerUpAddDuration", "powerUpDemonCoreDamage", "prestige") and the interstitial
// "default" shown when a boss fight starts. Keeps no state: every request stands alone. The reward is granted
// only inside the callback a caller passes, so a video that is not shown or not finished grants nothing.
//
// The platform is whatever the scene installs (the simulated video service on the desktop); with none, every
// request is logged and dropped.
#include "toolkit/Util/Singleton.h"

#include <functional>
#include <string>

class AdPlatform;

namespace engine
{
class GameObject;
} // namespace engine

class SDKManagerV2 : public Singleton<SDKManagerV2>
{
public:
    TESSAR_CLONEABLE(SDKManagerV2)
    SDKManagerV2() = default;
    SDKManagerV2(const SDKManagerV2& o) : Singleton<SDKManagerV2>(o), platform(o.platform) {}

    static constexpr char kSceneAdReward[] = "adReward";
    static constexpr char kSceneOfflineReturn[] = "offlineReturnAd";
    static constexpr char kScenePowerUpAddDuration[] = "powerUpAddDuration";
    static constexpr char kScenePowerUpDemonCoreDamage[] = "powerUpDemonCoreDamage";
    static constexpr char kScenePrestige[] = "prestige";
    static constexpr char kSceneDefault[] = "default";

    // The platform the requests go to; not owned (nullptr: requests are dropped).
    AdPlatform* platform = nullptr;

    // Claims the instance and survives scene changes.
    void Awake() override;

    void InitSDKManager();
    void InitSdk();
    // Asks for a rewarded video for sceneKey; callback runs when the player has earned the reward, else never.
    void ShowRewardVideo(std::function<void()> callback, const std::string& sceneKey);
    // A preload hook the panels call when they open; the platform loads by itself.
    void LoadRewardVideo();
    // Fetches an interstitial for sceneKey and asks at once to show it; nothing waits for it.
    void LoadInterAd(const std::string& sceneKey);
    void ShowInterAd();
    void QuitSDKManager();
    // Keeps obj with the bridge across scene changes.
    void SetParent(engine::GameObject* obj);
};
