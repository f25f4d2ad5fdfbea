/*
 * Turns a reported absence into a money offer and pays it by one of two buttons. The signal leads
 * to Show with seconds, which works out the figures, opens the offer and writes the texts from the
 * stored fields. A shared token stands for the open offer: both payment paths release it before
 * adding money, and a video request keeps only a weak handle to it.
 */
#include "game/UI/OfflinePanel.h"

#include "game/UI/UiFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/Misc/UConstGame.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"

#include <algorithm>
#include <cassert>
#include <string>

using UiFeedback::PlaySound;

namespace
{

// Purely a message: the callers add the money first, so a missing text panel costs the player
// nothing.
void ShowPaidTip(const BigNumber& amount)
{
    const GameManager* gm = Find<GameManager>();
    if (gm && gm->flyTextPanel)
        gm->flyTextPanel->ShowText(Localization::Instance()->GetFormatString("adGetMoney", amount.ToString()));
}

void SetText(engine::Text* t, const std::string& s)
{
    if (t)
        t->SetText(s);
}

ZoEvent::EventManager::EventHandler LanguageHandler(OfflinePanel* panel)
{
    return ZoEvent::EventManager::EventHandler::Of(panel, &OfflinePanel::OnLanguageChange);
}
} // namespace

// The token, the figures and the signal links are left at their defaults, so a copy starts with no
// offer and connects for itself in Awake.
OfflinePanel::OfflinePanel(const OfflinePanel& o)
    : BasePanelUI(o), titleText(o.titleText), tipText(o.tipText), timeText(o.timeText), adText(o.adText),
      getText(o.getText), btnAd(o.btnAd), btnGet(o.btnGet)
{}

void OfflinePanel::Awake()
{
    GameSignals* signals = Find<GameSignals>();
    assert(signals != nullptr && "the game scene makes its GameSignals before the screens");
    // The assert disappears in builds with NDEBUG; this check then leaves the panel without offers
    // instead of dereferencing null.
    if (signals != nullptr)
        m_links += signals->offlineTimeDue.Connect([this](int64_t seconds) { Show(seconds); });
    if (auto* events = Find<ZoEvent::EventManager>())
        events->Register(UConst::Event_LanguageChanage, LanguageHandler(this));
}

void OfflinePanel::OnDestroy()
{
    if (auto* events = Find<ZoEvent::EventManager>())
        events->UnRegister(UConst::Event_LanguageChanage, LanguageHandler(this));
    // A video still playing for this panel then finds its offer gone and pays nothing.
    m_offer.reset();
}

void OfflinePanel::Show(int64_t rewardTime)
{
    if (rewardTime < 0)
        return;
    GamePlayManager* gpm = Find<GamePlayManager>();
    const BigNumber power = gpm ? gpm->AllBallTotalPower() : BigNumber();
    // No ball in play earns nothing: no panel (an offer already open stays as it is).
    if (power.ToDouble() < 1.0)
        return;
    // Seconds left over from an offer already paid are ignored. With 1200 seconds still open, a
    // new 600 makes 1800, before the limit is applied.
    const int64_t covered = m_offer ? m_offerSeconds : 0;
    m_offerSeconds = std::min<int64_t>(covered + rewardTime, UConst::Value_MaxOfflineTime);
    // For 5400 seconds this gives 1 hour, 30 minutes and 90 whole minutes; leftover seconds earn
    // nothing.
    m_hours = m_offerSeconds / 3600;
    m_minutes = (m_offerSeconds - m_hours * 3600) / 60;
    m_totalMinutes = m_hours * 60 + m_minutes;
    m_power = power;
    // The whole covered time is priced at the present ball power, including time added earlier. A
    // power of 20 over 90 minutes gives 1800, or 18000 with offlineCase10x.
    reward = power * static_cast<double>(m_totalMinutes);
    m_multiplier = 1;
    if (DataManager::Instance()->offlineCase10x)
    {
        reward *= 10.0;
        m_multiplier = 10;
    }
    // An open offer keeps its token. A new one would expire the handle of a video already playing,
    // and its report would pay nothing. The int's value is not used.
    if (!m_offer)
        m_offer = std::make_shared<int>(0);
    Show();
    if (SDKManagerV2* sdk = Find<SDKManagerV2>())
        sdk->LoadRewardVideo();
}

void OfflinePanel::Show()
{
    if (!m_offer)
        return;
    // An absence added to an open offer only rewrites the figures.
    if (!IsShow())
        BasePanelUI::Show();
    WriteTexts();
}

// Works from stored figures only, so a language change can rewrite the panel without pricing the
// offer again. The argument order is what the "offlineTip" text's placeholders refer to.
void OfflinePanel::WriteTexts()
{
    const Localization* loc = Localization::Instance();
    SetText(getText, loc->GetString("btnGet"));
    SetText(titleText, loc->GetString("offlineTitle"));
    SetText(timeText, loc->GetString("offlineTime"));
    SetText(tipText, loc->GetFormatString("offlineTip", m_hours, m_minutes, reward.ToString(), m_power.ToString(),
                                          m_totalMinutes, m_multiplier));
    SetText(adText, loc->GetFormatString("btnGet10x", (reward * 10.0).ToString()));
}

void OfflinePanel::BtnEvent()
{
    BasePanelUI::BtnEvent();
    if (btnGet)
        btnGet->onClick.AddListener([this] { OnGet(); });
    if (btnAd)
        btnAd->onClick.AddListener([this] { OnAd(); });
}

void OfflinePanel::OnGet()
{
    if (!m_offer)
    {
        PlaySound(SoundType::Error1);
        return;
    }
    PlaySound(SoundType::Click);
    // Released before paying, so a second tap or a late video report finds no offer.
    m_offer.reset();
    DataManager::Instance()->AddMoney(reward);
    ShowPaidTip(reward);
    Hide();
}

void OfflinePanel::OnAd()
{
    SDKManagerV2* sdk = Find<SDKManagerV2>();
    if (!m_offer || sdk == nullptr)
    {
        PlaySound(SoundType::Error1);
        return;
    }
    PlaySound(SoundType::Click);
    // Whatever the platform reports, and however often: the offer it was asked for is paid at most once, and not
    // at all once the plain button (or an earlier report) has paid it.
    sdk->ShowRewardVideo(
        [this, offer = std::weak_ptr<int>(m_offer)] {
            // Checked before the panel is touched: OnDestroy releases the token, so a report
            // arriving after that returns here without using this.
            if (offer.expired())
                return;
            m_offer.reset();
            // Multiplies the amount as it stands now, so time added while the video played counts
            // too: 1800 pays 18000.
            reward *= 10.0;
            DataManager::Instance()->AddMoney(reward);
            ShowPaidTip(reward);
            Hide();
            if (SDKManagerV2* bridge = Find<SDKManagerV2>())
                bridge->LoadRewardVideo();
        },
        SDKManagerV2::kSceneOfflineReturn);
}

void OfflinePanel::OnLanguageChange(void*, const ZoEvent::Event&)
{
    if (m_offer && IsShow())
        WriteTexts();
}
