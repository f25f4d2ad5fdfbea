#include "game/Core/GamePlay/Brick.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/BossBrickData.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/IntMath.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/FieldEffects.h"
#include "game/Misc/GuideManager.h"
#include "game/Misc/TessarPool.h"
#include "game/Misc/UConstGame.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/Core/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace
{

// ceil(level / 100) in single precision: the hit points of saved levels depend on that rounding.
int32_t HundredsUp(int level)
{
    return static_cast<int32_t>(std::ceil(static_cast<float>(level) / 100.f));
}

// ceil(power * f) for the halved / quartered area and extra-ball hits.
int CeilTimes(int power, float f)
{
    return IntMath::SaturatingCast(std::ceil(static_cast<float>(power) * f));
}

// Hit points are 32-bit: from about level 13000 (gold) and 60000 (every brick) the product passes the range, and a
// brick is then as strong as 32 bits allow. A wrapped value would be negative: the brick would break as it is laid
// out, and the level with it, inside its own layout.
int32_t Mul32(int32_t a, int32_t b)
{
    return IntMath::SaturatingMul(a, b);
}

// The record an object that carries a ball's tag but is no ball stands for; extra: the tag is a kind's extra balls'.
TempBallData* BallDataForTag(std::string_view tag, bool& extra)
{
    DataManager* dm = DataManager::Instance();
    const BallKindDef* kind = BallCatalogue::FindByTag(tag);
    if (kind == nullptr)
    {
        kind = BallCatalogue::FindByExtraBallTag(tag);
        extra = kind != nullptr;
    }
    return kind ? BallCatalogue::Record(*kind, *dm) : nullptr;
}

// The ball an object belongs to: its own BaseBall, or that of the body it rides on (a ball's trigger area).
BaseBall* BallOf(engine::Collider2D& collider)
{
    if (BaseBall* ball = collider.gameObject()->GetComponent<BaseBall>())
        return ball;
    engine::Rigidbody2D* body = collider.attachedRigidbody();
    return body ? body->gameObject()->GetComponent<BaseBall>() : nullptr;
}

} // namespace

int32_t Brick::HpFor(BrickType bt, int level)
{
    const int32_t L = level;
    const int32_t thousands = L / 1000;
    switch (bt)
    {
    case BrickType::Normal:
        return L <= 999 ? L : Mul32(Mul32(L, thousands), HundredsUp(L));
    case BrickType::Black:
        return L <= 999 ? Mul32(L, HundredsUp(L)) : Mul32(Mul32(L, HundredsUp(L)), thousands);
    case BrickType::Gold:
        return L <= 999 ? Mul32(L, 100) : Mul32(Mul32(Mul32(L, thousands), HundredsUp(L)), 100);
    default:
        return 0;
    }
}

void Brick::SetSize(engine::Vector2 size)
{
    if (boxCollider == nullptr)
        boxCollider = gameObject()->GetComponent<engine::BoxCollider2D>();
    if (boxCollider != nullptr)
        boxCollider->SetSize(size);
    if (spriteRenderer != nullptr)
        spriteRenderer->size = size;
    // Labels scale with the brick: the hit points fill about half its height, the gold line sits above them.
    if (textMesh != nullptr)
        textMesh->fontSize = std::min(size.y * 0.5f, size.x * 0.4f);
    if (portrait != nullptr)
    {
        // Between the damage markers along the top and the ability icons along the bottom of the fight overlay.
        const float side = std::min(size.x * 0.62f, size.y * 0.48f);
        portrait->size = {side, side};
        portrait->transform().SetLocalPosition({0.f, size.y * 0.04f, 0.f});
    }
    if (textGold != nullptr)
    {
        textGold->fontSize = size.y * 0.18f;
        textGold->transform().SetLocalPosition({0.f, size.y * 0.28f, 0.f});
    }
}

