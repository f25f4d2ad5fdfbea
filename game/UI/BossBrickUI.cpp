/*
 * Presents a boss fight over the playfield, driven by the signals connected in Awake. Show with a
 * record starts a fight: it stores a copy, fills the icon, name, ability items and switch-off
 * buttons, and then lays them out. During the fight the health bar and the language handler work
 * from that stored copy, and Hide drops it. Whether the copy is present is therefore the test for
 * a running fight, and it has to be stored before the steps that read it.
 */
#include "game/UI/BossBrickUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "game/UI/BossDamageSkillItem.h"
#include "game/UI/BossSkillDisableItem.h"
#include "game/UI/BossSkillItem.h"
#include "game/UI/MainPanel.h"
#include "toolkit/Util/UConst.h"
#include "toolkit/Util/Util.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>

namespace
{
ZoEvent::EventManager::EventHandler LanguageHandler(BossBrickUI* ui)
{
    // Awake and OnDestroy both take their handler from here, so the removal names the same object
    // and method as the registration.
    return ZoEvent::EventManager::EventHandler::Of(ui, &BossBrickUI::OnLanguageChange);
}

void ShowExitButton(bool show)
{
    // The exit button belongs to the main panel, so it has to be switched separately when a fight
    // starts or ends; hiding this panel alone would not remove it.
    GameManager* gm = Find<GameManager>();
    if (gm && gm->mainPanel)
        gm->mainPanel->ShowExitBossBtn(show);
}
} // namespace

// The fight record and the signal connections are deliberately absent from this list: a copy
// begins without a fight and makes its own connections in Awake. A new field that a clone must
// keep has to be added here, and to RemapReferences too if it points at a part of the panel.
BossBrickUI::BossBrickUI(const BossBrickUI& o)
    : BasePanelUI(o), goldColor(o.goldColor), bbColor(o.bbColor), moneyColor(o.moneyColor), bgRect(o.bgRect),
      trObj(o.trObj), blObj(o.blObj), bossIcon(o.bossIcon), bossName(o.bossName), bar(o.bar), hpText(o.hpText),
      skillItemList(o.skillItemList), doubleSkillItem(o.doubleSkillItem), halfSkillItem(o.halfSkillItem),
      timeLimitRoot(o.timeLimitRoot), timeLimitText(o.timeLimitText), tipRoot(o.tipRoot), tipText(o.tipText),
      offsetPos(o.offsetPos), disableRoot(o.disableRoot), shieldMark(o.shieldMark), disableItemList(o.disableItemList)
{}

void BossBrickUI::Awake()
{
    GameSignals* signals = Find<GameSignals>();
    assert(signals != nullptr && "the game scene makes its GameSignals before the screens");
    if (signals != nullptr)
    {
        m_links += signals->bossBrickPlaced.Connect(
            [this](engine::Vector3 c, engine::Vector3 tr, engine::Vector3 bl) { SetSizePos(c, tr, bl); });
        m_links += signals->bossFightShown.Connect([this](const BossBrickData& bbd) { Show(bbd); });
        m_links += signals->bossHpChanged.Connect([this](BigNumber hp) { UpdateHpBar(hp); });
        m_links += signals->bossFightHidden.Connect([this] {
            // Hide leaves the time limit alone, so the end of a fight has to hide it here.
            ShowTimeLimit(false);
            Hide();
        });
    }
    if (auto* events = Find<ZoEvent::EventManager>())
        events->Register(UConst::Event_LanguageChanage, LanguageHandler(this));
}

void BossBrickUI::OnDestroy()
{
    if (auto* events = Find<ZoEvent::EventManager>())
        events->UnRegister(UConst::Event_LanguageChanage, LanguageHandler(this));
}

void BossBrickUI::SetSizePos(engine::Vector3 pos, engine::Vector3 topRight, engine::Vector3 bottomLeft)
{
    if (bgRect == nullptr || trObj == nullptr || blObj == nullptr)
        return;
    bgRect->transform().SetPosition(pos);
    trObj->transform().SetPosition(topRight);
    blObj->transform().SetPosition(bottomLeft);
    // The corners go in as positions and are read back as anchored positions, which gives the size
    // in the canvas's own units. Corners at (120, 80) and (-120, -80) make a box of 240 by 160.
    // The markers must be moved first, or the size would be that of the previous brick.
    const engine::Vector2 tr = trObj->anchoredPosition();
    const engine::Vector2 bl = blObj->anchoredPosition();
    bgRect->SetSizeDelta({std::fabs(tr.x - bl.x), std::fabs(tr.y - bl.y)});
}

