/*
 * Hands out balls and splashes from two lists of idle objects and instantiates a template when no
 * live one is left. Recycling parks an object under its root, deactivates it and appends it to the
 * list; getting one removes it from the front, activates it and moves it under the new parent. An
 * object is therefore in its list only while idle, and callers must stop using it once they
 * recycle it.
 */
#include "game/Misc/TessarPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlay/PlasmaBall.h"

#include <algorithm>

namespace
{

engine::GameObject* ObjectOf(engine::Transform* t)
{
    return t ? t->gameObject() : nullptr;
}

// A destroyed object's pointer may still be in a list until the end of its frame: skip those.
bool Alive(const engine::Component* c)
{
    return c != nullptr && !c->destroyed() && c->gameObject() != nullptr && !c->gameObject()->destroyed();
}

} // namespace

BaseBall* TessarPool::GetBaseBall(engine::Transform* newParent)
{
    BaseBall* bb = nullptr;
    // Entries destroyed while idle are dropped on the way, and the loop ends at the first live one
    // or with an empty pool.
    while (!ballPool.empty() && bb == nullptr)
    {
        BaseBall* first = ballPool.front();
        ballPool.erase(ballPool.begin());
        if (Alive(first))
            bb = first;
    }
    if (bb == nullptr)
    {
        // No template means no new ball, so callers have to handle nullptr.
        if (baseBallTemplate == nullptr)
            return nullptr;
        engine::GameObject* go = world().Instantiate(baseBallTemplate, ObjectOf(baseBallRoot));
        bb = go->GetComponent<BaseBall>();
        if (bb == nullptr)
            return nullptr;
    }
    bb->gameObject()->SetActive(true);
    bb->gameObject()->SetParent(ObjectOf(newParent), true);
    return bb;
}

void TessarPool::RecycleBaseBall(BaseBall* bb)
{
    if (!Alive(bb))
        return;
    // A ball recycled twice must not be handed out twice.
    if (std::find(ballPool.begin(), ballPool.end(), bb) != ballPool.end())
        return;
    engine::GameObject* go = bb->gameObject();
    go->SetParent(ObjectOf(baseBallRoot), true);
    // The same text as UConst::PoolBallName. GetBaseBall does not rename the ball, so it keeps
    // this name until its user sets another.
    go->name = "BIPOOL";
    // Cleared so the next user does not inherit the role or parent of the ball's last use.
    // Anything else the ball carries is not reset here.
    bb->isClickFrenzyBall = false;
    bb->isExtraBall = false;
    bb->parentBall = nullptr;
    go->SetActive(false);
    ballPool.push_back(bb);
}

// Works as GetBaseBall does, with the splash list, template and root.
PlasmaBall* TessarPool::GetPlasmaBall(engine::Transform* newParent)
{
    PlasmaBall* pb = nullptr;
    while (!plasmaBallPool.empty() && pb == nullptr)
    {
        PlasmaBall* first = plasmaBallPool.front();
        plasmaBallPool.erase(plasmaBallPool.begin());
        if (Alive(first))
            pb = first;
    }
    if (pb == nullptr)
    {
        if (plasmaBallTemplate == nullptr)
            return nullptr;
        engine::GameObject* go = world().Instantiate(plasmaBallTemplate, ObjectOf(plasmaBallRoot));
        pb = go->GetComponent<PlasmaBall>();
        if (pb == nullptr)
            return nullptr;
    }
    pb->gameObject()->SetActive(true);
    pb->gameObject()->SetParent(ObjectOf(newParent), true);
    return pb;
}

void TessarPool::RecyclePlasmaBall(PlasmaBall* pb)
{
    if (!Alive(pb))
        return;
    // Guards against a double recycle, which would let two callers receive the same splash.
    if (std::find(plasmaBallPool.begin(), plasmaBallPool.end(), pb) != plasmaBallPool.end())
        return;
    engine::GameObject* go = pb->gameObject();
    // Unlike a ball, a splash keeps its name and its own fields when it goes back.
    go->SetParent(ObjectOf(plasmaBallRoot), true);
    go->SetActive(false);
    plasmaBallPool.push_back(pb);
}
