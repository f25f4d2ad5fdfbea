#include "game/Misc/DemonCore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/BigNumber.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlayManager.h"
#include "toolkit/Game/Core/SoundManager.h"

#include <string>

namespace
{
constexpr char kPulseInvoke[] = "ExecuteDemonCore";
constexpr char kDamageInvoke[] = "ExecuteDamage";

bool Standing(const Brick* b)
{
    return b != nullptr && !b->isHide && b->gameObject()->activeInHierarchy();
}
} // namespace

DemonCore::DemonCore(const DemonCore& o)
    : engine::Component(o), circleObj(o.circleObj), defaultColor(o.defaultColor), isShowIng(false)
{}

void DemonCore::ShowDemonCore()
{
    // The ring sits at the centre of the field as it stands now.
    if (const GamePlayManager* gpm = Find<GamePlayManager>(); gpm && gpm->topLeft && gpm->bottomRight)
    {
        const engine::Vector3 tl = gpm->topLeft->position();
        const engine::Vector3 br = gpm->bottomRight->position();
        transform().SetPosition({(tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f, 0.f});
    }
    gameObject()->SetActive(true);
    isShowIng = true;
    // One chain of pulses: a second show restarts it rather than running two.
    CancelInvoke(kPulseInvoke);
    CancelInvoke(kDamageInvoke);
    ExecuteDemonCore();
}

void DemonCore::ExecuteDemonCore()
{
    const GamePlayManager* gpm = Find<GamePlayManager>();
    if (gpm == nullptr || !gpm->powerDemonCore)
        return;
    if (SoundManager* sound = Find<SoundManager>())
        sound->PlayAudio(std::string(ToString(SoundType::DemonCore2)), false, 1.f);
    if (circleObj != nullptr)
    {
        engine::GameObject* ring = circleObj->gameObject();
        engine::TweenManager& tweens = world().tweens();
        tweens.KillAll(ring);
        ring->transform().SetLocalScale({0.f, 0.f, 1.f});
        circleObj->color = defaultColor;
        tweens.ScaleTo(ring, {kRingScale, kRingScale, 1.f}, {kGrowSeconds, engine::Ease::OutQuad, 0.f, {}});
        const float startAlpha = defaultColor.a;
        engine::SpriteRenderer* face = circleObj;
        tweens.Start(
            ring, {kFadeSeconds, engine::Ease::InQuad, 0.f, {}}, [] {},
            [face, startAlpha](float e) { face->color.a = startAlpha * (1.f - e); });
    }
    Invoke(kDamageInvoke, kDamageDelay, [this] { ExecuteDamage(); });
    if (isShowIng)
        Invoke(kPulseInvoke, kPulseSeconds, [this] { ExecuteDemonCore(); });
}

long long DemonCore::ExecuteDamage()
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    if (gpm == nullptr || !gpm->powerDemonCore)
        return 0;
    const int d = gpm->demonCoreDamage;
    long long money = 0;
    if (gpm->IsGoldLevel())
        money = gpm->goldBrick->RecivceDamage(d, true, nullptr);
    else if (gpm->IsBossLevel())
    {
        // The boss pays nothing for its hit points.
        return gpm->bossBrick->RecivceDamage(d, true, nullptr);
    }
    else
    {
        // The bricks standing when the wave lands: breaking the last one lays out the next level at once, and
        // the new level's bricks are not in this wave.
        m_struck.clear();
        for (Brick* b : gpm->bricksList)
            if (Standing(b))
                m_struck.push_back(b);
        for (Brick* b : m_struck)
            money += b->RecivceDamage(d, true, nullptr);
    }
    // Summed in 64 bits (a hundred bricks of large hit points), doubled under Cashed Up like any damage money.
    if (money > 0)
        DataManager::Instance()->AddMoney(BigNumber(static_cast<double>(money) * gpm->CashedUpAddition()));
    return money;
}

void DemonCore::HideDemonCore()
{
    isShowIng = false;
    if (circleObj != nullptr)
        world().tweens().KillAll(circleObj->gameObject());
    gameObject()->SetActive(false);
}

void DemonCore::RemapReferences(const engine::CloneMap& map)
{
    circleObj = map.Remap(circleObj);
}
