#include "game/UI/AdRewardBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Misc/UConstGame.h"
#include "game/UI/AdRewardPanel.h"

#include <string>

namespace
{
constexpr const char* kUpdateCDCall = "UpdateCD";
constexpr float kTickSeconds = 1.f;
} // namespace

void AdRewardBtn::Init()
{
    if (adBtn)
        adBtn->onClick.AddListener([this] { OnTap(); });
    Hide();
}

void AdRewardBtn::Show(AdRewardType art)
{
    adRewardType = art;
    cdTime = UConst::Value_ADRewardBtnShowTime;
    // A button offered again in the second after its count reached 0 (or after a tap) still has a tick due:
    // one countdown at a time, or it would run twice as fast.
    CancelInvoke(kUpdateCDCall);
    UpdateCD();
    if (adBtn)
        adBtn->gameObject()->SetActive(true);
}

void AdRewardBtn::UpdateCD()
{
    if (cdText)
        cdText->SetText(std::to_string(cdTime));
    --cdTime;
    if (cdTime < 0)
    {
        Hide();
        return;
    }
    Invoke(kUpdateCDCall, kTickSeconds, [this] { UpdateCD(); });
}

void AdRewardBtn::Hide()
{
    if (adBtn)
        adBtn->gameObject()->SetActive(false);
}

void AdRewardBtn::OnTap()
{
    if (AdRewardPanel* panel = gameObject()->GetComponentInParent<AdRewardPanel>())
        panel->ShowPanel(adRewardType);
    cdTime = 0;
}
