#pragma once
// Rewarded-advertisement offers during play: the three offer buttons (money, spendable gold, a skill point) that
// the playfield's layout of certain levels calls up (GameSignals::adOfferDue), and the dialog they open. The dialog
// states the reward, fixed when it opens; its OK asks SDKManagerV2 for a rewarded video ("adReward") and the reward
// is granted when the bridge reports the video watched. A plain component, not a screen of the UIManager: nothing
// opens it by id (GameManager::adRewardPanel points at it).
//
// One grant per opening of the dialog: the opening is a token that the video request carries and that the first
// report clears (the dialog closes with it). So OK pressed again while the video plays, a report that comes twice,
// or a report for a dialog that has since been closed or reopened grants nothing more. A video closed early
// reports nothing and leaves the dialog open for another try.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "game/Core/BigNumber.h"
#include "game/Core/GameEnums.h"

#include <memory>

namespace engine
{
class Button;
class GameObject;
class Text;
} // namespace engine

class AdRewardBtn;

class AdRewardPanel : public engine::Component
{
public:
    TESSAR_CLONEABLE(AdRewardPanel)
    AdRewardPanel() = default;
    AdRewardPanel(const AdRewardPanel& o);

    engine::GameObject* rewardPanelRoot = nullptr; // the dialog
    engine::Text* contentText = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Text* okText = nullptr;
    engine::Button* cancelBtn = nullptr;
    engine::Text* cancelText = nullptr;
    AdRewardType rewardType = AdRewardType::None; // the reward of the open dialog
    AdRewardBtn* btnMoney = nullptr;
    AdRewardBtn* btnSkillPoint = nullptr;
    AdRewardBtn* btnGold = nullptr;
    int rewardCount = 0;      // skill points or gold of the open dialog
    BigNumber rewardCountBig; // money of the open dialog

    // Listens for the playfield's offers.
    void Awake() override;
    // InitBtnEvent.
    void Start() override;

    // An offer: up to level 100 the money button; above, one of the three drawn 8 : 1 : 9 (gold, skill point,
    // money). A button still counting down is left as it is.
    void ShowBtn();
    // Opens the dialog for rt with its amount fixed now.
    void ShowPanel(AdRewardType rt);
    void Hide();
    bool IsShow() const;
    void InitRewardContent();
    // Closes the dialog and grants its reward, with a floating tip.
    void GetReward();
    void InitBtnEvent();

private:
    void OnOkBtn();

    // The open dialog's token; empty while it is closed.
    std::shared_ptr<int> m_opening;
    engine::Connections m_links;
};
