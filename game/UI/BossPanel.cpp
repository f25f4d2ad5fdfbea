/*
 * Runs the skill purchases and the boss gate, both fed from DataManager. Show and a language
 * change go through Refresh, which rewrites the whole panel; the smaller Update methods redraw one
 * part after a purchase or a change of black bricks. Two members carry state between steps:
 * curSelectData, which the description, the price and BuyBtnPress share, and fightBossUse, which
 * must be computed by UpdateCostText before the bar or the fight button uses it.
 */
#include "game/UI/BossPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/BossBrickData.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/SkillData.h"
#include "game/UI/SkillTree.h"
#include "game/UI/SkillTreeItem.h"
#include "game/UI/UiFeedback.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"

#include <fmt/format.h>

#include <cassert>
#include <string>
#include <string_view>

using UiFeedback::PlaySound;
using UiFeedback::ShowFloatingTip;

namespace
{

void SetText(engine::Text* t, const std::string& s)
{
    if (t)
        t->SetText(s);
}

std::string Loc(std::string_view key)
{
    return Localization::Instance()->GetString(key);
}

// Registering and unregistering both build their handler here, so the two name the same panel and
// the same method.
ZoEvent::EventManager::EventHandler LanguageHandler(BossPanel* panel)
{
    return ZoEvent::EventManager::EventHandler::Of(panel, &BossPanel::OnLanguageEvent);
}

} // namespace

void BossPanel::Awake()
{
    GameSignals* signals = Find<GameSignals>();
    assert(signals != nullptr && "the game scene makes its GameSignals before the screens");
    if (signals)
        m_links += signals->bossCostChanged.Connect([this] {
            // A closed panel can skip the update, because opening it redraws the bar anyway.
            if (IsShow())
                UpdateCostBar();
        });
}

void BossPanel::OnEnable()
{
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->Register(UConst::Event_LanguageChanage, LanguageHandler(this));
}

void BossPanel::OnDisable()
{
    // The bus may already be gone when the scene is torn down.
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->UnRegister(UConst::Event_LanguageChanage, LanguageHandler(this));
}

void BossPanel::BtnEvent()
{
    BasePanelUI::BtnEvent();
    struct Wiring
    {
        engine::Button* button;
        void (BossPanel::*handler)();
    };
    const Wiring wiring[] = {
        {btnClose, &BossPanel::OnBtnClose},
        {bgClose, &BossPanel::OnBtnClose},
        {fightBossBtn, &BossPanel::FightBtnEvent},
        {buyBtn, &BossPanel::BuyBtnPress},
    };
    for (const Wiring& w : wiring)
    {
        assert(w.button != nullptr && "the boss panel's builder makes every button");
        // The method pointer is copied into the listener, since the table is local and gone by the
        // time a button is pressed.
        if (w.button)
            w.button->onClick.AddListener([this, h = w.handler] { (this->*h)(); });
    }
}

void BossPanel::Show()
{
    BasePanelUI::Show();
    Refresh();
}

void BossPanel::Refresh()
{
    UpdatrSkillPoint();
    UpdateBossLevel();
    UpdateCostText();
    UpdateSkillTree();
    SetText(buyText, Loc("buyBtn"));
    SetText(fightBossTipText, Loc("FIGHTBossTip"));
    SetText(fightBossText, Loc("fightBossBrick"));
    SetText(titleText, Loc("title_boss"));
}

void BossPanel::UpdatrSkillPoint()
{
    SetText(skillPointText,
            Localization::Instance()->GetFormatString("skillPoint", DataManager::Instance()->skillPointsCount));
}

void BossPanel::UpdateBossLevel()
{
    const DataManager* dm = DataManager::Instance();
    SetText(bossLevelText, fmt::format("Level:{0}", dm->curBossLevel));
    // The boss the next fight meets, as the fight will build it.
    const BossBrickData boss = dm->GetBossBrickData(dm->curBossLevel);
    SetText(bossNameText, boss.name);
    // A boss without a picture leaves the sprite shown before in place.
    if (bossIcon && boss.icon)
        bossIcon->sprite = *boss.icon;
}

void BossPanel::UpdateCostText()
{
    // The price is kept, not just printed: UpdateCostBar compares against it and FightBtnEvent
    // charges it, so the player pays the amount on display.
    fightBossUse = DataManager::FightBossUseBB(DataManager::Instance()->curBossLevel);
    SetText(fightCostText, fmt::format("BB:{0}", fightBossUse.ToString()));
    UpdateCostBar();
}

void BossPanel::UpdateCostBar()
{
    const GameManager* gm = Find<GameManager>();
    if (!fightBossBar || !gm)
        return;
    const BigNumber& have = DataManager::Instance()->blackBricksCount;
    // The division runs only when the price exceeds the stock, which keeps the ratio below 1. With
    // 30 black bricks against a price of 120 the bar fills to 0.25 in the disabled colour; with
    // exactly 120 it is full and enabled.
    if (fightBossUse > have)
    {
        fightBossBar->color = gm->btnGreenDisable;
        fightBossBar->SetFillAmount(static_cast<float>((have / fightBossUse).ToDouble()));
    }
    else
    {
        fightBossBar->SetFillAmount(1.f);
        fightBossBar->color = gm->btnGreenEnable;
    }
}

