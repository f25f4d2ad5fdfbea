/*
 * Recomputes the face's size from the ball's finalPower in every LateUpdate, so the picture
 * follows the power down as well as up and no growth state is stored.
 */
#include "game/Misc/SnowBallFace.h"

#include "engine/render/SpriteRenderer.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/TempBallData.h"

#include <algorithm>
#include <cmath>

float SnowBallFace::DiameterFor(int power) const
{
    // Each brick adds 10 power; 150 power (15 hits) is the scale of the growth.
    const float gathered = static_cast<float>(std::max(0, power - 1));
    // At power 151 the exponential term is exp(-0.75), about 0.47, so growth is 1 + 1.2 * 0.53 =
    // 1.63 and the diameter about 0.49.
    const float growth = 1.f + (maxGrowth - 1.f) * (1.f - std::exp(-gathered / 200.f));
    return baseDiameter * growth;
}

void SnowBallFace::LateUpdate()
{
    if (ball == nullptr || face == nullptr || ball->tempBallData == nullptr)
        return;
    const float d = DiameterFor(ball->tempBallData->finalPower);
    face->size = {d, d};
}

void SnowBallFace::RemapReferences(const engine::CloneMap& map)
{
    ball = map.Remap(ball);
    face = map.Remap(face);
}
