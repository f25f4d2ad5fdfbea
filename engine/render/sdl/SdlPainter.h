#pragma once
// Drawing primitives on an SDL_Renderer, in engine screen pixels (origin at the lower-left of the game area,
// y up): filled and rounded rectangles, shaded discs, lines and ribbons (trails), textured quads with a tint,
// and text laid out by TextLayout from cached glyphs. Edges of shapes are feathered over one pixel, so they are
// smooth on the software renderer too.
//
// Vertex and index buffers are members and reused, so a frame of drawing allocates nothing once warm.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/GameViewport.h"
#include "engine/render/sdl/LayerCoverage.h"
#include "engine/render/sdl/TextLayout.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine
{

class GlyphCache;
class SdlTextures;

class SdlPainter
{
public:
    // glyphs may be null: text is then not drawn.
    SdlPainter(SdlTextures& textures, GlyphCache* glyphs);

    SDL_Renderer* renderer() const;
    SdlTextures& textures() { return m_textures; }
    GlyphCache* glyphs() const { return m_glyphs; }
    TextLayout& layout() { return m_layout; }

    // Starts a frame: the whole output in the bar colour, then the game area in the background colour; later
    // drawing is confined to the game area.
    void BeginFrame(const GameViewport& viewport, Color bars, Color background);
    // Same, drawing into a target texture of width × height pixels (the whole texture is the game area).
    void BeginTargetFrame(SDL_Texture* target, int width, int height, Color background);
    const GameViewport& viewport() const { return m_viewport; }
    // Cuts later drawing to a screen rectangle; nullptr: the whole game area.
    void SetClip(const Rect* screenRect);

    // A cached layer: a target texture the size of the game area. Between BeginLayer and EndLayer drawing goes
    // into it (cleared to transparent first, colours premultiplied by alpha) and marks what it touches in
    // coverage; EndLayer goes back to the frame. DrawLayer lays the covered pieces over the frame, blended as
    // premultiplied colour, which gives the same picture as drawing the layer's contents there directly.
    // CanDrawLayers() is false on renderers without that blend (SDL's software renderer).
    bool CanDrawLayers();
    // Colour already multiplied by alpha: one, one minus source alpha.
    static SDL_BlendMode PremultipliedBlend();
    void BeginLayer(SDL_Texture* layer, LayerCoverage& coverage);
    void EndLayer();
    void DrawLayer(SDL_Texture* layer, LayerCoverage& coverage);

    // Drawing into a texture of pictures kept between frames (width × height pixels, engine coordinates with
    // the origin at its lower-left corner, like the screen), without clearing it; EndAtlas goes back to the
    // frame. ClearArea makes a rectangle of it (SDL pixels) transparent.
    void BeginAtlas(SDL_Texture* atlas, int width, int height);
    void ClearArea(const SDL_Rect& area);
    // Sets a rectangle (engine pixels) to a colour, not blended.
    void FillArea(const Rect& area, Color c);
    // Copies a rectangle (engine pixels, whole) of a texture the size of the game area to the same place, not
    // blended.
    void CopyOpaque(SDL_Texture* texture, const Rect& area);
    void EndAtlas();
    // Where the glyphs of a laid-out text land (engine pixels, unrotated, as DrawLayout puts them).
    Rect LayoutBounds(const TextLayoutResult& layout) const;
    // Whether a laid-out text has colour glyphs (emoji), which keep their own colours.
    bool HasColorGlyphs(const TextLayoutResult& layout) const;
    // Draws a text's coverage: white, with the alpha of the glyphs laid over each other, whatever the colours of
    // its runs. A picture made so and drawn tinted with a colour is that text in that colour.
    void DrawLayoutCoverage(const TextLayoutResult& layout);

    void FillRect(const Rect& r, Color c);
    // Corners: lower-left, upper-left, upper-right, lower-right.
    void FillQuad(const Vector2 corners[4], Color c);
    void FillRoundedRect(const Rect& r, float radius, Color c);
    // A disc shaded from centreColor in the middle to edgeColor at the rim.
    void FillDisc(Vector2 centre, float radius, Color centreColor, Color edgeColor);
    void DrawLine(Vector2 a, Vector2 b, float width, Color c);
    // A strip through n points with a width (pixels) and a colour at each point; trails.
    void DrawRibbon(const Vector2* points, const float* widths, const Color* colors, size_t n);
    // uv as fractions of the texture with (0, 0) at its lower-left corner.
    void DrawTexture(SDL_Texture* texture, const Vector2 corners[4], const Rect& uv, Color tint);
    // A SpriteFactory sprite; one without a texture is a plain quad in the tint colour. An upright sprite drawn
    // at under half its picture's size comes from a copy shrunk to that size (SdlTextures::ShrunkForSprite),
    // placed on whole pixels.
    void DrawSprite(const Sprite& sprite, const Vector2 corners[4], const Rect& uv, Color tint);
    // Off: sprites are always sampled from their full picture (to compare).
    void SetShrinkSprites(bool on) { m_shrinkSprites = on; }

    // Lays out and draws runs in the box. Returns the layout (valid until the next text call).
    const TextLayoutResult& DrawText(const std::vector<TextRun>& runs, const TextBoxDef& box, float alpha = 1.f);
    // Draws a finished layout, turned by rotation degrees (counter-clockwise) around pivot.
    void DrawLayout(const TextLayoutResult& layout, float alpha, Vector2 pivot = {}, float rotation = 0.f);

    // Draw calls and triangles issued since BeginFrame.
    int drawCalls() const { return m_drawCalls; }
    int triangles() const { return m_triangles; }
    // Hands what was drawn so far to the GL driver every this many triangles and lets it start, so that a
    // driver rasterising on the CPU (llvmpipe) works on the first part of the frame while the rest is still
    // being submitted. 0: only at the present. No effect on renderers that are not GL.
    void SetSubmitEvery(int triangles) { m_submitEvery = triangles; }
    static constexpr int kSubmitEvery = 1500;

private:
    SDL_FPoint ToSdl(Vector2 p) const;
    void Geometry(SDL_Texture* texture);
    // Later drawing goes into target (nullptr: the window), uncut, with no viewport.
    void DrawInto(SDL_Texture* target);
    // Sets an area (SDL pixels) to a colour, not blended.
    void Overwrite(const SDL_FRect& area, SDL_Color c);
    // Copies rectangles (SDL pixels) of a width × height texture to the same places of the output, 1:1.
    void CopyPieces(SDL_Texture* texture, int width, int height, const SDL_Rect* pieces, size_t n);
    // Marks a box drawn into the current layer (SDL pixels), cut to the clip rectangle.
    void MarkDrawn(float left, float top, float right, float bottom);
    void Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    // A convex polygon (counter-clockwise in screen space, y up) with a one-pixel feathered rim.
    void FillConvex(const Vector2* points, size_t n, Color c, const Color* centre = nullptr);

    SdlTextures& m_textures;
    GlyphCache* m_glyphs;
    GameViewport m_viewport;
    TextLayout m_layout;
    TextLayoutResult m_layoutResult;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Vector2> m_points;
    std::vector<std::vector<SDL_Vertex>> m_pageVertices;
    std::vector<std::vector<int>> m_pageIndices;
    int m_drawCalls = 0;
    int m_triangles = 0;
    // Where the frame goes (nullptr: the window, with the game area at m_frameArea) while a layer is drawn.
    SDL_Texture* m_frameTarget = nullptr;
    GameViewport m_frameViewport;
    SDL_Rect m_frameArea{};
    bool m_frameIsWindow = false;
    LayerCoverage* m_coverage = nullptr;
    bool m_clipped = false;
    SDL_Rect m_clip{};
    int m_layerBlend = -1;         // the premultiplied blend mode once made; 0 when the renderer refuses it
    void (*m_glFlush)() = nullptr; // glFlush of a GL renderer
    int m_submitEvery = kSubmitEvery;
    bool m_shrinkSprites = true;
    int m_sinceSubmit = 0;
};

} // namespace engine
