#pragma once
// One upgradable attribute of the upgrades panel with its price button: a ball kind's power, speed, splash range or
// extra balls, or (without a kind) the tap damage or the laser damage. Shows the current and the next value and the
// price over an affordability bar, and a press charges the price and raises the level. Listens to
// "evemtMoneyChange" while active.
//
// A press buys exactly what the row shows: the row re-reads its record first, and when something else moved the
// level or the price on since the row was drawn (a prestige claim, the speed-limit skill) it only redraws itself.
#include "engine/core/Component.h"
#include "game/Core/BigNumber.h"
#include "game/Core/GameEnums.h"
#include "toolkit/Game/Core/EventManager.h"

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

class TempBallData;

class UpgradePanelAttItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(UpgradePanelAttItem)

    engine::Text* attName = nullptr;
    engine::Text* attChange = nullptr; // "current>>next", or the current value alone at the maximum
    engine::Button* upgradeBtn = nullptr;
    engine::Text* priceText = nullptr; // the price, or "MAX LEVEL"
    engine::Image* priceBar = nullptr; // a filled image: the share of the price the money covers
    UpgradeBtnType btnType = UpgradeBtnType::None;
    TempBallData* tempBallData = nullptr; // nullptr for the tap and laser rows; owned by DataManager
    BigNumber upgradeCost;                // what the next press charges; kept as it was once at the maximum
    bool isMaxSpeed = false;
    bool isMaxRange = false;
    bool isMaxExtraBall = false;
    bool isMaxPower = false;

    // Wires the price button (on the row's first showing, before any press can reach it).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(TempBallData* tbd, UpgradeBtnType bt);
    // Texts, maximum flag and price from the record now.
    void UpdateAtt();
    // The bar: full in btnGreenEnable when the money covers the price, else the share in btnGreenDisable; empty at
    // the maximum.
    void UpdateBtnBg();
    void OnUpgradeBtnPress();
    void OnMoneyChange(void* sender, const ZoEvent::Event& args);
    // The maximum flag of this row's own attribute.
    bool IsAtMax() const;
};
