#pragma once
// Pays the money the balls earned while the game was away: GameManager measures the absence and raises
// GameSignals::offlineTimeDue with the seconds beyond the unpaid first ten minutes; this panel turns them into
// money (total ball power x whole minutes, at most five hours' worth, x 10 with the offline-cash skill) and pays it
// plainly (btnGet) or ten times over after a rewarded video (btnAd). It stays open until one of the two pays.
//
// An offer is paid once, whichever way: the first video report or the plain button closes it, and a report that
// comes again, comes late, or answers a request made for an offer already paid grants nothing. An absence reported
// while an offer is still open adds its time to that offer.
#include "engine/core/Signal.h"
#include "game/Core/BigNumber.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/UI/BasePanelUI.h"

#include <cstdint>
#include <memory>

namespace engine
{
class Text;
} // namespace engine

class OfflinePanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(OfflinePanel)
    OfflinePanel() = default;
    // Copies the scene references; an offer belongs to the original only.
    OfflinePanel(const OfflinePanel& o);

    engine::Text* titleText = nullptr;
    engine::Text* tipText = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* adText = nullptr;
    engine::Text* getText = nullptr;
    engine::Button* btnAd = nullptr;  // a video, ten times the amount
    engine::Button* btnGet = nullptr; // the amount as it is
    BigNumber reward;                 // the amount on offer

    // Listens to offlineTimeDue and to language changes.
    void Awake() override;
    void OnDestroy() override;

    using BasePanelUI::Show;
    // Offers the earnings of rewardTime seconds away (beyond the first ten minutes); nothing without a ball in play.
    void Show(int64_t rewardTime);
    // Opens the panel with the open offer's texts; nothing when no offer is open.
    void Show() override;
    void BtnEvent() override;

    // Whether an offer waits to be paid.
    bool HasOffer() const { return m_offer != nullptr; }
    // "language_change": an open panel rewrites its texts.
    void OnLanguageChange(void* sender, const ZoEvent::Event& e);

private:
    void OnGet();
    void OnAd();
    void WriteTexts();

    // The open offer; a video request holds it weakly, so paying (or a new scene) leaves the request nothing.
    std::shared_ptr<int> m_offer;
    int64_t m_offerSeconds = 0; // payable seconds of the absences the open offer covers (before the cap)
    BigNumber m_power;          // the ball power the amount was made from
    int64_t m_hours = 0, m_minutes = 0, m_totalMinutes = 0;
    int m_multiplier = 1;
    engine::Connections m_links;
};
