/*
 * Answers texture requests with sprites that carry fresh ids and the requested sizes, without
 * looking at the pixels.
 */
#include "engine/render/NullRenderer.h"

namespace engine
{

Sprite NullRenderer::CreateTexture(const TextureDef& def)
{
    Sprite s;
    s.textureId = m_nextTextureId++;
    s.name = def.name;
    s.width = def.width;
    s.height = def.height;
    s.pixelsPerUnit = def.pixelsPerUnit;
    s.borderLeft = def.borderLeft;
    s.borderBottom = def.borderBottom;
    s.borderRight = def.borderRight;
    s.borderTop = def.borderTop;
    return s;
}

bool NullRenderer::ReadPixels(PixelBuffer& out)
{
    // Resets out so that no earlier picture survives the failure.
    out = PixelBuffer{};
    return false;
}

} // namespace engine
