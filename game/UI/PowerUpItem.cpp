/*
 * Shows one power-up on a card and starts it when tapped. Init can be run again at each refresh:
 * it rereads the texts, the bonuses and whether the power-up can be used, and stores the result
 * for the tap. OnClick trusts that stored state, so the panel has to run Init again whenever
 * charges or states change.
 */
#include "game/UI/PowerUpItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/PowerUpData.h"
#include "game/UI/PowerUpPanel.h"
#include "toolkit/Util/Localization.h"

#include <fmt/format.h>

namespace
{
// The duration's argument: "30", "30X2", "30+60" or "30X2+60".
std::string DurationArgument(int duration, bool addDur, bool timex2)
{
    if (addDur)
        return timex2 ? fmt::format("{0}X2+{1}", duration, 60) : fmt::format("{0}+{1}", duration, 60);
    return timex2 ? fmt::format("{0}X2", duration) : fmt::format("{0}", duration);
}

// Two tints follow GameManager's palette, with white when there is none; the others are fixed
// here. The last return covers a value outside the listed cases.
engine::Color IconColor(PowerUpType put)
{
    const GameManager* gm = Find<GameManager>();
    switch (put)
    {
    case PowerUpType::CashedUp:
        return gm ? gm->colorMoney : engine::Color::white();
    case PowerUpType::ClickFrenzy:
        return gm ? gm->btnGreenEnable : engine::Color::white();
    case PowerUpType::DemonCore:
        return {0.f, 0.f, 1.f, 1.f};
    case PowerUpType::SnowBall:
        return {1.f, 1.f, 1.f, 1.f};
    case PowerUpType::GoldX2:
        return engine::Color::FromRGBA(255, 235, 4);
    }
    return engine::Color::white();
}
} // namespace

void PowerUpItem::Start()
{
    WireTap();
}

// Reached from both the panel's BtnEvent and Start, and the flag makes the second call do nothing.
// A missing button leaves the flag unset, so a later call can still wire it.
void PowerUpItem::WireTap()
{
    if (m_wired || btn == nullptr)
        return;
    m_wired = true;
    btn->onClick.AddListener([this] { OnClick(); });
}

void PowerUpItem::Init(PowerUpData* pud)
{
    if (pud == nullptr)
        return;
    // Must come before name and des are read below, or the card would show the texts from the
    // previous refresh.
    pud->UpdateLocalizedText();
    powerUpData = pud;
    if (nameText)
        nameText->SetText(pud->name);

    const DataManager* dm = DataManager::Instance();
    std::string des = pud->des;
    if (pud->puType == PowerUpType::DemonCore)
    {
        const GamePlayManager* gpm = Find<GamePlayManager>();
        // Kept without the doubling, because OnClick applies it itself. With 40 and the bonus the
        // card reads "40x2" while the field stays 40.
        demonCoreDamage = gpm ? gpm->GetDemonCoreDamage() : 0;
        const std::string damage =
            dm->demonCoreDamageX2 ? fmt::format("{0}x2", demonCoreDamage) : fmt::format("{0}", demonCoreDamage);
        // The description is itself the format (no key by that text).
        des = Localization::Instance()->GetFormatString(pud->des, damage);
    }
    if (desText)
        desText->SetText(des);

    if (icon)
    {
        if (panel)
            icon->sprite = panel->GetIcon(static_cast<int>(pud->puType));
        icon->color = IconColor(pud->puType);
    }

    if (durText)
    {
        const Localization* loc = Localization::Instance();
        durText->SetText(pud->puType == PowerUpType::GoldX2
                             ? loc->GetString("puGoldX2")
                             : loc->GetFormatString("puDuration", DurationArgument(pud->duration, dm->powerUpAddDur,
                                                                                   dm->powerUpTimex2)));
    }

    // A state of 0 or more blocks the card even with charges left: 2 charges with state -1 can be
    // used, with state 0 not.
    canUse = dm->powerUpsCount > 0 && dm->GetPowerUpState(pud->puType) < 0;
    if (canUseMask)
        canUseMask->gameObject()->SetActive(!canUse);
}

void PowerUpItem::OnClick()
{
    if (!canUse || powerUpData == nullptr)
        return;
    GamePlayManager* gpm = Find<GamePlayManager>();
    if (gpm == nullptr)
        return;
    const PowerUpType put = powerUpData->puType;
    // The Demon Core's damage is written after this call, so the card's figure is the one that
    // stands: 40 shown as "40x2" becomes 80.
    gpm->UsePowerUps(put);
    // The damage the card showed, doubled by the offer.
    if (put == PowerUpType::DemonCore)
        gpm->demonCoreDamage = DataManager::Instance()->demonCoreDamageX2 ? demonCoreDamage * 2 : demonCoreDamage;
    if (panel)
        panel->Hide();
}

// A cloned card starts out pointing at the source's parts, and the map swaps them for the clone's
// own. powerUpData is left alone because DataManager owns it. The flag is cleared because the
// clone's button still needs a listener bound to the clone.
void PowerUpItem::RemapReferences(const engine::CloneMap& map)
{
    nameText = map.Remap(nameText);
    icon = map.Remap(icon);
    desText = map.Remap(desText);
    durText = map.Remap(durText);
    btn = map.Remap(btn);
    canUseMask = map.Remap(canUseMask);
    panel = map.Remap(panel);
    m_wired = false;
}
