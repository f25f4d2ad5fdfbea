#pragma once
// The prestige pop-up: the gold the next claim pays, the level of the next gold, the spendable gold, one row per
// permanent prestige upgrade, and the claim. The claim goes through a dialog that offers a plain claim or, after a
// rewarded video, a claim with one of three bonuses drawn when the dialog opens.
//
// A video's reward claims at most once: each request carries a ticket that the first claim (of any kind) spends,
// so a reward reported twice, or late after the player claimed another way, claims nothing. While a video this
// panel asked for plays, the panel takes no presses (the video covers it; only a script can reach it then).
#include "engine/core/Signal.h"
#include "game/Core/GameEnums.h"
#include "toolkit/Game/UI/BasePanelUI.h"

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Text;
} // namespace engine

namespace ZoEvent
{
struct Event;
}

class PrestigePanelItem;

class PrestigePanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(PrestigePanel)
    PrestigePanel() = default;
    PrestigePanel(const PrestigePanel&) = default;

    engine::Text* nextGoldLevelText = nullptr;
    engine::Text* claimGetGoldText = nullptr;
    engine::Text* claimBtnText = nullptr;
    engine::Text* canUseGoldText = nullptr;
    engine::Text* claimIntroText = nullptr;
    engine::Text* tipText = nullptr;
    engine::Text* titleText = nullptr;
    engine::Button* claimBtn = nullptr;
    engine::Button* claimIntroBtn = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* bgClose = nullptr;
    // One per DataManager::prestigeDataList entry, same order.
    std::vector<PrestigePanelItem*> itemList;
    // The claim dialog, shown over the panel.
    engine::GameObject* dialogRoot = nullptr;
    engine::Text* dialogText = nullptr;
    engine::Button* dialogAdBtn = nullptr;
    engine::Text* dialogAdText = nullptr;
    engine::Text* dialogAdTip = nullptr;
    engine::Button* cancelBtn = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Text* cancelText = nullptr;
    engine::Text* okText = nullptr;
    // The dialog's box, as tall as what it shows: dialogHeight with the claim buttons, dialogNoGoldHeight
    // (canvas units) with only the explanation and cancel.
    engine::RectTransform* dialogBox = nullptr;
    float dialogHeight = 0.f;
    float dialogNoGoldHeight = 0.f;
    // The bonus the open dialog offers with a video.
    PrestigeAdType prestigeAdType = PrestigeAdType::None;

    // Hears the claimable gold (GameSignals) and the language switch ("language_change").
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;

    // Draws the bonus anew and opens the dialog.
    void ShowDialog();
    void HideDialog();
    void UpdateDialogText();
    // The whole claim with the bonus padT; the panel and the dialog close.
    void Claim(PrestigeAdType padT);
    void UpdateNextGoldAtLevel();
    // Also rewrites the open dialog, so it names the gold the claim pays.
    void UpdateCanClaimGold();
    void UpdateCanUseGoldCount();
    void UpdateItemList();
    // New descriptions for every upgrade; an open panel rewrites its texts in the new language.
    void OnLanaguageChange();
    // The "language_change" listener of the event bus.
    void OnLanguageEvent(void* sender, const ZoEvent::Event& e);

    bool IsDialogShow() const;
    // A video this panel asked for is playing now.
    bool IsWaitingForVideo() const;

private:
    // A claim spends the ticket; a video's reward holds it weakly and claims only while it is the live one.
    struct ClaimTicket
    {
    };

    void OnBtnClose();
    void OnClaimBtn();
    void OnCancelBtn();
    void OnOkBtn();
    void OnDialogAdBtn();
    void OnClaimIntroBtn();
    void OnVideoReward(PrestigeAdType type);
    // The dialog's text, buttons and bonus tip for the gold held now and the bonus on offer.
    void FillDialog();
    // Every text of the panel but the dialog's buttons, from the data as it is now.
    void UpdatePanelTexts();

    std::shared_ptr<ClaimTicket> m_ticket = std::make_shared<ClaimTicket>();
    bool m_videoAsked = false; // a video was requested and no claim has followed yet
    engine::Connections m_links;
};
