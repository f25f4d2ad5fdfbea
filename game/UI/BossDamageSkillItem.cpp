/*
 * Fills a damage marker from one ability's data, shows that ability's tooltip while the marker is
 * held, and crosses it out once a half-damage ability is switched off. The press events are wired
 * once in Start and read bossSkillData at press time, so Init can hand the marker another ability
 * without wiring it again.
 */
#include "game/UI/BossDamageSkillItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/UI/BossBrickUI.h"
#include "toolkit/Util/ButtonPress.h"

namespace
{
BossBrickUI* Overlay()
{
    GameManager* gm = Find<GameManager>();
    return gm ? gm->bossBrickUI : nullptr;
}

void ShowKind(engine::Image* icon, BallType bt)
{
    if (icon == nullptr)
        return;
    // With BallType::None the slot is hidden and its old sprite stays, so an ability with one ball
    // kind shows one picture.
    icon->gameObject()->SetActive(bt != BallType::None);
    if (bt != BallType::None)
        if (const GameManager* gm = Find<GameManager>())
            icon->sprite = gm->GetBallSprite(bt);
}
} // namespace

void BossDamageSkillItem::Start()
{
    if (m_wired)
        return;
    m_wired = true;
    if (btnPress == nullptr)
        return;
    // Replacing both events drops any listeners they held, so a press reaches just the two added
    // here.
    btnPress->OnDownEvent = engine::UIEvent();
    btnPress->m_ExitEvent = engine::UIEvent();
    btnPress->OnDownEvent.AddListener([this] {
        if (BossBrickUI* ui = Overlay(); ui && bossSkillData)
            ui->ShowTip(BossBrickUI::TipText(*bossSkillData), transform().position());
    });
    btnPress->m_ExitEvent.AddListener([] {
        if (BossBrickUI* ui = Overlay())
            ui->HideTip();
    });
}

void BossDamageSkillItem::Init(const BossSkillData& bsd)
{
    // A marker crossed out in an earlier fight starts uncrossed when it is filled again.
    if (disableImage)
        disableImage->gameObject()->SetActive(false);
    bossSkillData = bsd;
    gameObject()->SetActive(true);
    if (damageText)
        damageText->SetText(bsd.bossSkillType == BossSkillType::HalfDamage ? "1/2" : "x2");
    ShowKind(icon1, bsd.ballType1);
    ShowKind(icon2, bsd.ballType2);
}

void BossDamageSkillItem::Hide()
{
    gameObject()->SetActive(false);
    if (icon1)
        icon1->gameObject()->SetActive(false);
    if (icon2)
        icon2->gameObject()->SetActive(false);
}

void BossDamageSkillItem::DisableSkill()
{
    // The optional is tested first, so a marker that was never filled ignores the call.
    if (!bossSkillData || bossSkillData->bossSkillType != BossSkillType::HalfDamage)
        return;
    if (GamePlayManager* gpm = Find<GamePlayManager>())
        gpm->bossHalfDamageBallList.clear();
    if (disableImage)
        disableImage->gameObject()->SetActive(true);
}

void BossDamageSkillItem::RemapReferences(const engine::CloneMap& map)
{
    damageText = map.Remap(damageText);
    icon1 = map.Remap(icon1);
    icon2 = map.Remap(icon2);
    disableImage = map.Remap(disableImage);
    btnPress = map.Remap(btnPress);
}
