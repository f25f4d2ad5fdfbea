#pragma once
// The four operations the game needs from an advertising platform. The game reaches them only through
// SDKManagerV2; the platform behind them decides what a video is and when it has been watched.
#include "engine/platform/Platform.h"

#include <functional>
#include <string>

class AdPlatform
{
public:
    using Action = std::function<void()>;
    virtual ~AdPlatform() = default;

    // Shows a rewarded video for sceneKey. onReward runs once when the player has earned the reward; a video
    // that is not ready, fails or is closed early never runs it and reports nothing.
    virtual void ShowRewardVideo(Action onReward, bool callbackOnMainThread, const std::string& sceneKey) = 0;
    // Starts loading an interstitial for sceneKey; no result.
    virtual void FetchInterstitial(const std::string& sceneKey) = 0;
    // Shows an interstitial for sceneKey when one is ready; no result.
    virtual void ShowInterstitial(const std::string& sceneKey, Action onDone, bool callbackOnMainThread) = 0;
    // The application is exiting.
    virtual void ApplicationExit() = 0;
    // Whether the platform reaches its network (the start-up check asks this). One that cannot tell answers
    // reachable: the game never refuses to start for want of an answer.
    virtual engine::NetworkReachability Reachability() const
    {
        return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
};
