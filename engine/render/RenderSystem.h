#pragma once
// Joins the frame's render phase (after LateUpdate) and has the installed back end draw the world; without a
// back end the frame draws nothing. Install with world.AddSystem(&render); the back end is not owned.
#include "engine/core/System.h"

#include <cstdint>

namespace engine
{

class Renderer2D;
class World;

class RenderSystem : public System
{
public:
    explicit RenderSystem(World& world, Renderer2D* renderer = nullptr) : m_world(world), m_renderer(renderer) {}

    int Order() const override { return 100; }
    void Render() override;

    void SetRenderer(Renderer2D* renderer) { m_renderer = renderer; }
    Renderer2D* renderer() const { return m_renderer; }
    uint64_t framesDrawn() const { return m_framesDrawn; }

private:
    World& m_world;
    Renderer2D* m_renderer;
    uint64_t m_framesDrawn = 0;
};

} // namespace engine