void BossBrickUI::Show(const BossBrickData& bbd)
{
    // Clears the items of an earlier fight, because the loop below fills just as many as this boss
    // has abilities.
    HideAllSkillItems();
    ShowExitButton(true);
    // InitDisableSkillList and UpdateHpBar read this copy, so it is stored before either runs.
    bossBrickData = bbd;
    BasePanelUI::Show();
    if (bossIcon)
    {
        bossIcon->gameObject()->SetActive(bbd.icon != nullptr);
        if (bbd.icon)
            bossIcon->sprite = *bbd.icon;
    }
    if (bossName)
        bossName->SetText(bbd.name);
    // Double and half damage have items of their own and use up no place in the row. Abilities
    // beyond the length of the row are not shown.
    size_t next = 0;
    for (const BossSkillData& skill : bbd.bossSkillList)
    {
        if (skill.bossSkillType == BossSkillType::DoubleDamage)
        {
            if (doubleSkillItem)
                doubleSkillItem->Init(skill);
        }
        else if (skill.bossSkillType == BossSkillType::HalfDamage)
        {
            if (halfSkillItem)
                halfSkillItem->Init(skill);
        }
        else if (next < skillItemList.size())
            skillItemList[next++]->Init(skill);
    }
    InitDisableSkillList();
    HideTip();
    // Full health divided by itself gives a share of 1, so the fight opens with a full bar.
    UpdateHpBar(bbd.hp);
    // Has to come last: the layout counts the items that are active, which the steps above decide.
    CentreShownItems();
}

void BossBrickUI::CentreShownItems()
{
    // The abilities in one row centred on the brick; the switch-off buttons two by two, an odd last one centred.
    auto shown = [](const auto& items) {
        // Hidden items are left out, so the spacing depends on how many show and not on the length
        // of the list.
        std::vector<engine::RectTransform*> rects;
        for (const auto* item : items)
            if (item && item->gameObject()->activeSelf())
                rects.push_back(item->gameObject()->template GetComponent<engine::RectTransform>());
        return rects;
    };
    const std::vector<engine::RectTransform*> timed = shown(skillItemList);
    for (size_t i = 0; i < timed.size(); ++i)
        if (timed[i])
        {
            const float step = timed[i]->sizeDelta().x * 1.12f;
            // Places are counted from the middle of the row. Three items 100 wide have a step of
            // 112 and stand at -112, 0 and 112; two stand at -56 and 56. With no items the loop
            // does not run, so the size minus one cannot wrap round. The height is kept as it was.
            const float x = (static_cast<float>(i) - static_cast<float>(timed.size() - 1) / 2.f) * step;
            timed[i]->SetAnchoredPosition({x, timed[i]->anchoredPosition().y});
        }
    const std::vector<engine::RectTransform*> offers = shown(disableItemList);
    for (size_t i = 0; i < offers.size(); ++i)
        if (offers[i])
        {
            const float half = offers[i]->sizeDelta().x * 0.52f;
            // True for a last button with an even index, which has no partner. Of three buttons
            // 100 wide, the first two stand at -52 and 52 and the third at 0.
            const bool alone = i + 1 == offers.size() && i % 2 == 0;
            const float x = alone ? 0.f : i % 2 == 0 ? -half : half;
            offers[i]->SetAnchoredPosition({x, offers[i]->anchoredPosition().y});
        }
}

void BossBrickUI::Show()
{
    // Brings back a running fight without refilling it. After Hide the record is gone, so this
    // does nothing until Show is called with a new one.
    const GamePlayManager* gpm = Find<GamePlayManager>();
    if (bossBrickData && gpm && gpm->IsBossLevel())
        BasePanelUI::Show();
}

void BossBrickUI::Hide()
{
    BasePanelUI::Hide();
    ShowExitButton(false);
    HideAllSkillItems();
    HideAllDisableSkillList();
    HideTip();
    ShowShield(false);
    // From here on UpdateHpBar leaves the bar alone and a language change is ignored, until the
    // next fight stores its record.
    bossBrickData.reset();
}

void BossBrickUI::UpdateHpBar(const BigNumber& curHP)
{
    if (hpText)
        hpText->SetText(curHP.ToString());
    if (bar && bossBrickData)
    {
        // The division is done in BigNumber, so neither health value has to fit a double, just
        // their ratio: 250 of 1000 fills 0.25. The full health comes from the stored record.
        const double share = (curHP / bossBrickData->hp).ToDouble();
        bar->SetFillAmount(static_cast<float>(share));
    }
}

void BossBrickUI::ShowTimeLimit(bool show)
{
    if (timeLimitRoot)
        timeLimitRoot->SetActive(show);
}

void BossBrickUI::UpdateTimeLimit(int seconds)
{
    // Writes the text and nothing else; ShowTimeLimit decides whether it is seen.
    if (timeLimitText)
        timeLimitText->SetText(Util::GetStringByTime(seconds));
}

void BossBrickUI::ShowTip(const std::string& content, engine::Vector3 pos)
{
    if (tipRoot == nullptr)
        return;
    // The offset is in canvas units; positions are screen pixels.
    const auto* rt = tipRoot->GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    // At a scale of 1.5 an offset of 40 units becomes 60 pixels. Without a canvas the offset is
    // used as it is.
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // Moved before it is activated, so the tip does not appear at its last place first.
    tipRoot->transform().SetPosition(pos + offsetPos * scale);
    tipRoot->SetActive(true);
    if (tipText)
        tipText->SetText(content);
}

