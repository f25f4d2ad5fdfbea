#pragma once
// The power-up pop-up: the bricks broken in this prestige run and the count that earns the next charge, the
// charges in stock, one card per power-up (PowerUpItem), and two video offers that last until the next claim:
// every power-up 60 s longer, and the Demon Core's damage doubled (offered only while the Demon Core is unused).
// Every opening rebuilds the counters, the cards and the offers.
//
// A video's reward is granted once per request: each request carries a ticket that its first report spends, so a
// report that comes twice, or late for a request that a newer one replaced, grants nothing. While a video this
// panel asked for plays, the offers take no presses (the video covers them; only a script can reach them then).
#include "engine/render/Sprite.h"
#include "toolkit/Game/UI/BasePanelUI.h"

#include <memory>
#include <vector>

namespace engine
{
class Text;
} // namespace engine

namespace ZoEvent
{
struct Event;
}

class PowerUpItem;

class PowerUpPanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(PowerUpPanel)
    PowerUpPanel() = default;
    // Copies the scene references; the video tickets are the original's own.
    PowerUpPanel(const PowerUpPanel& o);

    engine::Text* bricksCountText = nullptr;
    engine::Text* powerUpsCountText = nullptr;
    engine::Text* nextPowerUpAtText = nullptr;
    engine::Text* tipText = nullptr;
    engine::Text* titleText = nullptr;
    std::vector<engine::Sprite> iconList;  // by PowerUpType value
    std::vector<PowerUpItem*> upItemList;  // item i shows DataManager::powerUpsDataList[i]
    engine::Button* adAddDurBtn = nullptr; // +60 s, after a video
    engine::Text* addDurText = nullptr;
    engine::Text* addDurTipText = nullptr;
    engine::Button* demonCoreDamageX2Btn = nullptr; // the Demon Core's damage x2, after a video
    engine::Text* demonCoreDamageX2Text = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* bgClose = nullptr;

    // The brick counts that earn a charge; from the last one on no charge is to come.
    static constexpr int kChargeThresholds[] = {600, 1200, 1800, 2400, 3000};

    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;
    // Hear "eventOnPUC", "eventOnDb" and "language_change" while the panel's object is active.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void UpdateDefeatBrickCount();
    void UpdatePowerUpCount();
    void UpdatePowerItemList();
    // Entry index of iconList; an empty sprite outside it.
    engine::Sprite GetIcon(int index) const;
    void OnDefeatCountChange();
    void OnPowerUpCountChange();

    // Whether a video this panel asked for is playing now.
    bool IsWaitingForVideo() const;

private:
    struct VideoTicket
    {
    };
    void RefreshTexts();
    void OnAddDurBtn();
    void OnDemonCoreDamageX2Btn();
    void OnBusEvent(void* sender, const ZoEvent::Event& e);

    std::shared_ptr<VideoTicket> m_addDurTicket;
    std::shared_ptr<VideoTicket> m_demonCoreTicket;
};