void Brick::UpdateBrick(int level, BrickType bt)
{
    brickType = bt;
    GamePlayManager* gpm = GamePlayManager::Instance();
    switch (bt)
    {
    case BrickType::Normal:
        if (spriteRenderer && gpm)
            spriteRenderer->sprite = gpm->brickNormalSprite;
        if (textMesh)
            textMesh->color = engine::Color::black();
        hp = HpFor(bt, level);
        break;
    case BrickType::Black:
        if (spriteRenderer)
        {
            spriteRenderer->color = engine::Color::white();
            if (gpm)
                spriteRenderer->sprite = gpm->brickBlackSprite;
        }
        if (textMesh)
            textMesh->color = engine::Color::white();
        hp = HpFor(bt, level);
        break;
    case BrickType::Gold:
        hp = HpFor(bt, level);
        if (textMesh)
            textMesh->color = engine::Color::black();
        goldCount = DataManager::GetGoldCount(level);
        if (textGold)
        {
            const DataManager* dm = DataManager::Instance();
            textGold->SetText(dm && dm->DoubleGold() ? "+" + std::to_string(goldCount) + " X 2 GOLD"
                                                     : "+" + std::to_string(goldCount) + "GOLD");
        }
        break;
    case BrickType::Boss: {
        DataManager* dm = DataManager::Instance();
        const BossBrickData record = dm->GetBossBrickData(dm->curBossLevel);
        if (gpm != nullptr)
            gpm->InitBossDamageSkill(record);
        bossHp = record.hp;
        if (gpm != nullptr)
            gpm->bossFightData = record;
        if (portrait != nullptr)
        {
            portrait->gameObject()->SetActive(record.icon != nullptr);
            if (record.icon != nullptr)
                portrait->sprite = *record.icon;
        }
        GameSignals::Raise(&GameSignals::bossFightShown, record);
        break;
    }
    default:
        break;
    }
    isHide = false;
    UpdateHpText();
}

int Brick::RecivceDamage(int damage, bool getMoneyNow, TempBallData* tbd)
{
    int d = damage;
    GamePlayManager* gpm = GamePlayManager::Instance();
    DataManager* dm = DataManager::Instance();

    // While a normal brick is left, only kinds with the AlwaysDamageBlackBricks skill reach black bricks.
    if (tbd != nullptr && brickType == BrickType::Black && gpm != nullptr && gpm->activeNormalBrickCount >= 1)
    {
        auto it = dm->BallAlwaysDamageBlackBrickDic.find(tbd->ballType);
        if (it != dm->BallAlwaysDamageBlackBrickDic.end() && !it->second)
            return 0;
    }

    if (brickType == BrickType::Boss)
    {
        if (gpm != nullptr && gpm->bossBrickInShield)
            return 0;
        if (tbd != nullptr && gpm != nullptr)
        {
            const auto& half = gpm->bossHalfDamageBallList;
            const auto& twice = gpm->bossDoubleDamageBallList;
            if (std::find(half.begin(), half.end(), tbd->ballType) != half.end())
                d = static_cast<int>(static_cast<double>(d) * 0.5);
            else if (std::find(twice.begin(), twice.end(), tbd->ballType) != twice.end())
                d = IntMath::SaturatingMul(d, 2);
        }
        bossHp = bossHp - BigNumber(static_cast<double>(d));
    }
    else
    {
        if (hp < d)
            d = hp >= 1 ? hp : 0;
        if (!getMoneyNow)
            dm->AddMoney(d);
        hp -= d;
    }

    if (tbd != nullptr)
    {
        if (AchievementManager* am = Find<AchievementManager>())
            am->AddBallDamage(tbd->ballType, d);
        // tbd->achievementItem->UpdateCurCount(): the achievement panel is not built yet.
    }
    if (d > 0)
        FieldEffects::OnBrickHit(*this);
    UpdateHpText();
    return d;
}

void Brick::UpdateHpText()
{
    GamePlayManager* gpm = GamePlayManager::Instance();
    if (brickType == BrickType::Boss)
    {
        if (bossHp.ToDouble() > 0.0)
        {
            GameSignals::Raise(&GameSignals::bossHpChanged, bossHp);
            return;
        }
        if (isHide)
            return;
        FieldEffects::OnBrickBroken(*this);
        HideBrick();
        if (ZoEvent::EventManager* em = Find<ZoEvent::EventManager>())
            em->PushEvent(UConst::Event_OnDefeatBrick, this, std::vector<std::any>{});
        DataManager::Instance()->UpdateDefeatBrickCount(1);
        if (gpm != nullptr)
            gpm->HideBossBrick(true, false);
        return;
    }

    if (hp <= 0)
    {
        if (isHide)
            return;
        FieldEffects::OnBrickBroken(*this);
        HideBrick();
        if (ZoEvent::EventManager* em = Find<ZoEvent::EventManager>())
            em->PushEvent(UConst::Event_OnDefeatBrick, this, std::vector<std::any>{});
        DataManager* dm = DataManager::Instance();
        dm->UpdateDefeatBrickCount(1);
        const BrickType broken = brickType;
        if (gpm != nullptr)
            gpm->OnBrickHide(broken);
        // The reward comes after the level may have been laid out again, as it always has.
        if (broken == BrickType::Black)
            dm->AddBlackBrick(1);
        else if (broken == BrickType::Gold)
        {
            // A gold brick that pays nothing (level 0's, after a claim below level 10) leaves a Gold x2 due.
            if (dm->DoubleGold() && goldCount > 0)
            {
                dm->AddGold(goldCount * 2);
                dm->SetDoubleGold(false);
            }
            else
                dm->AddGold(goldCount);
        }
        return;
    }
    if (textMesh)
        textMesh->SetText(std::to_string(hp));
    if (brickType == BrickType::Normal && spriteRenderer && gpm)
        spriteRenderer->color = gpm->GetBrickColor(hp);
}

