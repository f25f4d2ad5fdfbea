/*
 * Draws one frame through the installed back end and counts it; without one, nothing is counted.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Renderer2D.h"

namespace engine
{

void RenderSystem::Render()
{
    if (m_renderer == nullptr)
        return;
    m_renderer->BeginFrame();
    m_renderer->DrawScene(m_world);
    m_renderer->EndFrame();
    ++m_framesDrawn;
}

} // namespace engine
