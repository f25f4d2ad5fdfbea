#pragma once
// The SDL2 drawing back end: draws a World into an SdlWindow each frame.
//
// Order: the camera's background; world objects through Camera::main() (sprites, world texts, trails, sorted by
// SceneDrawList); then the UI canvases in hierarchy order (images with fill and slicing, texts with rich text,
// button tints and canvas-group alpha, RectMask2D clipping). The frame is drawn straight into the window (or the
// offscreen surface).
//
// The UI mostly holds still while the field is busy, so it is drawn into a cached layer and only the layer's
// covered pieces are laid over the field each frame; the layer is drawn again when anything in the UI changed
// (a fingerprint of every graphic's place, colour, picture and text). Graphics that changed lately (a money
// line counting up) are left out of the layer and drawn directly over it, unless something of the layer drawn
// after them overlaps them; a layer that still changes on most frames is not used until it holds still.
//
// The world's still items (the floor, the walls, the bricks and their labels: everything before the first item
// that moves or the first trail) are kept in an opaque world layer, copied into each frame before the rest of
// the world is drawn over it; what changed in it (a label counting down, a brick gone) is drawn again in pieces
// (WorldLayer).
//
// World labels (brick hit points) are drawn once per change into a label atlas, as white coverage, and copied
// from it tinted with their colour as one quad each; a label that changed is drawn glyph by glyph in that frame
// and goes into the atlas after it. On renderers that cannot blend a cached layer (software) the UI and the
// labels are always drawn directly.
//
//     std::string why;
//     auto renderer = engine::SdlRenderer2D::Create(*window, why);   // fails only when no font can be found
//     engine::RenderSystem render(world, renderer.get());
//     world.AddSystem(&render);
//     window->Run(world);
//     world.RemoveSystem(&render); renderer.reset(); window.reset();
//
// Textures from CreateTexture are SpriteFactory pictures, so sprites made either way share one id space.
//
// While it lives the renderer is the installed CameraCapture: a camera's view can be drawn into a picture of any
// size between frames.
#include "engine/render/CameraCapture.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/sdl/GlyphCache.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/render/sdl/SdlTextures.h"
#include "engine/render/sdl/ShelfAtlas.h"
#include "engine/render/sdl/WorldLayer.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

class SdlWindow;
class WorldText;
class Text;
class Image;

class SdlRenderer2D : public Renderer2D, public CameraCapture
{
public:
    // nullptr with the reason (no usable font) in error.
    static std::unique_ptr<SdlRenderer2D> Create(SdlWindow& window, std::string& error);
    ~SdlRenderer2D() override;

    Sprite CreateTexture(const TextureDef& def) override;
    void BeginFrame() override;
    void DrawScene(World& world) override;
    void EndFrame() override;
    // The last frame. In a window the back buffer is gone after presenting, so the last world drawn is drawn
    // again into a texture and read from there; that world must still exist.
    bool ReadPixels(PixelBuffer& out) override;
    // The last frame as a PNG file.
    bool SavePng(const std::string& path, std::string* error = nullptr);
    // The camera's world drawn at its full pixel size into a target of its own, then scaled (linear filtering)
    // to width × height. Refused while a frame is being drawn.
    bool RenderCamera(const Camera& cam, int width, int height, PixelBuffer& out) override;

