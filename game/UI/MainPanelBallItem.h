#pragma once
// One ball kind's buy button in the main panel's ball shop: icon, name, price tinted by affordability, owned
// count. Holding it down shows the kind's details. Listens to "evemtMoneyChange" while active.
#include "engine/core/Component.h"
#include "toolkit/Game/Core/EventManager.h"

namespace engine
{
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

class ButtonPress;
class MainPanelBallInfo;
class TempBallData;

class MainPanelBallItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(MainPanelBallItem)

    engine::Image* icon = nullptr;
    TempBallData* tbd = nullptr; // the kind's live record, owned by DataManager
    engine::Text* priceText = nullptr;
    engine::Button* buyBtn = nullptr;
    engine::Text* countText = nullptr;
    engine::Text* nameText = nullptr;
    engine::Image* priceBg = nullptr; // tinted btnGreenEnable / btnGreenDisable
    int ballCount = 0;                // owned count last read
    ButtonPress* buttonPress = nullptr;
    engine::RectTransform* ballInfoPos = nullptr; // where the details pop-up is placed
    // The pop-up this item fills while held (the main panel's ballInfo).
    MainPanelBallInfo* ballInfo = nullptr;

    // Wires the buy tap and the press-and-hold events.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(TempBallData* data);
    void UPdateBallShow();
    void UpdateItem();
    void UpdateBuyBtn();
    void UpdateBallItem();
    void UpdateName();
    void OnMoneyChange(void* sender, const ZoEvent::Event& args);
    // The buy tap: refuses at the ball maximum or without the money, else buys one ball.
    void OnBuyBtnClick();

private:
    bool m_wired = false;
};
