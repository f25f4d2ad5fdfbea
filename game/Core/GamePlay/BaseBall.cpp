#include "game/Core/GamePlay/BaseBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/TessarPool.h"
#include "game/Misc/UConstGame.h"

#include <algorithm>
#include <cmath>

void BaseBall::Awake()
{
    if (rb == nullptr)
        rb = gameObject()->GetComponent<engine::Rigidbody2D>();
}

void BaseBall::Init(TempBallData* tbd)
{
    if (rb == nullptr)
        rb = gameObject()->GetComponent<engine::Rigidbody2D>();
    const BallKindDef* kind = tbd != nullptr ? BallCatalogue::Find(tbd->ballType) : nullptr;
    if (cannonTrigger != nullptr)
        cannonTrigger->SetActive(kind != nullptr && kind->triggerArea);
    tempBallData = tbd;
    if (tbd == nullptr)
        return;

    // The angle is a whole number of radians, 1 to 360: the launch directions a seeded run repeats.
    const int k = engine::Random::Global().Range(1, 361);
    const float speed = static_cast<float>(tbd->finalSpeed);
    const engine::Vector2 v{std::cos(static_cast<float>(k)) * speed, std::sin(static_cast<float>(k)) * speed};
    startSpeed = v;
    if (rb != nullptr)
        rb->SetVelocity(v);

    // Only the buyable kinds have pictures in the roster's list; the others keep the face their object was given.
    if (spriteRender != nullptr && (kind == nullptr || kind->buyable))
        if (GamePlayManager* gpm = Find<GamePlayManager>())
            spriteRender->sprite =
                isExtraBall || isClickFrenzyBall ? gpm->extraBallSprite : gpm->GetBallSprite(tbd->ballType);
    // The trail in the kind's colour (a kind without one keeps the trail its object was given).
    InitTrail();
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
    if (TessarPool* pool = Find<TessarPool>())
        pool->RecycleBaseBall(bb);
}

void BaseBall::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject == nullptr || !collision.gameObject->CompareTag(UConst::Wall_TAG))
        return;
    if (tempBallData == nullptr || rb == nullptr)
        return;
    if (const BallKindDef* kind = BallCatalogue::Find(tempBallData->ballType); kind && kind->onWallHit)
        kind->onWallHit(*kind, *this);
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
