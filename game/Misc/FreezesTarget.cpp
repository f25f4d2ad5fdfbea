/*
 * Freezing and releasing work as a pair through freezesBallList. The start turns the body static
 * and records each ball whose centre lies within the radius. The release thaws the recorded balls
 * that GamePlayManager still visits, empties the list, makes the body dynamic and launches it
 * again.
 */
#include "game/Misc/FreezesTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlayManager.h"

#include <algorithm>
#include <cmath>

void FreezesTarget::AddSpeed()
{
    // The number is used directly as radians. Cosine and sine form a unit vector, so the
    // velocity's length is `speed`: k = 1 at speed 5 gives about (2.7, 4.2).
    const int k = engine::Random::Global().Range(1, 361);
    if (rd2d != nullptr)
        rd2d->SetVelocity({std::cos(static_cast<float>(k)) * speed, std::sin(static_cast<float>(k)) * speed});
}

void FreezesTarget::FreezesBallInTarget()
{
    if (spriteR != nullptr)
        spriteR->color = engine::Color(1.f, 0.f, 0.f, 1.f);
    if (rd2d != nullptr)
        rd2d->SetBodyType(engine::RigidbodyType2D::Static);
    if (GamePlayManager* gpm = Find<GamePlayManager>())
        gpm->ForEachBoughtBallAndExtra([this](BaseBall* bb) { FreezesBall(bb); });
}

void FreezesTarget::FreezesBall(BaseBall* bb)
{
    if (bb == nullptr)
        return;
    // Distance is measured in x and y only; a difference in depth does not matter.
    const engine::Vector3 d = bb->transform().position() - transform().position();
    if (std::sqrt(d.x * d.x + d.y * d.y) <= radius)
    {
        bb->FreezesBall(true);
        freezesBallList.push_back(bb);
    }
}

void FreezesTarget::UnFreezesBall()
{
    if (spriteR != nullptr)
        spriteR->color = engine::Color::white();
    // Only balls still in play: one removed since the freeze may be gone or back in the pool.
    if (GamePlayManager* gpm = Find<GamePlayManager>(); gpm != nullptr && !freezesBallList.empty())
        gpm->ForEachBoughtBallAndExtra([this](BaseBall* bb) {
            // The stored pointers are only compared here, so an entry whose ball is gone is never
            // dereferenced.
            if (std::find(freezesBallList.begin(), freezesBallList.end(), bb) != freezesBallList.end())
                bb->FreezesBall(false);
        });
    freezesBallList.clear();
    // The body has to be dynamic before AddSpeed, because a static one does not move.
    if (rd2d != nullptr)
        rd2d->SetBodyType(engine::RigidbodyType2D::Dynamic);
    AddSpeed();
}

void FreezesTarget::RemapReferences(const engine::CloneMap& map)
{
    rd2d = map.Remap(rd2d);
    spriteR = map.Remap(spriteR);
    // A clone starts with no held balls, so it cannot release those its source froze.
    freezesBallList.clear();
}
