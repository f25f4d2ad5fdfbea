/*
 * Writes the prestige screen from DataManager and carries a claim from button press to payout.
 * Small Update methods each read the current data, so an opening, a gold change and a language
 * switch all reuse them. The claim button opens the dialog; its plain button calls Claim with no
 * bonus, while its video button gives the SDK a callback that ends in the same Claim. Claim
 * informs the data, the playfield and the main panel in that order, then closes the screen.
 * m_ticket and m_videoAsked hold the state of a video request until its report comes.
 */
#include "game/UI/PrestigePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/PrestigeData.h"
#include "game/UI/MainPanel.h"
#include "game/UI/PrestigePanelItem.h"
#include "game/UI/UiFeedback.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/SDK/SimulatedAdService.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"

#include <fmt/format.h>

#include <cassert>
#include <string>
#include <string_view>

using UiFeedback::PlaySound;

namespace
{

void SetText(engine::Text* t, const std::string& s)
{
    if (t)
        t->SetText(s);
}

void SetShown(engine::Button* b, bool show)
{
    if (b)
        b->gameObject()->SetActive(show);
}

std::string Loc(std::string_view key)
{
    return Localization::Instance()->GetString(key);
}

// Built in one place so that registering and unregistering name the same object and method pair.
ZoEvent::EventManager::EventHandler LanguageHandler(PrestigePanel* panel)
{
    return ZoEvent::EventManager::EventHandler::Of(panel, &PrestigePanel::OnLanguageEvent);
}
} // namespace

// OnDisable does not drop this link, so the signal can arrive while the panel is closed;
// UpdateCanClaimGold returns early then.
void PrestigePanel::Awake()
{
    GameSignals* signals = Find<GameSignals>();
    assert(signals != nullptr && "the game scene makes its GameSignals before the screens");
    if (signals)
        m_links += signals->claimableGoldChanged.Connect([this] { UpdateCanClaimGold(); });
}

void PrestigePanel::OnEnable()
{
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->Register(UConst::Event_LanguageChanage, LanguageHandler(this));
}

void PrestigePanel::OnDisable()
{
    // The bus may already be gone when the scene is torn down.
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->UnRegister(UConst::Event_LanguageChanage, LanguageHandler(this));
}

// Every button in the table gets the same wrapper, which puts the video check in front of each
// handler. A new button belongs in the table, or its presses would get past that check.
void PrestigePanel::BtnEvent()
{
    BasePanelUI::BtnEvent();
    struct Wiring
    {
        engine::Button* button;
        void (PrestigePanel::*handler)();
    };
    const Wiring wiring[] = {
        {btnClose, &PrestigePanel::OnBtnClose},
        {bgClose, &PrestigePanel::OnBtnClose},
        {claimBtn, &PrestigePanel::OnClaimBtn},
        {cancelBtn, &PrestigePanel::OnCancelBtn},
        {okBtn, &PrestigePanel::OnOkBtn},
        {dialogAdBtn, &PrestigePanel::OnDialogAdBtn},
        {claimIntroBtn, &PrestigePanel::OnClaimIntroBtn},
    };
    for (const Wiring& w : wiring)
    {
        assert(w.button != nullptr && "the prestige panel's builder makes every button");
        if (!w.button)
            continue;
        // h copies the member pointer out of w, because the local table is gone by the time a
        // press arrives.
        w.button->onClick.AddListener([this, h = w.handler] {
            // The video covers the panel; a press that still arrives must not start anything.
            if (IsWaitingForVideo())
            {
                PlaySound(SoundType::Error1);
                return;
            }
            (this->*h)();
        });
    }
}

void PrestigePanel::Show()
{
    // Comes first because UpdateCanClaimGold, reached through UpdatePanelTexts, writes nothing
    // while IsShow is false.
    BasePanelUI::Show();
    UpdateDialogText();
    // The panel's close button leaves the dialog's active flag set, so without this a reopened
    // panel could come up with an old dialog over it.
    HideDialog();
    UpdatePanelTexts();
    SDKManagerV2::Instance()->LoadRewardVideo();
}

