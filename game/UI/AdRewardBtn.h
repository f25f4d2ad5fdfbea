#pragma once
// One advertisement offer on the field: a small button that shows for 30 seconds with its seconds left, and opens
// the reward dialog (AdRewardPanel, its parent) for the reward it offers when tapped. A tap also ends the offer:
// the button goes at its next one-second tick.
//
// The countdown is one delayed call a second on this component, so the component's own object must stay active;
// only adBtn is shown and hidden.
#include "engine/core/Component.h"
#include "game/Core/GameEnums.h"

namespace engine
{
class Button;
class Text;
} // namespace engine

class AdRewardBtn : public engine::Component
{
public:
    TESSAR_CLONEABLE(AdRewardBtn)
    AdRewardBtn() = default;
    AdRewardBtn(const AdRewardBtn&) = default;

    engine::Button* adBtn = nullptr; // shown and hidden as a whole
    engine::Text* cdText = nullptr;
    AdRewardType adRewardType = AdRewardType::None; // the reward offered now
    int cdTime = 0;                                 // seconds left; the offer counts as running while above 0

    // Wires the tap and hides the button.
    void Init();
    // Offers art for 30 s (UConst::Value_ADRewardBtnShowTime), restarting the countdown.
    void Show(AdRewardType art);
    // One tick: writes the seconds left, counts down, and hides the button once the count falls below 0.
    void UpdateCD();
    void Hide();

private:
    void OnTap();
};
