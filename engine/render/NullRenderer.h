#pragma once
// The headless back end: hands out sprites with the right sizes so the game's logic is the same, draws nothing,
// counts nothing, and has no pixels to read.
#include "engine/render/Renderer2D.h"

namespace engine
{

class NullRenderer : public Renderer2D
{
public:
    Sprite CreateTexture(const TextureDef& def) override;
    void BeginFrame() override {}
    void DrawScene(World&) override {}
    void EndFrame() override {}
    bool ReadPixels(PixelBuffer& out) override;

private:
    int m_nextTextureId = 1;
};

} // namespace engine