void Brick::HideBrick()
{
    isHide = true;
    gameObject()->SetActive(false);
}

void Brick::OnTap()
{
    if (GuideManager* guide = Find<GuideManager>())
        guide->HideGuide(GuideType::ClickBrick);
    RecivceDamage(DataManager::Instance()->clickDamage, false, nullptr);
    if (SoundManager* sound = Find<SoundManager>())
        sound->PlayAudio("Tap2");
}

void Brick::OnPress()
{
    if (!DataManager::Instance()->longPressDamage)
        return;
    if (pressDamageCd < 0.f)
    {
        pressDamageCd = 0.1f;
        OnTap();
    }
    else
        pressDamageCd -= world().deltaTime();
}

void Brick::RestoresHp(float resRate)
{
    // Full hit points of the boss being fought (the record the overlay shows).
    const GamePlayManager* gpm = GamePlayManager::Instance();
    DataManager* dm = DataManager::Instance();
    const BigNumber full =
        gpm != nullptr && gpm->bossFightData ? gpm->bossFightData->hp : dm->GetBossBrickData(dm->curBossLevel).hp;
    const BigNumber heal = full * static_cast<double>(resRate);
    if (bossHp + heal >= full)
        bossHp = full;
    else
        bossHp = bossHp + heal;
    UpdateHpText();
}

void Brick::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr || isHide)
        return;
    isExtraBallDamage = false;
    DataManager* dm = DataManager::Instance();
    // A ball brings its own record; the tag speaks only for an object that is no ball (or one not launched yet).
    BaseBall* ball = other->GetComponent<BaseBall>();
    TempBallData* data = nullptr;
    const BallKindDef* kind = nullptr;
    if (ball != nullptr && ball->tempBallData != nullptr)
    {
        data = ball->tempBallData;
        kind = BallCatalogue::Find(data->ballType);
        // An extra ball used up on another brick in this same physics step is still reported here, with its flags
        // already cleared by the pool: its tag still tells what it was.
        isExtraBallDamage = ball->isExtraBall || ball->isClickFrenzyBall ||
                            (kind != nullptr && kind->extraBallTag != nullptr && other->CompareTag(kind->extraBallTag));
    }
    else
    {
        data = BallDataForTag(other->tag, isExtraBallDamage);
        kind = data != nullptr ? BallCatalogue::Find(data->ballType) : nullptr;
    }
    if (data == nullptr)
        return;

    if (isExtraBallDamage)
    {
        // An extra ball (or a click-frenzy ball) is used up by its first brick.
        if (ball != nullptr)
        {
            if (ball->isExtraBall && ball->parentBall != nullptr)
                ball->parentBall->DeleteExtraBall(ball);
            else if (TessarPool* pool = Find<TessarPool>())
                pool->RecycleBaseBall(ball);
        }
    }
    else if (kind != nullptr && kind->onBrickHit != nullptr)
        kind->onBrickHit(*kind, *data, *other, ball);

    int damage = data->finalPower;
    if (isExtraBallDamage)
        damage = dm->extraBallDamage2X ? IntMath::SaturatingMul(damage, 2) : CeilTimes(damage, 0.5f);
    RecivceDamage(damage, false, data);
}

void Brick::OnTriggerEnter2D(engine::Collider2D* other)
{
    if (other == nullptr || isHide)
        return;
    engine::GameObject* go = other->gameObject();
    DataManager* dm = DataManager::Instance();
    // The area of a ball (the cannon's) deals its ball's record; a free-standing one (a plasma splash) its tag's.
    const BallKindDef* kind = nullptr;
    TempBallData* data = nullptr;
    if (BaseBall* ball = BallOf(*other); ball != nullptr && ball->tempBallData != nullptr)
    {
        data = ball->tempBallData;
        kind = BallCatalogue::Find(data->ballType);
    }
    else if ((kind = BallCatalogue::FindByAreaTag(go->tag)) != nullptr)
        data = BallCatalogue::Record(*kind, *dm);
    if (data == nullptr || kind == nullptr || kind->areaTag == nullptr || !go->CompareTag(kind->areaTag))
        return;
    const int damage =
        dm->splashDamage4X ? IntMath::SaturatingMul(data->finalPower, 4) : CeilTimes(data->finalPower, 0.25f);
    RecivceDamage(damage, false, data);
}

void Brick::RemapReferences(const engine::CloneMap& map)
{
    textMesh = map.Remap(textMesh);
    textGold = map.Remap(textGold);
    boxCollider = map.Remap(boxCollider);
    spriteRenderer = map.Remap(spriteRenderer);
    portrait = map.Remap(portrait);
}