void PrestigePanel::UpdatePanelTexts()
{
    UpdateNextGoldAtLevel();
    UpdateCanClaimGold();
    UpdateCanUseGoldCount();
    UpdateItemList();
    SetText(tipText, Loc("prestigeTip"));
    SetText(claimBtnText, Loc("claimBtn"));
    SetText(titleText, Loc("title_prestige"));
    SetText(claimIntroText, Loc("claimIntroBtn"));
}

void PrestigePanel::UpdateDialogText()
{
    SetText(cancelText, Loc("btnCancel"));
    SetText(okText, Loc("claimBtn"));
    SetText(dialogAdText, Loc("btnAdClaim"));
}

void PrestigePanel::ShowDialog()
{
    // The upper bound is excluded, so the draw gives 1, 2 or 3. A fourth bonus needs a higher
    // bound here and its own adClaimTip text.
    prestigeAdType = static_cast<PrestigeAdType>(engine::Random::Global().Range(1, 4));
    FillDialog();
    if (dialogRoot)
        dialogRoot->SetActive(true);
}

// Uses the bonus already drawn and never draws one, so a refresh after a gold change or language
// switch keeps the offer the player has seen. With 0 gold both claim buttons and the bonus line
// go, and the box shrinks to dialogNoGoldHeight; its width stays.
void PrestigePanel::FillDialog()
{
    const int gold = DataManager::Instance()->goldCount;
    const bool canClaim = gold > 0;
    SetText(dialogText,
            canClaim ? Localization::Instance()->GetFormatString("prestigeTip3", gold) : Loc("prestigeTip2"));
    SetShown(okBtn, canClaim);
    SetShown(dialogAdBtn, canClaim);
    if (dialogBox)
        dialogBox->SetSizeDelta({dialogBox->sizeDelta().x, canClaim ? dialogHeight : dialogNoGoldHeight});
    // The bonus line belongs to the video button: without the button it would offer what cannot be had.
    if (dialogAdTip)
    {
        dialogAdTip->gameObject()->SetActive(canClaim);
        if (canClaim)
            dialogAdTip->SetText(Loc(fmt::format("adClaimTip{0}", static_cast<int>(prestigeAdType))));
    }
}

void PrestigePanel::HideDialog()
{
    if (dialogRoot)
        dialogRoot->SetActive(false);
}

// Reads the dialog's own flag, whatever its parents' state, so it can be true while the panel is
// closed. The refreshing methods therefore test IsShow first.
bool PrestigePanel::IsDialogShow() const
{
    return dialogRoot && dialogRoot->activeSelf();
}

// m_videoAsked alone is not enough: only Claim clears it, so it stays true after a video that ends
// without a reward. The service tells whether a video is playing now, and the scene key tells this
// panel's video from one asked for elsewhere.
bool PrestigePanel::IsWaitingForVideo() const
{
    if (!m_videoAsked)
        return false;
    // The simulated service is the only video platform of this build. A real platform covers the game while
    // its video plays, so no press reaches the panel then.
    const SDKManagerV2* sdk = Find<SDKManagerV2>();
    const auto* ads = sdk ? dynamic_cast<const SimulatedAdService*>(sdk->platform) : nullptr;
    return ads && ads->ShowingRewarded() && ads->ShowingSceneKey() == SDKManagerV2::kScenePrestige;
}

// Does not look at the gold itself; FillDialog keeps both claim buttons hidden while there is
// none.
void PrestigePanel::Claim(PrestigeAdType padT)
{
    // Spent first: a reward reported during or after this claim finds its ticket gone.
    m_ticket = std::make_shared<ClaimTicket>();
    m_videoAsked = false;

    // The bonus is stored before the data, the playfield and the main panel handle the claim, so
    // whichever of them reads it finds this claim's value and not the previous one's.
    GameManager* gm = Find<GameManager>();
    if (gm)
        gm->prestigeAdType = padT;
    DataManager::Instance()->PrestigeClaim();
    if (GamePlayManager* gpm = Find<GamePlayManager>())
        gpm->OnPrestigeClaim();
    if (gm && gm->mainPanel)
        gm->mainPanel->PrestigeClaim();
    Hide();
    HideDialog();
}

