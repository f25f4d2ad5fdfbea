/*
 * Fills one upgrade row from its data record and carries out the purchase. Init binds the record
 * and writes the whole row; until it has run, the bar, the colour and the buy tap do nothing. A
 * purchase spends the gold first, then raises the level, then refreshes every row through the
 * parent panel, since all rows draw on the same gold.
 */
#include "game/UI/PrestigePanelItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/PrestigeData.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/UI/PrestigePanel.h"
#include "game/UI/UiFeedback.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Util/Localization.h"

#include <fmt/format.h>

#include <string>

using UiFeedback::PlaySound;

void PrestigePanelItem::Start()
{
    // A second listener would make one tap buy two levels.
    if (m_wired)
        return;
    m_wired = true;
    if (buyBtn)
        buyBtn->onClick.AddListener([this] { BuyPrestige(); });
}

void PrestigePanelItem::Init(PrestigeData* pd)
{
    // The row keeps its earlier record and texts.
    if (!pd)
        return;
    // Must precede reading desc, which is stored text and would otherwise show the old level or
    // language.
    pd->UpdateDesc();
    prestigeData = pd;
    if (descText)
        descText->SetText(pd->desc);
    if (pd->IsMaxLevel())
    {
        if (priceText)
            priceText->SetText("SOLD OUT");
        // Nothing is left to save up for: the bar shows whole, in the disabled colour.
        if (priceBar)
            priceBar->SetFillAmount(1.f);
    }
    else
    {
        if (priceText)
            priceText->SetText(fmt::format("{0} GOLD", pd->upgradeCost));
        UpdatePriceBar();
    }
    UpdateImageColor();
}

void PrestigePanelItem::UpdatePriceBar()
{
    if (!priceBar || !prestigeData)
        return;
    // With 30 gold and a price of 120 the bar fills to 0.25. A price of 0 or less counts as fully
    // paid, which also avoids dividing by zero.
    const int cost = prestigeData->upgradeCost;
    const float ratio =
        cost > 0 ? static_cast<float>(DataManager::Instance()->canUseGoldCount) / static_cast<float>(cost) : 1.f;
    priceBar->SetFillAmount(ratio); // clamped: full from a ratio of 1 up
}

void PrestigePanelItem::UpdateImageColor()
{
    if (!priceBar || !prestigeData)
        return;
    const GameManager* gm = Find<GameManager>();
    if (!gm)
        return;
    // Gold equal to the price is enough. The maximum level never counts as affordable, however
    // much gold is held.
    const bool affordable =
        !prestigeData->IsMaxLevel() && DataManager::Instance()->canUseGoldCount >= prestigeData->upgradeCost;
    priceBar->color = affordable ? gm->btnGreenEnable : gm->btnGreenDisable;
}

void PrestigePanelItem::BuyPrestige()
{
    PrestigeData* pd = prestigeData;
    if (!pd || pd->IsMaxLevel())
        return;
    // Checks and spends in one call, so the level rises only after payment. The price is read
    // before LevelUp, so the player pays what the row showed.
    if (!DataManager::Instance()->UseCanUseGold(pd->upgradeCost))
    {
        PlaySound(SoundType::Error1);
        const GameManager* gm = Find<GameManager>();
        if (gm && gm->flyTextPanel)
            gm->flyTextPanel->ShowText(Localization::Instance()->GetString("noGoldTip"));
        return;
    }
    pd->LevelUp();
    // Refreshes this row even when no PrestigePanel is found above it.
    Init(pd);
    // Every row's bar and colour follow the gold that is left.
    if (PrestigePanel* panel = gameObject()->GetComponentInParent<PrestigePanel>())
    {
        panel->UpdateCanUseGoldCount();
        panel->UpdateItemList();
    }
    PlaySound(SoundType::Click);
}