void BossBrickUI::HideTip()
{
    if (tipRoot)
        tipRoot->SetActive(false);
}

void BossBrickUI::ShowShield(bool show)
{
    if (shieldMark)
        shieldMark->SetActive(show);
}

void BossBrickUI::DisableSkill(BossSkillType type)
{
    // Goes through the whole row and switches off every match that is showing, not just the first.
    // An item without a record is skipped.
    for (BossSkillItem* item : skillItemList)
        if (item && item->gameObject()->activeSelf() && item->bossSkillData &&
            item->bossSkillData->bossSkillType == type)
            item->DisableSkill();
}

void BossBrickUI::InitDisableSkillList()
{
    // Buttons left from an earlier fight are hidden first, since this boss may need fewer.
    HideAllDisableSkillList();
    if (disableRoot)
        disableRoot->SetActive(true);
    if (!bossBrickData)
        return;
    size_t next = 0;
    for (const BossSkillData& skill : bossBrickData->bossSkillList)
    {
        // Double damage gets no switch-off button, and skipping it uses up no place: double
        // damage, half damage and one timed ability fill buttons 0 and 1. Once the buttons run
        // out, further abilities get none.
        if (skill.bossSkillType == BossSkillType::DoubleDamage || next >= disableItemList.size())
            continue;
        BossSkillDisableItem* item = disableItemList[next++];
        item->Init(*bossBrickData, skill.bossSkillType);
        item->gameObject()->SetActive(true);
    }
}

void BossBrickUI::HideAllSkillItems()
{
    if (doubleSkillItem)
        doubleSkillItem->Hide();
    if (halfSkillItem)
        halfSkillItem->Hide();
    for (BossSkillItem* item : skillItemList)
        if (item)
            item->Hide();
}

void BossBrickUI::HideAllDisableSkillList()
{
    for (BossSkillDisableItem* item : disableItemList)
        if (item)
            item->gameObject()->SetActive(false);
}

void BossBrickUI::OnLanguageChange(void*, const ZoEvent::Event&)
{
    if (!bossBrickData)
        return;
    // A new record for the same level supplies the texts. Just the name and the ability list are
    // taken over, so the health that the bar is measured against stays that of the running fight.
    const BossBrickData fresh(bossBrickData->bossLevel);
    bossBrickData->name = fresh.name;
    bossBrickData->bossSkillList = fresh.bossSkillList;
    if (bossName)
        bossName->SetText(fresh.name);
    for (BossSkillDisableItem* item : disableItemList)
        if (item && item->descText)
            item->descText->SetText(GamePlayManager::GetDisableSkillDesc(item->bst));
    // The tooltips read the items' records: renamed in place, their timers untouched.
    auto rename = [&fresh](std::optional<BossSkillData>& held) {
        if (!held)
            return;
        // Each item holds its own copy of an ability, so the list replaced above does not reach
        // it. The match is by type, and an item whose type is not in the new list keeps its old
        // words.
        for (const BossSkillData& skill : fresh.bossSkillList)
            if (skill.bossSkillType == held->bossSkillType)
            {
                held->bossSkillName = skill.bossSkillName;
                held->bossSkillDesc = skill.bossSkillDesc;
                return;
            }
    };
    for (BossSkillItem* item : skillItemList)
        if (item)
            rename(item->bossSkillData);
    if (halfSkillItem)
        rename(halfSkillItem->bossSkillData);
    if (doubleSkillItem)
        rename(doubleSkillItem->bossSkillData);
}

std::string BossBrickUI::TipText(const BossSkillData& bsd)
{
    // The ability's name comes first in green, with its description in the default colour on the
    // next line.
    return fmt::format("<color=#6EF64C>{0}</color>\n{1}", bsd.bossSkillName, bsd.bossSkillDesc);
}

void BossBrickUI::RemapReferences(const engine::CloneMap& map)
{
    // The copy constructor took over the source panel's pointers; this step turns them towards the
    // clone's own parts, after the base class has done its share.
    BasePanelUI::RemapReferences(map);
    bgRect = map.Remap(bgRect);
    trObj = map.Remap(trObj);
    blObj = map.Remap(blObj);
    bossIcon = map.Remap(bossIcon);
    bossName = map.Remap(bossName);
    bar = map.Remap(bar);
    hpText = map.Remap(hpText);
    // Taken by reference to the pointer, so the entry in the list itself is replaced; a plain copy
    // would leave the clone driving the source's items.
    for (BossSkillItem*& item : skillItemList)
        item = map.Remap(item);
    doubleSkillItem = map.Remap(doubleSkillItem);
    halfSkillItem = map.Remap(halfSkillItem);
    timeLimitRoot = map.Remap(timeLimitRoot);
    timeLimitText = map.Remap(timeLimitText);
    tipRoot = map.Remap(tipRoot);
    tipText = map.Remap(tipText);
    disableRoot = map.Remap(disableRoot);
    shieldMark = map.Remap(shieldMark);
    for (BossSkillDisableItem*& item : disableItemList)
        item = map.Remap(item);
}
