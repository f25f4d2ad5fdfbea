/*
 * Fills the upgrade rows from DataManager and stacks the visible ones by hand. Show runs
 * UpdateItem, which initialises every row and then calls LayoutRows, since a row's visibility is
 * settled only by its Init or by the laser check. LayoutRows can also run alone when a single row
 * disappears.
 */
#include "game/UI/UpgradesPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/UI/UiFeedback.h"
#include "game/UI/UpgradePanelAttItem.h"
#include "game/UI/UpgradePanelItem.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Util/Localization.h"

#include <algorithm>
#include <string>

void UpgradesPanel::BtnEvent()
{
    BasePanelUI::BtnEvent();
    UiFeedback::CloseOnPress(*this, {btnClose, bgClose});
}

void UpgradesPanel::Show()
{
    BasePanelUI::Show();
    UpdateItem();
    if (titleText)
        titleText->SetText(Localization::Instance()->GetString("title_Upgrade"));
}

void UpgradesPanel::UpdateItem()
{
    DataManager* dm = DataManager::Instance();
    // Rows and records pair up by index, and a surplus on either side is ignored: 8 rows with 6
    // records fill the first 6.
    const std::size_t rows = std::min(ballsUpgradeItems.size(), dm->tempBallDataList.size());
    for (std::size_t i = 0; i < rows; ++i)
        if (ballsUpgradeItems[i])
            ballsUpgradeItems[i]->Init(dm->tempBallDataList[i].get());
    if (clickXUpgrade)
        clickXUpgrade->Init(nullptr, UpgradeBtnType::ClickX);
    if (lasersUpgrade)
    {
        lasersUpgrade->Init(nullptr, UpgradeBtnType::LASERS);
        lasersUpgrade->gameObject()->SetActive(dm->laserCount > 0);
    }
    LayoutRows();
}

void UpgradesPanel::ResetDeleteBtns(const UpgradePanelItem* except)
{
    // Only armed rows are reset; with except left null none is spared.
    for (UpgradePanelItem* item : ballsUpgradeItems)
        if (item && item != except && item->deleteConfirm)
            item->ResetDeleteBtn();
}

void UpgradesPanel::LayoutRows(bool fromTop)
{
    if (!listContent)
        return;
    // Runs down the list as the total so far. Rows 100 and 80 high with a gap of 10 land at y 0
    // and -110, and height ends at 190.
    float height = 0.f;
    bool first = true;
    auto place = [&](engine::GameObject* row, bool shown) {
        auto* rect = row ? row->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect || !shown)
            return;
        // The gap goes before each shown row but the first, so hidden rows leave no space and none
        // trails the last.
        if (!first)
            height += rowGap;
        first = false;
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -height});
        height += rect->sizeDelta().y;
    };
    for (UpgradePanelItem* item : ballsUpgradeItems)
        if (item)
            place(item->gameObject(), item->IsShown());
    if (clickXUpgrade)
        place(clickXUpgrade->gameObject(), clickXUpgrade->gameObject()->activeSelf());
    if (lasersUpgrade)
        place(lasersUpgrade->gameObject(), lasersUpgrade->gameObject()->activeSelf());
    listContent->SetSizeDelta({listContent->sizeDelta().x, height});

    if (box)
    {
        // A list of 190 with a chrome of 60 asks for 250; in a holder 1000 high with a margin of
        // 40 the limit is 920.
        float boxHeight = height + boxChrome;
        if (engine::RectTransform* holder = box->parentRectTransform())
            boxHeight = std::min(boxHeight, holder->rect().height - 2.f * screenMargin);
        box->SetSizeDelta({box->sizeDelta().x, boxHeight});
        // The box hangs from its top edge, which an opening puts half the box above the screen's centre.
        if (fromTop)
            box->SetAnchoredPosition({box->anchoredPosition().x, boxHeight / 2.f});
    }
    if (listScroll)
    {
        // Stops a scroll still in motion before the position is set; 1 is the top.
        listScroll->StopMovement();
        listScroll->SetVerticalNormalizedPosition(fromTop ? 1.f : listScroll->verticalNormalizedPosition());
    }
}