    SdlPainter& painter() { return *m_painter; }
    GlyphCache& glyphs() { return *m_glyphs; }
    SdlTextures& textures() { return *m_textures; }
    // Draw calls of the last frame.
    int drawCalls() const { return m_painter->drawCalls(); }
    // Frames whose UI came from the cached layer, and times the layer was drawn again.
    uint64_t uiLayerFrames() const { return m_layerFrames; }
    uint64_t uiLayerRedraws() const { return m_layerRedraws; }
    // Off: the UI is drawn directly every frame (to compare).
    void SetUiLayerEnabled(bool on) { m_layerEnabled = on; }
    // Labels drawn into the label atlas so far (each change of a label's text, size or colour draws it once).
    uint64_t labelAtlasDraws() const { return m_labelDraws; }
    // Off: world labels are laid out and drawn glyph by glyph every frame (to compare).
    void SetLabelAtlasEnabled(bool on) { m_labelsEnabled = on; }
    // Frames whose still world items came from the world layer, and pieces of it drawn again.
    uint64_t worldLayerFrames() const { return m_worldLayerFrames; }
    uint64_t worldLayerPieces() const { return m_worldLayerPieces; }
    // World items of the last frame that came from the world layer.
    size_t worldLayerHeld() const { return m_worldLayer.held(); }
    // Off: every world item is drawn directly every frame (to compare).
    void SetWorldLayerEnabled(bool on) { m_worldLayerEnabled = on; }

private:
    SdlRenderer2D(SdlWindow& window, std::unique_ptr<SdlTextures> textures, std::unique_ptr<GlyphCache> glyphs);
    // How world points map to the screen this frame, and whether labels may come from the atlas.
    struct WorldView
    {
        float upp = 1.f; // world units per pixel
        Vector3 camera;
        Vector2 half; // half the screen, pixels
        double now = 0.0;
        bool labels = false;
        Vector2 ToScreen(Vector3 p) const { return {(p.x - camera.x) / upp + half.x, (p.y - camera.y) / upp + half.y}; }
    };
    // A world item held in the world layer this frame, with where it draws.
    struct WorldLayerItem
    {
        WorldDrawItem item;
        Vector2 corners[4]; // sprites: lower-left, upper-left, upper-right, lower-right, screen pixels
        Rect bounds;
    };
    void DrawWorld(World& world);
    static void SpriteCorners(const class SpriteRenderer& s, const WorldView& view, Vector2 corners[4]);
    void DrawWorldItem(const WorldDrawItem& item, const WorldView& view);
    void DrawSpriteAt(const class SpriteRenderer& s, const Vector2 corners[4]);
    void DrawLabel(const WorldText& wt, const WorldView& view);
    void DrawTrail(const class TrailRenderer& tr, const WorldView& view);
    // Offers the next item to the world layer; false when the layer ends before it.
    bool HoldInWorldLayer(const WorldDrawItem& item, const WorldView& view);
    // Brings the world layer up to date and copies it into the frame; returns how many of the world items
    // (from the first) it drew.
    size_t DrawWorldLayer(const WorldView& view, Color background);
    // Lays out a world label around anchor (screen pixels) into m_textLayout; false when it is too small or
    // clear to draw. px: the font size in pixels it was laid out at.
    bool LayoutWorldText(const WorldText& wt, float unitsPerPixel, float& px, Vector2 anchor = {});
    // Notes the labels from world item `first` on that changed (drawn directly this frame, into the atlas after
    // it); false when there is no atlas to draw from.
    bool PrepareLabels(float unitsPerPixel, size_t first);
    // Draws the labels noted by PrepareLabels into the atlas.
    void UpdateLabelAtlas();
    // The label from the atlas, anchored at a screen point; false when it is not there (drawn directly then).
    bool DrawCachedLabel(const WorldText& wt, Vector2 at);
    void DrawUI(World& world);
    // Draws the UI items whose entry in direct equals which (all of them when direct is null).
    void DrawUIItems(const uint8_t* direct, uint8_t which);
    void DrawFrame(World& world);
    static uint64_t ItemFingerprint(const struct UIGraphicItem& item);
    // Marks in m_direct the items drawn directly this frame; returns the fingerprint of the others (the layer).
    uint64_t SortUiItems();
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
    // The frame drawn again for ReadPixels in a window.
    SDL_Texture* m_capture = nullptr;
    int m_captureWidth = 0, m_captureHeight = 0;
    World* m_lastWorld = nullptr;
    // The cached UI layer.
    SDL_Texture* m_layer = nullptr;
    LayerCoverage m_coverage;
    static constexpr int kLayerCell = 16;
    bool m_layerEnabled = true;
    bool m_layerValid = false;
    uint64_t m_uiFingerprint = 0;
    uint32_t m_uiChanges = 0; // one bit per recent frame, 1 where the UI changed
    uint64_t m_layerFrames = 0, m_layerRedraws = 0;
    struct UiItemState
    {
        uint64_t fingerprint = 0;
        uint64_t changedFrame = 0; // 0: not changed since first drawn
        uint64_t seenFrame = 0;
    };
    std::unordered_map<const void*, UiItemState> m_uiItems;
    // World labels (brick hit points) drawn once per change into an atlas and copied from it as one quad each.
    // A label is drawn again when anything of its key changes (its colour and alpha are applied when copied).
    struct LabelKey
    {
        uint64_t objectId = 0, version = 0;
        float size = 0.f; // font size in pixels before any shrinking to maxWidthPerSize
        float maxWidthPerSize = 0.f;
        int maxLines = 1;
        float maxHeightPerSize = 0.f;
        bool bold = false;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool operator==(const LabelKey&) const = default;
    };
    static LabelKey KeyOf(const WorldText& wt, float unitsPerPixel);
    struct LabelEntry
    {
        LabelKey key; // what the slot was drawn from
        uint64_t lastFrame = 0;
        SDL_Rect slot{};
        Rect bounds;          // the slot's picture relative to the label's anchor, screen pixels, y up
        bool valid = false;   // the slot holds the label as it is now
        bool hasSlot = false; // a place in the atlas is reserved
        bool noAtlas = false; // has emoji: always drawn directly
        // Held in the world layer: where its glyphs land around the anchor (engine pixels), for the key inkKey.
        uint64_t heldFrame = 0;
        LabelKey inkKey;
        Rect ink;
        bool hasInk = false;
    };
    std::vector<WorldText*> m_pendingLabels;
    float m_labelUnitsPerPixel = 0.f;
    SDL_Texture* m_labelTexture = nullptr;
    ShelfAtlas m_labelAtlas{1024, 1024};
    std::unordered_map<const WorldText*, LabelEntry> m_labels;
    bool m_labelsEnabled = true;
    uint64_t m_labelDraws = 0;
    // The still world items (floor, walls, bricks and their labels) in an opaque layer, drawn again in pieces.
    WorldLayer m_worldLayer;
    SDL_Texture* m_worldLayerTexture = nullptr;
    Color m_worldLayerBackground;
    std::vector<WorldLayerItem> m_layerItems;
    bool m_worldLayerEnabled = true;
    uint64_t m_worldLayerFrames = 0, m_worldLayerPieces = 0;
    std::vector<uint8_t> m_direct;
    std::vector<uint64_t> m_itemFingerprints; // this frame's, by item

