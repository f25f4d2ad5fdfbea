/*
 * Keeps the achievement rows and the header counter in step with the records. Show runs
 * UpdateItemList, which binds each record to a row or to the header and remembers the few targets
 * that signals refresh later. The signal handlers and Update then touch just those targets, and do
 * nothing while the panel is closed, because the next Show rewrites everything. OnDestroy has to
 * undo what outlives the panel: the language registration and the ball kinds' links to its rows.
 */
#include "game/UI/AchievementPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/AchievementData.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/TempBallData.h"
#include "game/UI/AchievementItem.h"
#include "game/UI/UiFeedback.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"
#include "toolkit/Util/Util.h"

#include <fmt/format.h>

#include <cassert>
#include <string>

namespace
{

ZoEvent::EventManager::EventHandler LanguageHandler(AchievementPanel* panel)
{
    // Registering and unregistering both build their handler here, so the two name the same object
    // and method; a mismatch could leave the event manager calling a destroyed panel.
    return ZoEvent::EventManager::EventHandler::Of(panel, &AchievementPanel::OnLanguageChange);
}
} // namespace

void AchievementPanel::Awake()
{
    GameSignals* signals = Find<GameSignals>();
    assert(signals != nullptr && "the game scene makes its GameSignals before the screens");
    if (signals != nullptr)
    {
        // The handlers capture this panel, so the connections are kept in m_links, a member of the
        // panel.
        m_links += signals->reachLevelChanged.Connect([this] { UpdateReachLevel(); });
        m_links += signals->brickBreakCountChanged.Connect([this] { UpdateBreakBrickCount(); });
        m_links += signals->blackBrickBreakCountChanged.Connect([this] { UpdateBlackBreakBrickCount(); });
    }
    if (auto* events = Find<ZoEvent::EventManager>())
        events->Register(UConst::Event_LanguageChanage, LanguageHandler(this));
}

void AchievementPanel::OnDestroy()
{
    if (auto* events = Find<ZoEvent::EventManager>())
        events->UnRegister(UConst::Event_LanguageChanage, LanguageHandler(this));
    UnlinkRows();
}

void AchievementPanel::UnlinkRows()
{
    DataManager* dm = Find<DataManager>();
    if (dm == nullptr)
        return;
    // The ball data belongs to DataManager and can outlive the rows. Just links to this panel's
    // own rows are cleared, so a link that points at another row is kept.
    for (const auto& tbd : dm->tempBallDataList)
        for (AchievementItem* item : itemList)
            if (tbd && tbd->achievementItem == item)
                tbd->achievementItem = nullptr;
}

void AchievementPanel::BtnEvent()
{
    BasePanelUI::BtnEvent();
    UiFeedback::CloseOnPress(*this, {btnClose, bgClose});
}

void AchievementPanel::Show()
{
    BasePanelUI::Show();
    // Runs at every opening, since changes made while the panel was closed were skipped by the
    // live handlers.
    UpdateItemList();
    if (titleText)
        titleText->SetText(Localization::Instance()->GetString("title_Ach"));
}

void AchievementPanel::UpdateItemList()
{
    const AchievementManager* am = Find<AchievementManager>();
    if (am == nullptr)
        return;
    // Counts rows, not records: the header's goal takes no row, so with records A, lifetime
    // bricks, B, the rows 0 and 1 hold A and B without a gap.
    size_t row = 0;
    bool grown = false;
    for (const auto& ad : am->achievementDatas)
    {
        if (ad->achievementType == AchievementType::BreakBricksCount)
        {
            // Kept so that UpdateBreakBrickCount can refresh the header without searching the
            // records again. It points into the manager's list, which owns the record.
            breakBrickAData = ad.get();
            UpdateBreakBricksCount(*ad);
            continue;
        }
        if (row >= itemList.size())
        {
            AchievementItem* item = Util::CreateItem<AchievementItem>(itemTemplate, gridTsf);
            assert(item != nullptr && "the row template carries an AchievementItem");
            if (item == nullptr)
                return;
            item->gameObject()->name = fmt::format("itemList[{}]", row);
            itemList.push_back(item);
            grown = true;
        }
        AchievementItem* item = itemList[row++];
        item->Init(*ad);
        if (ad->achievementType == AchievementType::ReachLevel)
            eachLevelAcItem = item;
        else if (ad->achievementType == AchievementType::BreakBlackBricksCount)
            blackBrickCountAcItem = item;
    }
    // New rows take their places now, so they can be read and pressed in the frame the panel opens.
    if (grown && gridTsf)
    {
        // The grid places the rows before the fitter sizes the container around them. Reused rows
        // already have their places, so this is skipped when none was added.
        if (auto* grid = gridTsf->GetComponent<engine::GridLayoutGroup>())
            grid->SetLayout();
        if (auto* fitter = gridTsf->GetComponent<engine::ContentSizeFitter>())
            fitter->SetLayout();
    }
}

void AchievementPanel::UpdateBreakBricksCount(const AchievementData& ad)
{
    // The lifetime count itself, not the record's: the record stops at its goal when a brick breaks, and the
    // header shows every brick ever broken.
    const DataManager* dm = Find<DataManager>();
    // With 1200 bricks broken and a record stopped at 1000, the text reads 1200 while the bar
    // follows the record. Without a DataManager the record's own count stands in.
    const int count = dm ? dm->defeatBrickTotalCount : ad.curCount;
    if (breakBrickCountText)
        breakBrickCountText->SetText(std::to_string(count));
    if (breakBrickCountTip)
        breakBrickCountTip->SetText(ad.GetDesc());
    if (breakBrickBar)
        breakBrickBar->SetFillAmount(ad.AchievementProgress());
}

void AchievementPanel::UpdateBreakBrickCount()
{
    // The record pointer stays null until UpdateItemList has met the bricks goal, so a signal
    // before the first opening does nothing.
    if (IsShow() && breakBrickAData)
        UpdateBreakBricksCount(*breakBrickAData);
}

void AchievementPanel::UpdateBlackBreakBrickCount()
{
    if (IsShow() && blackBrickCountAcItem)
        blackBrickCountAcItem->UpdateCurCount();
}

void AchievementPanel::UpdateReachLevel()
{
    if (IsShow() && eachLevelAcItem)
        eachLevelAcItem->UpdateCurCount();
}

void AchievementPanel::Update()
{
    if (!IsShow())
        return;
    const DataManager* dm = Find<DataManager>();
    if (dm == nullptr)
        return;
    // Ball kinds without a damage row have a null link and are passed over.
    for (const auto& tbd : dm->tempBallDataList)
        if (tbd && tbd->achievementItem)
            tbd->achievementItem->UpdateCurCount();
}

void AchievementPanel::OnLanguageChange(void*, const ZoEvent::Event&)
{
    // A closed panel needs no rewrite: Show fetches the title and every description again.
    if (!IsShow())
        return;
    UpdateItemList();
    if (titleText)
        titleText->SetText(Localization::Instance()->GetString("title_Ach"));
}
