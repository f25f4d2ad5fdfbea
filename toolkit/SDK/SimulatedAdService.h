#pragma once
// Stands in for the advertising platform on machines that have none: a "video" is a full-screen screen that
// plays for videoSeconds of game time with its seconds left on show and a close button. Played to its end, a
// rewarded video reports its reward once; closed early, or asked for while no video is ready, it reports
// nothing. The interstitial plays the same screen and rewards nothing. One video at a time: a request while one
// plays is dropped, as a platform would drop it.
//
// Scripts and tests drive it: FinishNow (the video reaches its end now), CloseNow (closed early), videoReady.
#include "engine/core/Component.h"
#include "toolkit/SDK/AdPlatform.h"

#include <cstdint>
#include <string>

class SimulatedVideoUI;

class SimulatedAdService : public engine::Component, public AdPlatform
{
public:
    TESSAR_CLONEABLE(SimulatedAdService)
    SimulatedAdService() = default;
    SimulatedAdService(const SimulatedAdService& o)
        : engine::Component(o), videoSeconds(o.videoSeconds), videoReady(o.videoReady)
    {}

    float videoSeconds = 5.f; // game seconds a video plays
    bool videoReady = true;   // false: every request finds no video

    void ShowRewardVideo(Action onReward, bool callbackOnMainThread, const std::string& sceneKey) override;
    void FetchInterstitial(const std::string& sceneKey) override;
    void ShowInterstitial(const std::string& sceneKey, Action onDone, bool callbackOnMainThread) override;
    void ApplicationExit() override {}
    // The simulated service lives on this machine: always reachable, so the desktop game starts offline.
    engine::NetworkReachability Reachability() const override
    {
        return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }

    // The video screen of the current scene; without one a video plays unseen. The service outlives scenes: a
    // screen destroyed with its scene is dropped (a video showing then is closed, unrewarded).
    void SetVideoUI(SimulatedVideoUI* ui);
    SimulatedVideoUI* VideoUI() const;

    bool IsShowing() const { return m_showing; }
    bool ShowingRewarded() const { return m_showing && m_rewarded; }
    const std::string& ShowingSceneKey() const { return m_sceneKey; }
    float SecondsLeft() const;
    // The showing video reaches its end now (its reward, if any, is reported); false when none is showing.
    bool FinishNow();
    // The showing video is closed early: nothing is reported; false when none is showing.
    bool CloseNow();

    void Awake() override;
    void Update() override;

private:
    void Play(const std::string& sceneKey, Action onReward, bool rewarded);
    void Stop();
    void Refresh();

    bool m_showing = false;
    bool m_rewarded = false;
    std::string m_sceneKey;
    Action m_onReward;
    SimulatedVideoUI* m_videoUI = nullptr;
    uint64_t m_videoObjectId = 0;
    double m_endTime = 0.0; // engine time the showing video ends
};
