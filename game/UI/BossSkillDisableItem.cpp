/*
 * Sells the switching-off of one boss ability. Init stores the boss and the ability type, from
 * which InitCost derives a currency and a price; a tap charges that price, passes the switch-off
 * to the fight overlay and removes the offer.
 */
#include "game/UI/BossSkillDisableItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/UI/BossBrickUI.h"
#include "game/UI/BossDamageSkillItem.h"
#include "game/UI/UiFeedback.h"

#include <fmt/format.h>

void BossSkillDisableItem::Init(const BossBrickData& bossData, BossSkillType type)
{
    bbd = bossData;
    bst = type;
    if (descText)
        descText->SetText(GamePlayManager::GetDisableSkillDesc(type));
    // Must follow the two assignments above, as the price depends on both the boss level and the
    // type.
    InitCost();
    if (btn)
    {
        // Init can run again on the same item; without this the listeners would pile up and one
        // tap would charge several times.
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener([this] { OnTap(); });
    }
}

void BossSkillDisableItem::InitCost()
{
    // Without boss data the level counts as 0, which makes each price 0.
    const int L = bbd ? bbd->bossLevel : 0;
    switch (bst)
    {
    case BossSkillType::RestoresHp:
    case BossSkillType::TimeLimit:
    case BossSkillType::Shield:
        costType = BossSkillDisableCostType::Gold;
        // The gold price grows with the boss level: at level 5, restoring hit points costs 5, the
        // shield 10 and the time limit 15.
        cost1 = bst == BossSkillType::RestoresHp ? L : bst == BossSkillType::TimeLimit ? 3 * L : 2 * L;
        if (costText)
            costText->SetText(fmt::format("{0} Gold", cost1));
        break;
    default:
        costType = BossSkillDisableCostType::BB;
        // The remaining types, half damage among them, are paid in black bricks, 1000 per level:
        // 5000 at level 5.
        cost2 = BigNumber(1000.0 * static_cast<double>(L));
        if (costText)
            costText->SetText(fmt::format("{0} BB", cost2.ToString()));
        break;
    }
    const BossBrickUI* ui = Find<GameManager>() ? GameManager::Instance()->bossBrickUI : nullptr;
    if (costBg && ui)
        costBg->color = costType == BossSkillDisableCostType::Gold ? ui->goldColor : ui->bbColor;
}

void BossSkillDisableItem::OnTap()
{
    DataManager* dm = DataManager::Instance();
    if (costType == BossSkillDisableCostType::Gold)
    {
        // The payment is tried first, so a refused tap changes no ability and leaves the button up
        // for another try.
        if (!dm->UseCanUseGold(cost1))
        {
            UiFeedback::PlaySound(SoundType::Error1);
            UiFeedback::ShowFloatingTip("noGoldTip");
            return;
        }
    }
    else if (!dm->UseBlackBrick(cost2))
    {
        UiFeedback::PlaySound(SoundType::Error1);
        UiFeedback::ShowFloatingTip("noBBTip");
        return;
    }
    UiFeedback::PlaySound(SoundType::Click);
    if (BossBrickUI* ui = Find<GameManager>() ? GameManager::Instance()->bossBrickUI : nullptr)
    {
        // Half damage has its own marker, so it is switched off there; the other types go through
        // the overlay's DisableSkill.
        if (bst == BossSkillType::HalfDamage)
        {
            if (ui->halfSkillItem)
                ui->halfSkillItem->DisableSkill();
        }
        else
            ui->DisableSkill(bst);
    }
    // Hiding the button after the purchase keeps the same ability from being paid for twice.
    gameObject()->SetActive(false);
}

void BossSkillDisableItem::RemapReferences(const engine::CloneMap& map)
{
    btn = map.Remap(btn);
    descText = map.Remap(descText);
    costText = map.Remap(costText);
    costBg = map.Remap(costBg);
}