void PrestigePanel::UpdateNextGoldAtLevel()
{
    const int level = DataManager::Instance()->curLevel;
    // Integer division rounds down to a multiple of 20, and the next multiple is shown: level 37
    // gives 1 * 20 + 20 = 40. Level 40 already gives 60, so the result is always above the current
    // level.
    SetText(nextGoldLevelText, Localization::Instance()->GetFormatString("nextGoldLevel", level / 20 * 20 + 20));
}

void PrestigePanel::UpdateCanClaimGold()
{
    if (!IsShow())
        return; // the next opening writes it
    SetText(claimGetGoldText,
            Localization::Instance()->GetFormatString("claimGetGold", DataManager::Instance()->goldCount));
    // Gold that rises from 0 while the dialog is open makes the claim buttons appear without
    // reopening it.
    if (IsDialogShow())
        FillDialog();
}

void PrestigePanel::UpdateCanUseGoldCount()
{
    SetText(canUseGoldText,
            Localization::Instance()->GetFormatString("canUseGold", DataManager::Instance()->canUseGoldCount));
}

// Pairs rows and records by index and stops at the shorter list. Init also rebuilds each
// description, so this serves a language switch as well as a purchase.
void PrestigePanel::UpdateItemList()
{
    const DataManager* dm = DataManager::Instance();
    for (size_t i = 0; i < dm->prestigeDataList.size() && i < itemList.size(); ++i)
        itemList[i]->Init(dm->prestigeDataList[i].get());
}

void PrestigePanel::OnLanaguageChange()
{
    // Done before the IsShow check because the descriptions are stored in the data records, not in
    // this panel.
    for (const auto& pd : DataManager::Instance()->prestigeDataList)
        pd->UpdateDesc();
    if (!IsShow())
        return; // the next opening writes every text
    UpdateDialogText();
    UpdatePanelTexts();
    if (IsDialogShow())
        FillDialog();
}

void PrestigePanel::OnLanguageEvent(void*, const ZoEvent::Event&)
{
    OnLanaguageChange();
}

void PrestigePanel::OnBtnClose()
{
    Hide();
    PlaySound(SoundType::Click);
}

void PrestigePanel::OnClaimBtn()
{
    ShowDialog();
    PlaySound(SoundType::Click);
}

void PrestigePanel::OnCancelBtn()
{
    HideDialog();
    PlaySound(SoundType::Click);
}

// The bonus drawn for the dialog is dropped here; only the video pays it.
void PrestigePanel::OnOkBtn()
{
    Claim(PrestigeAdType::None);
    PlaySound(SoundType::Click);
}

void PrestigePanel::OnDialogAdBtn()
{
    // Copied now because reopening the dialog draws again: if bonus 2 is on offer at the press and
    // 3 is drawn before the report, the video still pays 2.
    const PrestigeAdType offered = prestigeAdType;
    // Set before the request. If the reward were reported inside the call, Claim would clear the
    // flag, and setting it afterwards would leave it true with no video pending.
    m_videoAsked = true;
    // The panel may be gone when the reward is reported (the ticket went with it), or a claim may have spent
    // the ticket already: then the report claims nothing.
    std::weak_ptr<ClaimTicket> ticket = m_ticket;
    SDKManagerV2::Instance()->ShowRewardVideo(
        [this, ticket, offered] {
            if (!ticket.expired())
                OnVideoReward(offered);
        },
        SDKManagerV2::kScenePrestige);
}

void PrestigePanel::OnVideoReward(PrestigeAdType type)
{
    Claim(type);
    PlaySound(SoundType::Click);
    // Asks for the next video once this one has been used, so a later dialog need not wait for the
    // next opening to start loading.
    SDKManagerV2::Instance()->LoadRewardVideo();
}

void PrestigePanel::OnClaimIntroBtn()
{
    if (UIManager* ui = Find<UIManager>())
        ui->ShowOneBtnBox(Loc("claimIntroContent"), Loc("btnOK"), nullptr);
}
