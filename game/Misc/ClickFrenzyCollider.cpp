#include "game/Misc/ClickFrenzyCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlayManager.h"
#include "game/Misc/TessarPool.h"
#include "game/Misc/UConstGame.h"
#include "toolkit/Game/Core/SoundManager.h"

#include <algorithm>

namespace
{
struct FieldRect
{
    engine::Vector2 min;
    engine::Vector2 max;
};

// The field's rectangle from the playfield's corner markers; empty before the field is built.
bool FieldRectOf(const GamePlayManager* gpm, FieldRect& out)
{
    if (gpm == nullptr || gpm->topLeft == nullptr || gpm->bottomRight == nullptr)
        return false;
    const engine::Vector3 tl = gpm->topLeft->position();
    const engine::Vector3 br = gpm->bottomRight->position();
    out.min = {std::min(tl.x, br.x), std::min(tl.y, br.y)};
    out.max = {std::max(tl.x, br.x), std::max(tl.y, br.y)};
    return out.max.x > out.min.x && out.max.y > out.min.y;
}
} // namespace

void ClickFrenzyCollider::Init()
{
    tempBallData = DataManager::Instance()->GetTempBallData(BallType::SCATTER);
}

void ClickFrenzyCollider::OnEnable()
{
    // The area covers the field as it stands when Click Frenzy starts.
    FieldRect r;
    if (!FieldRectOf(Find<GamePlayManager>(), r))
        return;
    transform().SetPosition({(r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f, 0.f});
    if (hint != nullptr)
        hint->size = {r.max.x - r.min.x, r.max.y - r.min.y};
}

bool ClickFrenzyCollider::Contains(engine::Vector2 worldPoint) const
{
    FieldRect r;
    if (!FieldRectOf(Find<GamePlayManager>(), r))
        return false;
    return worldPoint.x >= r.min.x && worldPoint.x <= r.max.x && worldPoint.y >= r.min.y && worldPoint.y <= r.max.y;
}

void ClickFrenzyCollider::OnTap(engine::Vector2 worldPoint)
{
    if (tempBallData == nullptr)
        Init();
    CreateExtraBall(worldPoint);
    if (SoundManager* sound = Find<SoundManager>())
        sound->PlayAudio(std::string(ToString(SoundType::TapNewBall)), false, 1.f);
}

BaseBall* ClickFrenzyCollider::CreateExtraBall(engine::Vector2 worldPoint)
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    TessarPool* pool = Find<TessarPool>();
    if (gpm == nullptr || pool == nullptr || tempBallData == nullptr)
        return nullptr;
    // An idle ball of the pool rather than a new object: every click-frenzy ball goes back to the pool at its first
    // brick, so a frenzy of taps costs no more objects than were ever in play at once.
    BaseBall* ball = pool->GetBaseBall(gpm->ballRoot);
    if (ball == nullptr)
        return nullptr;
    engine::GameObject* go = ball->gameObject();
    ball->isClickFrenzyBall = true;
    go->name = "clickFrenzyBall";
    go->tag = UConst::BallTAG_SCATTER_EXTRA;
    go->layer = gpm->ballLayer;
    go->transform().SetPosition({worldPoint.x, worldPoint.y, 0.f});
    ball->Init(tempBallData);
    return ball;
}

void ClickFrenzyCollider::RemapReferences(const engine::CloneMap& map)
{
    hint = map.Remap(hint);
}
