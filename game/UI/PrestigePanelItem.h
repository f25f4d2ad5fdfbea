#pragma once
// One permanent prestige upgrade in the prestige panel: its description with the current and next value, its
// price in usable gold over a bar that fills as the player's gold approaches the price, and the buy tap.
#include "engine/core/Component.h"

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

class PrestigeData;

class PrestigePanelItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(PrestigePanelItem)

    engine::Text* descText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Button* buyBtn = nullptr;
    // A filled image: usable gold / price of the next level, tinted btnGreenEnable when affordable.
    engine::Image* priceBar = nullptr;
    PrestigeData* prestigeData = nullptr; // the upgrade's record, owned by DataManager

    // Wires the buy tap.
    void Start() override;

    void Init(PrestigeData* pd);
    // The buy tap: silent at the maximum level; refuses without the gold; else buys one level.
    void BuyPrestige();
    void UpdatePriceBar();
    void UpdateImageColor();

private:
    bool m_wired = false;
};
