#include "examples/sdl_demo/DemoBouncer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine
{

void DemoBouncer::Update()
{
    Vector3 p = transform().position();
    p.x += velocity.x * Time::deltaTime();
    p.y += velocity.y * Time::deltaTime();
    // Only turn while heading out, so a ball that overshot does not flip back and forth at the edge.
    if ((p.x < bounds.x + radius && velocity.x < 0.f) || (p.x > bounds.xMax() - radius && velocity.x > 0.f))
        velocity.x = -velocity.x;
    if ((p.y < bounds.y + radius && velocity.y < 0.f) || (p.y > bounds.yMax() - radius && velocity.y > 0.f))
        velocity.y = -velocity.y;
    transform().SetPosition(p);
}

} // namespace engine
