/*
 * Writes the video's state to whichever widgets are set, skipping null ones.
 */
#include "toolkit/SDK/SimulatedVideoUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Util/Localization.h"

#include <algorithm>
#include <cmath>

void SimulatedVideoUI::ShowProgress(const std::string& title, float secondsLeft, float played, bool rewarded)
{
    if (titleText)
        titleText->SetText(title);
    if (countdownText)
    {
        // Rounding up shows 4.2 as 5, so 0 appears only when no time is left.
        const int whole = static_cast<int>(std::ceil(std::max(0.f, secondsLeft)));
        countdownText->SetText(
            Localization::Instance()->GetFormatString(rewarded ? "adVideoCountdown" : "adVideoInterCountdown", whole));
    }
    if (progressFill)
        progressFill->SetFillAmount(std::clamp(played, 0.f, 1.f));
}

void SimulatedVideoUI::RemapReferences(const engine::CloneMap& map)
{
    // A copy starts with the original's pointers, so any widget pointer added to the class needs a
    // line here.
    BasePanelUI::RemapReferences(map);
    titleText = map.Remap(titleText);
    countdownText = map.Remap(countdownText);
    progressFill = map.Remap(progressFill);
    closeVideoBtn = map.Remap(closeVideoBtn);
}
