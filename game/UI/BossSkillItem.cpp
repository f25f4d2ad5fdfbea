/*
 * Runs one boss ability as two chains of delayed calls that hand over to each other: StartCd
 * counts the cooldown, and for a lasting effect UpdateDurationTime counts the seconds and then
 * goes back to StartCd. Both work on bossSkillData, which Init fills and Hide empties, and methods
 * that find it empty do nothing with the ability. Lasting effects are switched by SetEffect,
 * instant ones fire in SkillEffect. Init cancels no pending call, so a running ability is ended
 * with Hide or DisableSkill before the item takes another.
 */
#include "game/UI/BossSkillItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlayManager.h"
#include "game/Misc/FreezesTarget.h"
#include "game/UI/BossBrickUI.h"
#include "toolkit/Util/ButtonPress.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
BossBrickUI* Overlay()
{
    GameManager* gm = Find<GameManager>();
    return gm ? gm->bossBrickUI : nullptr;
}

} // namespace

void BossSkillItem::SetDurTime(const std::string& s)
{
    if (durTime == nullptr)
        return;
    durTime->SetText(s);
    // The seconds sit on a chip of their own (their parent, when that is not the item): shown with them.
    engine::Transform* chip = durTime->transform().parent();
    // The item itself is left out, because an empty text would otherwise deactivate the whole item
    // and not just the seconds.
    if (chip != nullptr && chip->gameObject() != gameObject())
        chip->gameObject()->SetActive(!s.empty());
}

void BossSkillItem::Start()
{
    if (m_wired)
        return;
    m_wired = true;
    if (buttonPress == nullptr)
        return;
    // Both events start empty again, so the tooltip listeners are not added on top of earlier
    // ones.
    buttonPress->OnDownEvent = engine::UIEvent();
    buttonPress->m_ExitEvent = engine::UIEvent();
    buttonPress->OnDownEvent.AddListener([this] {
        if (BossBrickUI* ui = Overlay(); ui && bossSkillData)
            ui->ShowTip(BossBrickUI::TipText(*bossSkillData), transform().position());
    });
    buttonPress->m_ExitEvent.AddListener([] {
        if (BossBrickUI* ui = Overlay())
            ui->HideTip();
    });
}

void BossSkillItem::Init(const BossSkillData& bsd)
{
    gameObject()->SetActive(true);
    bossSkillData = bsd;
    if (icon)
        if (const GameManager* gm = Find<GameManager>())
            icon->sprite = gm->GetBossSkillIcon(bsd.bossSkillType, bsd.skillValue, bsd.ballType1);
    if (disableMask)
        disableMask->SetActive(false);
    SetDurTime("");
    curDurationTime = 0.f;
    // Without a positive cooldown the item shows its icon and answers the tooltip, but no timer
    // starts.
    if (bsd.cdTime <= 0)
        return;
    curCdTime = static_cast<float>(bsd.cdTime);
    // Takes the first step at once: a 60 s limit stands at 59.95 after this call, which rounding
    // up still shows as 60.
    StartCd();
    GamePlayManager* gpm = Find<GamePlayManager>();
    if (bsd.bossSkillType == BossSkillType::FreezesBallsInTarget && gpm && gpm->freezesTarget)
    {
        // The target appears as the first cooldown starts, before there is an effect that freezes
        // balls.
        gpm->freezesTarget->gameObject()->SetActive(true);
        gpm->freezesTarget->transform().SetPosition(gpm->GetStartPos());
        gpm->freezesTarget->AddSpeed();
    }
    else if (bsd.bossSkillType == BossSkillType::TimeLimit)
        if (BossBrickUI* ui = Overlay())
        {
            ui->ShowTimeLimit(true);
            ui->UpdateTimeLimit(static_cast<int>(std::ceil(curCdTime)));
        }
}

void BossSkillItem::StartCd()
{
    if (!bossSkillData)
        return;
    const BossSkillData& s = *bossSkillData;
    if (curCdTime > 0.f)
    {
        curCdTime -= cdUpdateTime;
        if (s.bossSkillType == BossSkillType::TimeLimit)
        {
            if (BossBrickUI* ui = Overlay())
                ui->UpdateTimeLimit(static_cast<int>(std::ceil(curCdTime)));
            if (GamePlayManager* gpm = Find<GamePlayManager>())
                gpm->bossTimeLimitLeft = std::max(curCdTime, 0.f);
        }
        Invoke(cdUpdateTime, [this] { StartCd(); });
    }
    else if (s.bossSkillTimeType == BossSkillTimeType::Duration)
    {
        SetEffect(true);
        curDurationTime = s.durationTime;
        // No cooldown step is scheduled in this branch; UpdateDurationTime owns the timer until
        // the effect ends.
        UpdateDurationTime();
    }
    else if (s.bossSkillTimeType == BossSkillTimeType::Once)
    {
        curCdTime = static_cast<float>(s.cdTime);
        // Scheduled before the effect fires: a lost time limit hides this item from within
        // SkillEffect, and the CancelInvoke in Hide then removes this call too. Scheduled
        // afterwards, it would stay pending on a hidden item.
        Invoke(cdUpdateTime, [this] { StartCd(); });
        SkillEffect();
    }
    // SkillEffect may have led to Hide, which empties bossSkillData. UpdateMask checks for that,
    // but s must not be read from here on.
    UpdateMask();
}