    // Caches forget what was not drawn for this many frames, checked once per this many frames.
    static constexpr uint64_t kForgetAfterFrames = 600;
    bool TimeToForget() const { return m_frames % kForgetAfterFrames == 0; }
    bool Forgotten(uint64_t lastFrame) const { return lastFrame + kForgetAfterFrames < m_frames; }
    bool m_frameOpen = false;
    bool m_drewFrame = false;
    SceneDrawList m_list;
    std::unordered_map<const Text*, TextCacheEntry> m_textCache;
    // Graphics with the grey material: a grey copy of each picture they show (by the original's texture id, made
    // again when the original is redefined), and the runs of the text being drawn, greyed.
    struct GreyTwin
    {
        Sprite sprite;
        uint32_t revision = 0;
    };
    const Sprite& GreySprite(const Sprite& sprite);
    std::unordered_map<int, GreyTwin> m_greySprites;
    std::vector<TextRun> m_greyRuns;
    std::vector<TextRun> m_scaledRuns;
    TextLayoutResult m_textLayout;
    TextLayoutResult m_outlineLayout; // a UI text's glyphs moved and coloured for its outline
    std::vector<Vector2> m_trailPoints;
    std::vector<float> m_trailWidths;
    std::vector<double> m_trailTimes;
    std::vector<Color> m_trailColors;
    uint64_t m_frames = 0;
};

} // namespace engine
