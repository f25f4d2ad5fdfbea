/*
 * Hands each ad request straight to platform and keeps nothing between calls. The platform pointer
 * has to be set before a request is made, since a dropped request is not retried.
 */
#include "toolkit/SDK/SDKManagerV2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "toolkit/SDK/AdPlatform.h"

void SDKManagerV2::Awake()
{
    SetInstance(this);
    gameObject()->dontDestroyOnLoad = true;
}

void SDKManagerV2::InitSDKManager()
{
    InitSdk();
}

void SDKManagerV2::InitSdk()
{
    engine::Log::Debug("SDKManagerV2: the advertising platform initialises itself");
}

void SDKManagerV2::ShowRewardVideo(std::function<void()> callback, const std::string& sceneKey)
{
    if (platform == nullptr)
    {
        engine::Log::Debug("SDKManagerV2: no advertising platform; rewarded video \"{}\" not shown", sceneKey);
        return;
    }
    // The wrapper lets a caller pass an empty callback, because calling an empty std::function
    // throws.
    platform->ShowRewardVideo(
        [cb = std::move(callback)] {
            if (cb)
                cb();
        },
        false, sceneKey);
}

void SDKManagerV2::LoadRewardVideo() {}

void SDKManagerV2::LoadInterAd(const std::string& sceneKey)
{
    engine::Log::Debug("SDKManagerV2: interstitial \"{}\"", sceneKey);
    if (platform == nullptr)
        return;
    platform->FetchInterstitial(sceneKey);
    // Showing follows in the same call, so a platform that is still loading then has nothing to
    // show.
    platform->ShowInterstitial(sceneKey, {}, false);
}

void SDKManagerV2::ShowInterAd() {}

void SDKManagerV2::QuitSDKManager()
{
    if (platform)
        platform->ApplicationExit();
}

void SDKManagerV2::SetParent(engine::GameObject* obj)
{
    if (obj)
        obj->SetParent(gameObject());
}
