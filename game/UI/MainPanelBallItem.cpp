/*
 * Runs one ball kind's shop card, from drawing it to buying and showing its details. Init ties the
 * card to a live record, and until then the refresh methods and the buy tap return at once. Money
 * events only retint the price, while a purchase hands the shop a callback that rewrites price,
 * count and tint. The press-and-hold events open and hide the details pop-up.
 */
#include "game/UI/MainPanelBallItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/BaseBallData.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/Shop.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/Misc/UConstGame.h"
#include "game/UI/MainPanel.h"
#include "game/UI/MainPanelBallInfo.h"
#include "game/UI/UiFeedback.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Util/ButtonPress.h"
#include "toolkit/Util/Localization.h"

#include <string>

using UiFeedback::PlaySound;
using UiFeedback::ShowFloatingTip;

namespace
{

// Built from the same item and method for both calls, so that OnDisable names the registration
// OnEnable made.
ZoEvent::EventManager::EventHandler MoneyHandler(MainPanelBallItem* item)
{
    return ZoEvent::EventManager::EventHandler::Of(item, &MainPanelBallItem::OnMoneyChange);
}
} // namespace

// The flag keeps a second run from adding the listeners again, which would make one tap buy twice.
void MainPanelBallItem::Start()
{
    if (m_wired)
        return;
    m_wired = true;
    if (buyBtn)
        buyBtn->onClick.AddListener([this] { OnBuyBtnClick(); });
    if (buttonPress)
    {
        // Fresh events: whatever the button carried before must not also run while the details are shown.
        buttonPress->OnDownEvent = engine::UIEvent();
        buttonPress->m_ExitEvent = engine::UIEvent();
        buttonPress->OnDownEvent.AddListener([this] {
            // Looked up at press time, not when wired, so the card's own pop-up or the main
            // panel's may be set after Start.
            MainPanelBallInfo* info = ballInfo;
            if (!info)
                if (const GameManager* gm = Find<GameManager>(); gm && gm->mainPanel)
                    info = gm->mainPanel->ballInfo;
            if (info && tbd)
                info->ShowBallInfo(tbd, ballInfoPos ? ballInfoPos->transform().position() : transform().position());
        });
        // Follows the same lookup order as the press, so that both ends of the hold reach the same
        // pop-up.
        buttonPress->m_ExitEvent.AddListener([this] {
            MainPanelBallInfo* info = ballInfo;
            if (!info)
                if (const GameManager* gm = Find<GameManager>(); gm && gm->mainPanel)
                    info = gm->mainPanel->ballInfo;
            if (info)
                info->Hide();
        });
    }
}

void MainPanelBallItem::OnEnable()
{
    ZoEvent::EventManager::Instance()->Register(UConst::Event_MoneyChange, MoneyHandler(this));
}

void MainPanelBallItem::OnDisable()
{
    // The bus may already be gone when the scene is torn down.
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->UnRegister(UConst::Event_MoneyChange, MoneyHandler(this));
}

// A null record is stored too: the card keeps its old look and later refreshes do nothing.
void MainPanelBallItem::Init(TempBallData* data)
{
    tbd = data;
    if (!tbd)
        return;
    if (icon)
    {
        if (const GameManager* gm = Find<GameManager>())
            icon->sprite = gm->GetBallSprite(tbd->ballType);
        // A kind with a picture is drawn in the picture's own colours; one without keeps the layout's tint.
        if (icon->sprite.valid())
            icon->color = engine::Color::white();
    }
    UpdateName();
    UpdateItem();
    UpdateBuyBtn();
}

// The limit is inclusive: with showBallIndex at 3, a kind with index 3 is shown and one with index
// 4 is hidden.
void MainPanelBallItem::UPdateBallShow()
{
    if (!tbd)
        return;
    if (tbd->ballIndex > DataManager::Instance()->showBallIndex)
    {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // The card does not listen for money while inactive, so its tint may be out of date when it
    // comes back.
    UpdateBuyBtn();
}

void MainPanelBallItem::UpdateItem()
{
    if (!tbd)
        return;
    if (priceText)
        priceText->SetText(tbd->newBallCost.ToString());
    int count = 0;
    DataManager::Instance()->GetBallCount(tbd->ballType, count);
    ballCount = count;
    // The ten-of-every-kind achievement goes by what the shop shows.
    if (AchievementManager* am = Find<AchievementManager>())
        am->shownBallCounts[tbd->ballType] = count;
    // A count of zero is shown as blank, not as "0".
    if (countText)
        countText->SetText(count > 0 ? std::to_string(count) : std::string());
}

void MainPanelBallItem::UpdateBuyBtn()
{
    if (!tbd || !priceBg)
        return;
    const GameManager* gm = Find<GameManager>();
    if (!gm)
        return;
    // Having exactly the price is enough: 50 money against a cost of 50 gives the enabled colour.
    const bool affordable = DataManager::Instance()->moneyCount >= tbd->newBallCost;
    priceBg->color = affordable ? gm->btnGreenEnable : gm->btnGreenDisable;
}

void MainPanelBallItem::UpdateBallItem()
{
    UpdateItem();
    UpdateBuyBtn();
}

// Refreshes the matching row before reading its name, then stops at the first match. With no match
// the label keeps its text.
void MainPanelBallItem::UpdateName()
{
    if (!tbd)
        return;
    // The catalogue row is looked up in DataManager's own list: the live record only reads it.
    for (const auto& row : DataManager::Instance()->baseBallDataList)
    {
        if (row->ballType != tbd->ballType)
            continue;
        row->UpdateNameDesc();
        if (nameText)
            nameText->SetText(row->ballName);
        return;
    }
}

// The event's arguments are not used; the balance is read afresh from DataManager.
void MainPanelBallItem::OnMoneyChange(void*, const ZoEvent::Event&)
{
    UpdateBuyBtn();
}

void MainPanelBallItem::OnBuyBtnClick()
{
    if (!tbd)
        return;
    // The result only picks the tip and sound. Redrawing the card is left to the callback passed
    // here, so a change to the shop must keep calling it after a purchase.
    switch (Shop::BuyBall(*tbd, [this] { UpdateBallItem(); }))
    {
    case BuyBallResult::AtBallCap:
        ShowFloatingTip("maxBallCountTip");
        PlaySound(SoundType::Error1);
        break;
    case BuyBallResult::NotEnoughMoney:
        ShowFloatingTip("noMoneyTip");
        PlaySound(SoundType::Error1);
        break;
    case BuyBallResult::Bought:
        PlaySound(SoundType::Click);
        break;
    }
}
