#pragma once
// The full-screen video of the simulated advertising service: a title naming the kind of video, the seconds
// left, a progress bar and a close button. It only shows what the service tells it.
#include "toolkit/Game/UI/BasePanelUI.h"

#include <string>

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

class SimulatedVideoUI : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(SimulatedVideoUI)
    SimulatedVideoUI() = default;
    SimulatedVideoUI(const SimulatedVideoUI&) = default;

    engine::Text* titleText = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Image* progressFill = nullptr; // filled left to right as the video plays
    // Closes the video early (no reward); wired by the service.
    engine::Button* closeVideoBtn = nullptr;

    // Title, seconds left (shown rounded up) and the part played, 0 to 1. The seconds count down to the reward of
    // a rewarded video, to the end of an interstitial (which rewards nothing).
    void ShowProgress(const std::string& title, float secondsLeft, float played, bool rewarded = true);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
