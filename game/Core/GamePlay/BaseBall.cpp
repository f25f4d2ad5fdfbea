#include "game/Core/GamePlay/BaseBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/TessarPool.h"
#include "game/Misc/UConstGame.h"

#include <algorithm>
#include <cmath>

namespace
{
// Speed of a snowball stops growing at the first value past this.
constexpr int kSnowBallSpeedLimit = 20;
} // namespace

void BaseBall::Awake()
{
    if (rb == nullptr)
        rb = gameObject()->GetComponent<engine::Rigidbody2D>();
}

void BaseBall::Init(TempBallData* tbd)
{
    if (rb == nullptr)
        rb = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (cannonTrigger != nullptr)
        cannonTrigger->SetActive(tbd != nullptr && tbd->ballType == BallType::CANNON);
    tempBallData = tbd;
    if (tbd == nullptr)
        return;

    // The angle is a whole number of radians, 1 to 360, as the game has always launched its balls.
    const int k = engine::Random::Global().Range(1, 361);
    const float speed = static_cast<float>(tbd->finalSpeed);
    const engine::Vector2 v{std::cos(static_cast<float>(k)) * speed, std::sin(static_cast<float>(k)) * speed};
    startSpeed = v;
    if (rb != nullptr)
        rb->SetVelocity(v);

    if (spriteRender != nullptr && tbd->ballType != BallType::SnowBall)
        if (GamePlayManager* gpm = GamePlayManager::Instance())
            spriteRender->sprite =
                isExtraBall || isClickFrenzyBall ? gpm->extraBallSprite : gpm->GetBallSprite(tbd->ballType);
    UpdateTrail();
}

void BaseBall::CheckSpeed()
{
    if (rb == nullptr || tempBallData == nullptr)
        return;
    const float drift = rb->velocity().sqrMagnitude() - static_cast<float>(tempBallData->finalSpeedSqr);
    if (std::fabs(drift) > kSpeedSqrTolerance)
        CorrectSpeed();
}

void BaseBall::CorrectSpeed()
{
    if (rb == nullptr || tempBallData == nullptr)
        return;
    const engine::Vector2 v = rb->velocity();
    // A ball that has (almost) stopped has no direction of its own left: restart it along its launch.
    const engine::Vector2 dir = v.sqrMagnitude() <= 0.02f ? startSpeed.normalized() : v.normalized();
    rb->SetVelocity(dir * static_cast<float>(tempBallData->finalSpeed));
}

void BaseBall::FreezesBall(bool freeze)
{
    if (rb != nullptr)
        rb->SetBodyType(freeze ? engine::RigidbodyType2D::Static : engine::RigidbodyType2D::Dynamic);
}

void BaseBall::UpdateTrail()
{
    if (trail == nullptr)
        return;
    if (const DataManager* dm = DataManager::Instance())
        trail->SetEnabled(dm->showTrail);
}

void BaseBall::InitTrail()
{
    if (trail == nullptr || tempBallData == nullptr || !GameManager::HasInstance())
        return;
    if (const BallTrailColor* c = GameManager::Instance()->GetBallTrailColor(tempBallData->ballType))
    {
        trail->startColor = c->startColor;
        trail->endColor = c->endColor;
    }
}

void BaseBall::DeleteExtraBall(BaseBall* bb)
{
    auto it = std::find(extraBallList.begin(), extraBallList.end(), bb);
    if (it != extraBallList.end())
        extraBallList.erase(it);
    if (TessarPool* pool = TessarPool::Instance())
        pool->RecycleBaseBall(bb);
}

void BaseBall::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject == nullptr || !collision.gameObject->CompareTag(UConst::Wall_TAG))
        return;
    if (tempBallData == nullptr || rb == nullptr)
        return;
    GamePlayManager* gpm = GamePlayManager::Instance();
    switch (tempBallData->ballType)
    {
    case BallType::SNIPER: {
        if (gpm == nullptr)
            return;
        const engine::Vector3 pos = transform().position();
        if (Brick* target = gpm->GetNearestBrick(pos))
        {
            const engine::Vector3 to = target->transform().position() - pos;
            rb->SetVelocity(to.xy().normalized() * static_cast<float>(tempBallData->finalSpeed));
        }
        break;
    }
    case BallType::SnowBall:
        if (tempBallData->finalSpeed < kSnowBallSpeedLimit)
        {
            tempBallData->finalSpeed += 2;
            tempBallData->finalSpeedSqr = tempBallData->finalSpeed * tempBallData->finalSpeed;
            CorrectSpeed();
        }
        break;
    case BallType::SCATTER: {
        if (isExtraBall || isClickFrenzyBall || gpm == nullptr)
            return;
        if (static_cast<int>(extraBallList.size()) >= tempBallData->extraBall)
            return;
        TessarPool* pool = TessarPool::Instance();
        BaseBall* extra = pool ? pool->GetBaseBall(gpm->ballRoot) : nullptr;
        if (extra == nullptr)
            return;
        engine::GameObject* go = extra->gameObject();
        extra->isExtraBall = true;
        go->tag = UConst::BallTAG_SCATTER_EXTRA;
        go->layer = gpm->ballLayer;
        go->name = "extraBallList[" + std::to_string(extraBallList.size()) + "]";
        go->transform().SetPosition(transform().position());
        extra->parentBall = this;
        extraBallList.push_back(extra);
        extra->Init(tempBallData);
        break;
    }
    default:
        break;
    }
}

void BaseBall::RemapReferences(const engine::CloneMap& map)
{
    trail = map.Remap(trail);
    cannonTrigger = map.Remap(cannonTrigger);
    spriteRender = map.Remap(spriteRender);
    rb = map.Remap(rb);
    // A copy is a new ball: it has no extra balls and no parent of its own.
    extraBallList.clear();
    parentBall = nullptr;
}