void BossSkillItem::UpdateDurationTime()
{
    if (!bossSkillData)
        return;
    if (curDurationTime > 0.f)
    {
        // Written before the step is taken and rounded up, so 3 and 2.95 both read "3".
        SetDurTime(std::to_string(static_cast<int>(std::ceil(curDurationTime))));
        curDurationTime -= cdUpdateTime;
        Invoke(cdUpdateTime, [this] { UpdateDurationTime(); });
        return;
    }
    SetDurTime("");
    SetEffect(false);
    // Only a positive cooldown starts over; with curCdTime at 0, StartCd would switch the effect
    // on again immediately.
    if (bossSkillData->cdTime > 0)
    {
        curCdTime = static_cast<float>(bossSkillData->cdTime);
        StartCd();
    }
}

void BossSkillItem::SkillEffect()
{
    if (!bossSkillData)
        return;
    GamePlayManager* gpm = Find<GamePlayManager>();
    switch (bossSkillData->bossSkillType)
    {
    case BossSkillType::TimeLimit:
        if (BossBrickUI* ui = Overlay())
            ui->ShowTimeLimit(false);
        // The fight is lost; its end hides the overlay, this item included.
        if (gpm)
            gpm->HideBossBrick(false, false);
        break;
    case BossSkillType::RestoresHp:
        // skillValue is a whole percentage: 20 is passed on as 0.2.
        if (gpm && gpm->bossBrick)
            gpm->bossBrick->RestoresHp(static_cast<float>(bossSkillData->skillValue) / 100.f);
        break;
    default:
        break;
    }
}

void BossSkillItem::UpdateMask()
{
    if (!bossSkillData || bar == nullptr)
        return;
    const float cd = static_cast<float>(bossSkillData->cdTime);
    // The share of the cooldown still left: 2.5 s of 10 s fills a quarter. A time limit keeps the
    // bar empty, since its seconds are shown by the overlay. The clamp catches the last step,
    // which can end slightly below 0.
    const float fill = bossSkillData->bossSkillType == BossSkillType::TimeLimit || cd <= 0.f ? 0.f : curCdTime / cd;
    bar->SetFillAmount(std::clamp(fill, 0.f, 1.f));
}

void BossSkillItem::Hide()
{
    CancelInvoke();
    if (curDurationTime > 0.f)
    {
        curDurationTime = 0.f;
        SetEffect(false);
    }
    // While a limit runs, StartCd keeps bossTimeLimitLeft at 0 or above, so -1 stands apart from a
    // limit that has just run out.
    if (bossSkillData && bossSkillData->bossSkillType == BossSkillType::TimeLimit)
        if (GamePlayManager* gpm = Find<GamePlayManager>())
            gpm->bossTimeLimitLeft = -1.f;
    SetDurTime("");
    gameObject()->SetActive(false);
    // Emptied last, because SetEffect and the time limit check read the ability's type from it.
    bossSkillData.reset();
    curCdTime = -1.f;
}

// Unlike Hide, this leaves the item on screen under its mask and keeps bossSkillData, so the
// tooltip still works. CancelInvoke ends the cooldown or effect count, and it takes a new Init to
// start one.
void BossSkillItem::DisableSkill()
{
    CancelInvoke();
    if (disableMask)
        disableMask->SetActive(true);
    curDurationTime = 0.f;
    SetDurTime("");
    if (!bossSkillData)
        return;
    GamePlayManager* gpm = Find<GamePlayManager>();
    // Runs during a cooldown as well, so switching off must tolerate an effect that is not on.
    SetEffect(false);
    if (bossSkillData->bossSkillType == BossSkillType::TimeLimit)
    {
        if (BossBrickUI* ui = Overlay())
            ui->ShowTimeLimit(false);
        if (gpm)
            gpm->bossTimeLimitLeft = -1.f;
    }
    else if (bossSkillData->bossSkillType == BossSkillType::FreezesBallsInTarget && gpm && gpm->freezesTarget)
        gpm->freezesTarget->gameObject()->SetActive(false);
}

void BossSkillItem::SetEffect(bool on)
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    // Without a gameplay manager nothing is switched, not even the overlay's shield.
    if (gpm == nullptr || !bossSkillData)
        return;
    switch (bossSkillData->bossSkillType)
    {
    case BossSkillType::FreezesSniperBall:
        gpm->FreezesBall(bossSkillData->ballType1, on);
        break;
    case BossSkillType::FreezesBallsInTarget:
        if (gpm->freezesTarget && on)
            gpm->freezesTarget->FreezesBallInTarget();
        else if (gpm->freezesTarget)
            gpm->freezesTarget->UnFreezesBall();
        break;
    case BossSkillType::Shield:
        gpm->bossBrickInShield = on;
        if (BossBrickUI* ui = Overlay())
            ui->ShowShield(on);
        break;
    default:
        break;
    }
}

// Passes the item's pointers through the clone map; a new pointer to a child object needs its own
// line here.
void BossSkillItem::RemapReferences(const engine::CloneMap& map)
{
    icon = map.Remap(icon);
    bar = map.Remap(bar);
    disableMask = map.Remap(disableMask);
    durTime = map.Remap(durTime);
    buttonPress = map.Remap(buttonPress);
}
