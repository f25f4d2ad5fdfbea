#pragma once
// The pop-up where money buys upgrades: a row per ball kind the player owns (its two upgrades and a delete button
// that takes one ball off the field), then the tap-damage row and, once lasers are unlocked, the laser-damage row.
// Every opening rebuilds the rows from the data (which also disarms every delete button). The rows are stacked
// from the top with the hidden ones left out, the box grows with them up to the screen's height, and the list
// scrolls beyond that.
#include "toolkit/Game/UI/BasePanelUI.h"

#include <vector>

namespace engine
{
class Button;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

class UpgradePanelAttItem;
class UpgradePanelItem;

class UpgradesPanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(UpgradesPanel)
    UpgradesPanel() = default;
    UpgradesPanel(const UpgradesPanel&) = default;

    // One per DataManager::tempBallDataList entry, same order.
    std::vector<UpgradePanelItem*> ballsUpgradeItems;
    UpgradePanelAttItem* clickXUpgrade = nullptr;
    UpgradePanelAttItem* lasersUpgrade = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* bgClose = nullptr;
    engine::Text* titleText = nullptr;

    // Layout (set by the builder): the box, the list's scrolling rectangle and the rectangle the rows sit in.
    engine::RectTransform* box = nullptr;
    engine::ScrollRect* listScroll = nullptr;
    engine::RectTransform* listContent = nullptr;
    float boxChrome = 0.f;    // the box's height beyond the list (title band, paddings), canvas units
    float screenMargin = 0.f; // kept free above and below the box, canvas units
    float rowGap = 0.f;       // between two rows, canvas units

    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;
    void UpdateItem();
    // Disarms every delete button but except's.
    void ResetDeleteBtns(const UpgradePanelItem* except = nullptr);
    // Stacks the shown rows and sizes the box to them. fromTop (an opening): the box is centred on the screen and
    // the list shows its top. Otherwise (a row went while the panel shows) the box keeps its top edge and the list
    // its place, so nothing above the gone row moves under the player's finger.
    void LayoutRows(bool fromTop = true);
};