void BossPanel::UpdateSkillTree()
{
    for (const auto& sd : DataManager::Instance()->skillDataList)
    {
        // The first entry is taken only while nothing is selected, so an earlier selection
        // survives every rebuild.
        if (!curSelectData)
            curSelectData = sd.get();
        // Branches and nodes count from 1 and the lists from 0: treeId 2 with id 3 lands in
        // treeList[1], entry 2. An id of 0 turns into a huge unsigned index, which the size tests
        // below reject, as they do entries the scene has no node for.
        const auto tree = static_cast<std::size_t>(sd->treeId - 1);
        const auto node = static_cast<std::size_t>(sd->id - 1);
        if (tree < treeList.size() && treeList[tree] && node < treeList[tree]->treeItemList.size())
            treeList[tree]->treeItemList[node]->Init(sd.get());
    }
    // Selecting the same node again brings its description, price, predecessor and buy button in
    // line with the current data. With an empty catalogue the pointer is still null and nothing
    // happens.
    SelectSkill(curSelectData);
}

void BossPanel::SelectSkill(SkillData* sd)
{
    if (!sd)
        return;
    curSelectData = sd;
    // A missing predecessor comes back as a placeholder with tree -1: the first node of a branch needs none.
    SkillData* front = DataManager::Instance()->GetSkillData(sd->treeId, sd->id - 1);
    // Node 3 looks up node 2, while node 1 looks up id 0 and ends with a null predecessor, which
    // BuyBtnPress reads as no condition.
    frontSkillData = front->treeId > 0 ? front : nullptr;
    SetText(skillDesc, Loc(sd->descKey));
    SetText(costText, Localization::Instance()->GetFormatString("skillPointCost", sd->cost));
    // Every branch is redrawn because the previous selection may lie in a different one.
    for (SkillTree* tree : treeList)
        if (tree)
            tree->UpdateImage();
    UpdateBuyBtn();
}

void BossPanel::UpdateBuyBtn()
{
    if (!buyBtn || !curSelectData)
        return;
    buyBtn->gameObject()->SetActive(!curSelectData->isGet);
    const GameManager* gm = Find<GameManager>();
    auto* image = buyBtn->gameObject()->GetComponent<engine::Image>();
    if (curSelectData->isGet || !gm || !image)
        return;
    // The colour reflects the skill points alone; the predecessor rule is tested when the button
    // is pressed.
    image->color =
        DataManager::Instance()->skillPointsCount < curSelectData->cost ? gm->btnGreenDisable : gm->btnGreenEnable;
}

void BossPanel::BuyBtnPress()
{
    if (!curSelectData || curSelectData->isGet)
        return; // the button is hidden then; only a script reaches it
    // This comes before the payment, so a purchase refused for its predecessor costs no points.
    if (frontSkillData && !frontSkillData->isGet)
    {
        ShowFloatingTip("skillTip1");
        PlaySound(SoundType::Error1);
        return;
    }
    // Paying is the last condition: the node is granted only after the points have been taken.
    if (!DataManager::Instance()->UseSkillPoint(curSelectData->cost))
    {
        ShowFloatingTip("skillTip2");
        PlaySound(SoundType::Error1);
        return;
    }
    PlaySound(SoundType::Click);
    curSelectData->GetSkill();
    // Sets up the nodes again and reselects the current one, which also makes UpdateBuyBtn look at
    // isGet afresh.
    UpdateSkillTree();
    UpdatrSkillPoint();
}

void BossPanel::FightBtnEvent()
{
    // One fight at a time: while one runs (or its result is still open) nothing is charged.
    GamePlayManager* gpm = Find<GamePlayManager>();
    if (!gpm || gpm->IsInBossFight())
    {
        PlaySound(SoundType::Error1);
        return;
    }
    DataManager* dm = DataManager::Instance();
    // The fight starts only once the price is paid; a refused payment leaves the panel open.
    if (!dm->UseBlackBrick(fightBossUse))
    {
        PlaySound(SoundType::Error1);
        ShowFloatingTip("noBBTip");
        return;
    }
    gpm->ShowBossBrick(dm->curBossLevel);
    PlaySound(SoundType::Click);
    // Nothing waits for the interstitial: the fight has started under it.
    SDKManagerV2::Instance()->LoadInterAd(SDKManagerV2::kSceneDefault);
    Hide();
}

void BossPanel::OnLanguageEvent(void*, const ZoEvent::Event&)
{
    if (IsShow())
        Refresh();
}

void BossPanel::OnBtnClose()
{
    Hide();
    PlaySound(SoundType::Click);
}
