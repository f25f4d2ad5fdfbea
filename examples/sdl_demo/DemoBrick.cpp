/*
 * Takes from 1 to under 8 hit points a frame, restarts at 99999 once spent, then rewrites the
 * label.
 */
#include "examples/sdl_demo/DemoBrick.h"

#include "engine/render/WorldText.h"

#include <fmt/format.h>

#include <cmath>

namespace engine
{

void DemoBrick::Update()
{
    hp -= 1.0 + std::fmod(hp, 7.0);
    if (hp <= 0.0)
        hp = 99999.0;
    if (label)
        label->SetText(hp >= 1000.0 ? fmt::format("{:.2f}K", hp / 1000.0) : fmt::format("{:.0f}", hp));
}

} // namespace engine
