#pragma once
// The small pop-up at the end of a boss fight: won (the reward is paid as the pop-up opens) or lost (nothing).
// The fight opens it with its own hide callback, which OK runs: the normal field comes back then. OK is the only
// way out, so the callback always runs.
#include "engine/core/Signal.h"
#include "game/Core/GameEnums.h"
#include "toolkit/Game/UI/BasePanelUI.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

class BossResultPanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(BossResultPanel)
    BossResultPanel() = default;
    BossResultPanel(const BossResultPanel&) = default;

    engine::Text* titleText = nullptr;
    engine::Text* contentText = nullptr;
    engine::Text* okText = nullptr;
    engine::Button* okBtn = nullptr;
    // The emblems of a win and of a loss; the one of the result shows.
    engine::Image* winIcon = nullptr;
    engine::Image* loseIcon = nullptr;

    // Hears the end of a fight (GameSignals::bossResultDue): writes the result, pays it and opens with the
    // fight's callback as its hide callback.
    void Awake() override;
    void BtnEvent() override;
    // Writes the result and pays a won fight's reward (count of brt); opening is the caller's.
    void Show(BossRewardType brt, int count, bool result);
    using BasePanelUI::Show;

private:
    engine::Connections m_links;
};
