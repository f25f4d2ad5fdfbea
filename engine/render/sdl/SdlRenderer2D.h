#pragma once
// The SDL2 drawing back end: draws a World into an SdlWindow each frame.
//
// Order: the camera's background; world objects through Camera::main() (sprites, world texts, trails, sorted by
// SceneDrawList); then the UI canvases in hierarchy order (images with fill and slicing, texts with rich text,
// button tints and canvas-group alpha, RectMask2D clipping). The frame is drawn into a target texture the size
// of the game area and then copied into the letterboxed window, so ReadPixels works at any time of the frame.
//
//     std::string why;
//     auto renderer = engine::SdlRenderer2D::Create(*window, why);   // fails only when no font can be found
//     engine::RenderSystem render(world, renderer.get());
//     world.AddSystem(&render);
//     window->Run(world);
//     world.RemoveSystem(&render); renderer.reset(); window.reset();
//
// Textures from CreateTexture are SpriteFactory pictures, so sprites made either way share one id space.
#include "engine/render/Renderer2D.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/sdl/GlyphCache.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/render/sdl/SdlTextures.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

class SdlWindow;
class Text;
class Image;

class SdlRenderer2D : public Renderer2D
{
public:
    // nullptr with the reason (no usable font) in error.
    static std::unique_ptr<SdlRenderer2D> Create(SdlWindow& window, std::string& error);
    ~SdlRenderer2D() override;

    Sprite CreateTexture(const TextureDef& def) override;
    void BeginFrame() override;
    void DrawScene(World& world) override;
    void EndFrame() override;
    bool ReadPixels(PixelBuffer& out) override;
    // The last frame as a PNG file.
    bool SavePng(const std::string& path, std::string* error = nullptr);

    SdlPainter& painter() { return *m_painter; }
    GlyphCache& glyphs() { return *m_glyphs; }
    SdlTextures& textures() { return *m_textures; }
    // Draw calls of the last frame.
    int drawCalls() const { return m_painter->drawCalls(); }

private:
    SdlRenderer2D(SdlWindow& window, std::unique_ptr<SdlTextures> textures, std::unique_ptr<GlyphCache> glyphs);
    void DrawWorld(World& world);
    void DrawUI(World& world);
    void DrawImage(const Image& image, const struct UIGraphicItem& item);
    void DrawUIText(const Text& text, const struct UIGraphicItem& item);
    const std::vector<TextRun>& RunsOf(const Text& text, uint64_t frame);

    struct TextCacheEntry
    {
        uint64_t objectId = 0;
        uint64_t version = 0;
        int fontSize = 0;
        Color color;
        int style = 0;
        bool rich = true;
        std::vector<TextRun> runs;
        // Best-fit scale for the last box it was fitted to.
        float fitWidth = -1.f, fitHeight = -1.f, fitPpu = -1.f, fitScale = 1.f;
        uint64_t lastFrame = 0;
    };

    SdlWindow& m_window;
    std::unique_ptr<SdlTextures> m_textures;
    std::unique_ptr<GlyphCache> m_glyphs;
    std::unique_ptr<SdlPainter> m_painter;
    SDL_Texture* m_target = nullptr;
    int m_targetWidth = 0, m_targetHeight = 0;
    bool m_frameOpen = false;
    bool m_drewFrame = false;
    SceneDrawList m_list;
    std::unordered_map<const Text*, TextCacheEntry> m_textCache;
    std::vector<TextRun> m_scaledRuns;
    TextLayoutResult m_textLayout;
    std::vector<Vector2> m_trailPoints;
    std::vector<float> m_trailWidths;
    std::vector<Color> m_trailColors;
    uint64_t m_frames = 0;
};

} // namespace engine
