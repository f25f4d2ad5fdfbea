#pragma once
// The drawing back end behind the engine: SDL2 on a desktop, null headless. RenderSystem calls BeginFrame,
// DrawScene and EndFrame once a frame; the art generator makes its textures through CreateTexture at start.
// A back end draws the world first (SceneDrawList: sprites, world texts, trails through the main camera), then
// the UI canvases on top (UIGraphicList).
#include "engine/render/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

class World;

// A picture to upload: RGBA, 4 bytes per pixel, rows from the top.
struct TextureDef
{
    std::string name;
    int width = 0;
    int height = 0;
    const uint8_t* rgba = nullptr; // width × height × 4 bytes; nullptr: transparent
    float pixelsPerUnit = 100.f;
    float borderLeft = 0.f, borderBottom = 0.f, borderRight = 0.f, borderTop = 0.f; // nine-slice, pixels
};

// Pixels read back from the screen: RGBA, 4 bytes per pixel, rows from the top.
struct PixelBuffer
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class Renderer2D
{
public:
    virtual ~Renderer2D() = default;

    // A texture from def, as a sprite of its full size.
    virtual Sprite CreateTexture(const TextureDef& def) = 0;
    virtual void BeginFrame() = 0;
    virtual void DrawScene(World& world) = 0;
    virtual void EndFrame() = 0;
    // The last frame drawn (for screenshots); false when there is nothing to read.
    virtual bool ReadPixels(PixelBuffer& out) = 0;

    // Textures the back end made so far, its own (text, glyphs) included: labels that change every frame must
    // not make this climb every frame.
    uint64_t texturesCreated() const { return m_texturesCreated; }

protected:
    void CountTextureCreated() { ++m_texturesCreated; }

private:
    uint64_t m_texturesCreated = 0;
};

} // namespace engine
