/*
 * Draws engine shapes, sprites and text through an SDL renderer, turning y-up screen coordinates
 * into SDL's y-down pixels. Most shapes fill shared scratch vertex and index arrays and go through
 * Geometry to Submit, which records layer coverage, counts the work and may flush it early.
 * BeginFrame or BeginTargetFrame comes first, since they store the viewport and target that later
 * calls convert with and that EndLayer returns to. Between BeginLayer and EndLayer the same
 * drawing calls land in a layer texture, which DrawLayer then composites using only the covered
 * pieces.
 */
#include "engine/render/sdl/SdlPainter.h"

#include "engine/render/sdl/GlyphCache.h"
#include "engine/render/sdl/SdlTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{

namespace
{
// The extra alpha multiplies the colour's own before clamping. Clamping first keeps values outside
// 0..1 from wrapping in the 8-bit cast; 0.5 becomes 128.
SDL_Color ToColor(Color c, float alpha = 1.f)
{
    // Rounded half up, as lround does for these non-negative values, without a call per channel.
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

// c and s are the cosine and sine of the angle, worked out once by the caller for many points. The
// turn is counter-clockwise with y up: (1, 0) about the origin by 90 degrees lands on (0, 1).
Vector2 Rotate(Vector2 p, Vector2 pivot, float c, float s)
{
    Vector2 d = p - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

// Corner count for a circle, growing with its size within limits: radius 50 gives 40, radius 5 is
// raised to 12 and radius 200 is cut to 96.
int Segments(float radius)
{
    return std::clamp(static_cast<int>(radius * 0.8f), 12, 96);
}
} // namespace

SdlPainter::SdlPainter(SdlTextures& textures, GlyphCache* glyphs) : m_textures(textures), m_glyphs(glyphs)
{
    SDL_RendererInfo info;
    // A prefix match, so "opengl", "opengles" and "opengles2" all qualify. Submit skips its early
    // flush while the pointer is null.
    if (SDL_GetRendererInfo(renderer(), &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0)
        m_glFlush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
}

SDL_Renderer* SdlPainter::renderer() const
{
    return m_textures.renderer();
}

// Only y is flipped: in a viewport 800 high, y = 100 becomes 700. The letterbox offset is not
// added here, because the SDL viewport set by BeginFrame already carries it.
SDL_FPoint SdlPainter::ToSdl(Vector2 p) const
{
    return {p.x, static_cast<float>(m_viewport.height()) - p.y};
}

void SdlPainter::BeginFrame(const GameViewport& viewport, Color bars, Color background)
{
    m_viewport = viewport;
    m_drawCalls = 0;
    m_triangles = 0;
    // Kept for EndLayer, which has to bring drawing back to this target and area. A null target
    // means the window.
    m_frameTarget = nullptr;
    m_frameIsWindow = true;
    m_frameArea = SDL_Rect{viewport.x(), viewport.y(), viewport.width(), viewport.height()};
    m_clipped = false;
    SDL_Renderer* r = renderer();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderSetViewport(r, nullptr);
    SDL_Rect area{viewport.x(), viewport.y(), viewport.width(), viewport.height()};
    const bool letterboxed = viewport.x() != 0 || viewport.y() != 0 || viewport.width() != viewport.outputWidth() ||
                             viewport.height() != viewport.outputHeight();
    SDL_Color bg = ToColor(background);
    // SDL_RenderClear ignores the viewport and covers the whole output, so it can paint the bars
    // but not just the game area. That area is filled afterwards, with the viewport narrowed to
    // it; a null rectangle fills the viewport.
    if (letterboxed)
    {
        SDL_Color b = ToColor(bars);
        SDL_SetRenderDrawColor(r, b.r, b.g, b.b, 255);
        SDL_RenderClear(r);
        SDL_RenderSetViewport(r, &area);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    else
    {
        // No bars: clearing to the background is all (a clear costs far less than filling the same area).
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(r);
        SDL_RenderSetViewport(r, &area);
    }
    ++m_drawCalls;
}

// Starts a frame in a texture instead of the window. The target stays bound on return, and
// EndLayer comes back to it after a layer or atlas.
void SdlPainter::BeginTargetFrame(SDL_Texture* target, int width, int height, Color background)
{
    // Asks for the target's own aspect ratio, so no bars are wanted; a zero height uses 1 instead
    // of dividing by zero.
    m_viewport = GameViewport::Fit(width, height, height > 0 ? static_cast<float>(width) / height : 1.f);
    m_drawCalls = 0;
    m_triangles = 0;
    m_frameTarget = target;
    m_frameIsWindow = false;
    m_frameArea = SDL_Rect{0, 0, width, height};
    m_clipped = false;
    SDL_Renderer* r = renderer();
    SDL_SetRenderTarget(r, target);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderSetViewport(r, nullptr);
    SDL_Color bg = ToColor(background);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ++m_drawCalls;
}

void SdlPainter::SetClip(const Rect* screenRect)
{
    if (!screenRect)
    {
        m_clipped = false;
        SDL_RenderSetClipRect(renderer(), nullptr);
        return;
    }
    // Edges round outwards so partly covered pixels stay visible: x from 10.4 to 20.2 clips 10 to
    // 21. The vertical edges swap roles in the flip, the engine's yMax becoming SDL's top.
    int x0 = static_cast<int>(std::floor(screenRect->x));
    int x1 = static_cast<int>(std::ceil(screenRect->xMax()));
    int top = static_cast<int>(std::floor(m_viewport.height() - screenRect->yMax()));
    int bottom = static_cast<int>(std::ceil(m_viewport.height() - screenRect->y));
    SDL_Rect clip{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    // SDL treats an empty clip rectangle as "no clipping"; a mask of zero size must hide everything.
    if (clip.w == 0 || clip.h == 0)
        clip = SDL_Rect{-2, -2, 1, 1};
    // Remembered as well as given to SDL, because MarkDrawn has to cut its bounds to the same
    // mask.
    m_clipped = true;
    m_clip = clip;
    SDL_RenderSetClipRect(renderer(), &clip);
}

SDL_BlendMode SdlPainter::PremultipliedBlend()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// m_layerBlend is negative until tested, then 0 or 1, and the answer is kept from then on. Failing
// to create the probe counts as no.
bool SdlPainter::CanDrawLayers()
{
    if (m_layerBlend < 0)
    {
        // Probe once with a throwaway target (made through m_textures, so it is counted like every texture): the
        // blend mode is a property of the renderer, not of the texture.
        SDL_Texture* probe = m_textures.CreateTarget(1, 1);
        m_layerBlend = probe && SDL_SetTextureBlendMode(probe, PremultipliedBlend()) == 0 ? 1 : 0;
        m_textures.Release(probe);
    }
    return m_layerBlend == 1;
}

// The target is switched first because the viewport and clip calls act on the current one.
// m_clipped has to follow the clip reset, or MarkDrawn would cut coverage to a mask no longer in
// force.
void SdlPainter::DrawInto(SDL_Texture* target)
{
    SDL_Renderer* r = renderer();
    SDL_SetRenderTarget(r, target);
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    m_clipped = false;
}

// Clearing to transparent black lets normal blending build up premultiplied colour. m_viewport is
// left alone, so y is still flipped about the frame's height and the layer needs that same height
// to line up.
void SdlPainter::BeginLayer(SDL_Texture* layer, LayerCoverage& coverage)
{
    SDL_Renderer* r = renderer();
    DrawInto(layer);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    coverage.Clear();
    // While this is set, Submit and FillRect report the area they draw. The coverage object has to
    // outlive the layer, up to EndLayer.
    m_coverage = &coverage;
}

// Returns to the frame's target with coverage recording off. The clip is not restored: a mask that
// was active before the layer has to be set again.
void SdlPainter::EndLayer()
{
    SDL_Renderer* r = renderer();
    m_coverage = nullptr;
    SDL_SetRenderTarget(r, m_frameTarget);
    SDL_RenderSetViewport(r, m_frameIsWindow ? &m_frameArea : nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    m_clipped = false;
}

// Redirects drawing into an atlas, with m_viewport swapped so that y flips about the atlas height.
// Existing contents are kept, unlike in BeginLayer. There is one saved viewport, so atlas passes
// cannot be nested.
void SdlPainter::BeginAtlas(SDL_Texture* atlas, int width, int height)
{
    m_frameViewport = m_viewport;
    m_viewport = GameViewport::Fit(width, height, height > 0 ? static_cast<float>(width) / height : 1.f);
    DrawInto(atlas);
}

// Replaces pixels, alpha included, instead of blending; with blending on, a fill of zero alpha
// would erase nothing. The blend mode is put back afterwards for the fills that follow.
void SdlPainter::Overwrite(const SDL_FRect& area, SDL_Color c)
{
    SDL_Renderer* r = renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &area);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// Takes SDL pixels with y down, whereas FillArea takes an engine rectangle with y up and flips it.
void SdlPainter::ClearArea(const SDL_Rect& area)
{
    Overwrite(SDL_FRect{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                        static_cast<float>(area.h)},
              SDL_Color{0, 0, 0, 0});
}

void SdlPainter::FillArea(const Rect& area, Color c)
{
    Overwrite(SDL_FRect{area.x, static_cast<float>(m_viewport.height()) - area.yMax(), area.width, area.height},
              ToColor(c));
    ++m_drawCalls;
}

// Copies part of a texture to the same place without blending, so the destination's alpha is
// replaced too. The texture has to be as large as the viewport, because that size scales the
// texture coordinates.
void SdlPainter::CopyOpaque(SDL_Texture* texture, const Rect& area)
{
    if (!texture || area.width <= 0.f || area.height <= 0.f)
        return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // Whole pixels (the layer's content bounds are), SDL's y down.
    const SDL_Rect piece{static_cast<int>(area.x), m_viewport.height() - static_cast<int>(area.yMax()),
                         static_cast<int>(area.width), static_cast<int>(area.height)};
    CopyPieces(texture, m_viewport.width(), m_viewport.height(), &piece, 1);
}

// Copies rectangles to the positions they have in the texture, all in one draw call. width and
// height are the texture's size: in one 400 wide, a piece at x = 100 starts at u = 0.25. White
// vertices leave the texels untinted.
void SdlPainter::CopyPieces(SDL_Texture* texture, int width, int height, const SDL_Rect* pieces, size_t n)
{
    if (n == 0)
        return;
    m_vertices.clear();
    m_indices.clear();
    const float iw = 1.f / static_cast<float>(width), ih = 1.f / static_cast<float>(height);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < n; ++i)
    {
        const SDL_Rect& p = pieces[i];
        const float x0 = static_cast<float>(p.x), y0 = static_cast<float>(p.y);
        const float x1 = static_cast<float>(p.x + p.w), y1 = static_cast<float>(p.y + p.h);
        const int base = static_cast<int>(m_vertices.size());
        m_vertices.push_back({{x0, y0}, white, {x0 * iw, y0 * ih}});
        m_vertices.push_back({{x0, y1}, white, {x0 * iw, y1 * ih}});
        m_vertices.push_back({{x1, y1}, white, {x1 * iw, y1 * ih}});
        m_vertices.push_back({{x1, y0}, white, {x1 * iw, y0 * ih}});
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Geometry(texture);
}

// Restores the frame's viewport as well as its target; without that, later drawing would flip y
// about the atlas height.
void SdlPainter::EndAtlas()
{
    m_viewport = m_frameViewport;
    EndLayer();
}

// The box around the glyph pictures of an unrotated layout. The rounding repeats that of
// DrawLayout and has to stay in step with it, or the box would miss pixels that are drawn.
Rect SdlPainter::LayoutBounds(const TextLayoutResult& layout) const
{
    if (!m_glyphs || layout.glyphs.empty())
        return {};
    // Starts inside out, so a layout whose glyphs all lack a page leaves r below l and returns an
    // empty rectangle.
    float l = 1e30f, b = 1e30f, r = -1e30f, t = -1e30f;
    for (const LayoutGlyph& lg : layout.glyphs)
    {
        const CachedGlyph& g = m_glyphs->Get(lg.cp, lg.size, lg.style);
        if (g.page < 0)
            continue;
        const float scale = lg.size * g.scalePerPx;
        const float left = std::round(lg.x + g.offsetX * scale);
        const float top = std::round(lg.baseline + g.ascent * scale) - g.offsetY * scale;
        l = std::min(l, left);
        r = std::max(r, left + g.width * scale);
        t = std::max(t, top);
        b = std::min(b, top - g.height * scale);
    }
    return r > l ? Rect{l, b, r - l, t - b} : Rect{};
}

// Tells whether a glyph carries its own colours, which DrawLayout does not tint with the text
// colour. Stops at the first one found.
bool SdlPainter::HasColorGlyphs(const TextLayoutResult& layout) const
{
    if (!m_glyphs)
        return false;
    for (const LayoutGlyph& lg : layout.glyphs)
        if (m_glyphs->Get(lg.cp, lg.size, lg.style).color)
            return true;
    return false;
}

// Draws the text as plain white with its shape in the alpha channel. Where two half-covered edges
// overlap, alpha becomes 0.5 + 0.5 * 0.5 = 0.75, while the colour stays white instead of being
// darkened by the blend.
void SdlPainter::DrawLayoutCoverage(const TextLayoutResult& layout)
{
    if (!m_glyphs)
        return;
    // White goes in as it is; the alpha accumulates as blending would (a + b (1 - a)).
    const SDL_BlendMode coverage =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // A copy, since the caller's layout is const and the colours are about to change. It reuses
    // the member that DrawText returns by reference, so a result still held from there changes
    // too.
    m_layoutResult = layout;
    for (LayoutGlyph& g : m_layoutResult.glyphs)
        g.color = Color::white();
    for (int p = 0; p < m_glyphs->pageCount(); ++p)
        SDL_SetTextureBlendMode(m_glyphs->page(p), coverage);
    DrawLayout(m_layoutResult, 1.f);
    // The blend mode belongs to the page texture, so ordinary text drawn later would otherwise
    // keep using the coverage mode.
    for (int p = 0; p < m_glyphs->pageCount(); ++p)
        SDL_SetTextureBlendMode(m_glyphs->page(p), SDL_BLENDMODE_BLEND);
}

// Composites the recorded pieces only, so untouched parts of the layer are not drawn. Nothing
// appears when the renderer lacks the blend mode, so a caller needs another path when
// CanDrawLayers is false.
void SdlPainter::DrawLayer(SDL_Texture* layer, LayerCoverage& coverage)
{
    if (!layer || coverage.empty() || !CanDrawLayers())
        return;
    // Copied pixel for pixel: the layer is a nearest-filtered target (SdlTextures::CreateTarget).
    SDL_SetTextureBlendMode(layer, PremultipliedBlend());
    const std::vector<SDL_Rect>& pieces = coverage.Pieces();
    CopyPieces(layer, coverage.width(), coverage.height(), pieces.data(), pieces.size());
}

// Sends the shared scratch arrays as they stand. They are not emptied here; the shape builders
// clear them before filling.
void SdlPainter::Geometry(SDL_Texture* texture)
{
    Submit(texture, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
           static_cast<int>(m_indices.size()));
}

// Takes SDL pixels, y down. A shape from 0 to 100 under a clip from 40 to 60 marks only 40 to 60.
// m_coverage is used unchecked, so callers test it first.
void SdlPainter::MarkDrawn(float left, float top, float right, float bottom)
{
    if (m_clipped)
    {
        left = std::max(left, static_cast<float>(m_clip.x));
        top = std::max(top, static_cast<float>(m_clip.y));
        right = std::min(right, static_cast<float>(m_clip.x + m_clip.w));
        bottom = std::min(bottom, static_cast<float>(m_clip.y + m_clip.h));
    }
    m_coverage->Mark(left, top, right, bottom);
}

void SdlPainter::Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount)
{
    if (indexCount <= 0 || vertexCount <= 0)
        return;
    if (m_coverage)
    {
        // One box around the whole batch: two distant glyphs on the same page also mark the space
        // between them.
        float l = vertices[0].position.x, t = vertices[0].position.y, r = l, b = t;
        for (int i = 1; i < vertexCount; ++i)
        {
            l = std::min(l, vertices[i].position.x);
            r = std::max(r, vertices[i].position.x);
            t = std::min(t, vertices[i].position.y);
            b = std::max(b, vertices[i].position.y);
        }
        MarkDrawn(l, t, r, b);
    }
    SDL_RenderGeometry(renderer(), texture, vertices, vertexCount, indices, indexCount);
    ++m_drawCalls;
    m_sinceSubmit += indexCount / 3;
    m_triangles += indexCount / 3;
    // Counts triangles, not calls: with a limit of 1000, batches of 600 flush on every second one
    // and the count restarts at 0. A limit of zero or less turns this off.
    if (m_glFlush && m_submitEvery > 0 && m_sinceSubmit >= m_submitEvery)
    {
        // SDL queues drawing until the present: run the queue now and tell the driver to start on it.
        SDL_RenderFlush(renderer());
        m_glFlush();
        m_sinceSubmit = 0;
    }
}

// Goes straight to SDL with hard edges, bypassing Submit, so it has to mark coverage itself. It
// counts as a draw call but adds no triangles.
void SdlPainter::FillRect(const Rect& r, Color c)
{
    if (r.width <= 0.f || r.height <= 0.f || c.a <= 0.f)
        return;
    SDL_Color k = ToColor(c);
    SDL_SetRenderDrawColor(renderer(), k.r, k.g, k.b, k.a);
    SDL_FRect f{r.x, static_cast<float>(m_viewport.height()) - r.yMax(), r.width, r.height};
    if (m_coverage)
        MarkDrawn(f.x, f.y, f.x + f.w, f.y + f.h);
    SDL_RenderFillRectF(renderer(), &f);
    ++m_drawCalls;
}

// Fills a convex outline, in either winding, with soft edges. Each corner gets a solid vertex
// inside and a transparent one outside, so the colour fades over about a pixel across the edge. A
// fan from the average point fills the middle, which is why the shape has to be convex; a non-null
// centre colour turns the fill into a gradient.
void SdlPainter::FillConvex(const Vector2* pts, size_t n, Color c, const Color* centre)
{
    if (n < 3 || c.a <= 0.f)
        return;
    m_vertices.clear();
    m_indices.clear();
    float area = 0.f;
    Vector2 mid{};
    for (size_t i = 0; i < n; ++i)
    {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
        mid += a;
    }
    mid = mid / static_cast<float>(n);
    // area is twice the signed area, positive for counter-clockwise corners with y up. For the
    // unit square from (0, 0) to (1, 0) and on round it is 2, so the first edge's normal is (0,
    // -1), pointing out.
    const float side = area >= 0.f ? 1.f : -1.f; // outward normal of edge (dx, dy) is side * (dy, -dx)
    // The outer vertices keep the same colour with zero alpha, so only the opacity fades and no
    // dark fringe appears.
    const SDL_Color inner = ToColor(c), outer = ToColor(c.WithAlpha(0.f));
    m_vertices.push_back({ToSdl(mid), centre ? ToColor(*centre) : inner, {0.f, 0.f}});
    for (size_t i = 0; i < n; ++i)
    {
        const Vector2 p = pts[i], prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
        Vector2 e0 = (p - prev).normalized(), e1 = (next - p).normalized();
        Vector2 n0{side * e0.y, -side * e0.x}, n1{side * e1.y, -side * e1.x};
        Vector2 miter = (n0 + n1).normalized();
        float d = Vector2::Dot(miter, n0);
        // Stretches the corner offset so that both edges move by half a pixel: a right angle has d
        // = 0.707 and len = 0.707. Very sharp corners stop at 2, the value reached at d = 0.25, so
        // spikes stay short.
        float len = d > 0.25f ? 0.5f / d : 2.f;
        m_vertices.push_back({ToSdl(p - miter * len), inner, {0.f, 0.f}});
        m_vertices.push_back({ToSdl(p + miter * len), outer, {0.f, 0.f}});
    }
    for (size_t i = 0; i < n; ++i)
    {
        // Vertex 0 is the middle; corner i has its inner vertex at 1 + 2i and its outer one right
        // after. Each edge makes one fan triangle and two for the fading strip, and the last edge
        // wraps round: with four corners, a = 7 and b = 1.
        int a = 1 + static_cast<int>(2 * i), b = 1 + static_cast<int>(2 * ((i + 1) % n));
        m_indices.insert(m_indices.end(), {0, a, b, a, a + 1, b + 1, a, b + 1, b});
    }
    Geometry(nullptr);
}

void SdlPainter::FillQuad(const Vector2 corners[4], Color c)
{
    FillConvex(corners, 4, c);
}

void SdlPainter::FillRoundedRect(const Rect& r, float radius, Color c)
{
    // At most half the shorter side, so opposite corners cannot overlap. Radii under 0.75 pixel
    // would hardly show and take the cheaper plain fill.
    radius = std::clamp(radius, 0.f, std::min(r.width, r.height) * 0.5f);
    if (radius < 0.75f)
    {
        FillRect(r, c);
        return;
    }
    m_points.clear();
    // Steps for a quarter circle: radius 50 gives 40 / 4 = 10, and small corners get at least 3.
    const int seg = std::max(3, Segments(radius) / 4);
    const Vector2 centres[4] = {{r.xMax() - radius, r.y + radius},
                                {r.xMax() - radius, r.yMax() - radius},
                                {r.x + radius, r.yMax() - radius},
                                {r.x + radius, r.y + radius}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= seg; ++i)
        {
            // Corner k sweeps from 90k - 90 to 90k degrees, starting with the lower right from -90
            // to 0. The centres are listed in that same counter-clockwise order, so joining the
            // arcs end to end gives a convex outline.
            float a = (k * 90.f - 90.f + 90.f * i / seg) * Mathf::Deg2Rad;
            m_points.push_back({centres[k].x + std::cos(a) * radius, centres[k].y + std::sin(a) * radius});
        }
    FillConvex(m_points.data(), m_points.size(), c);
}

// A polygon whose middle vertex takes centreColor, so the renderer blends linearly from there to
// edgeColor near the rim. Radius 40 gives 32 corners.
void SdlPainter::FillDisc(Vector2 centre, float radius, Color centreColor, Color edgeColor)
{
    if (radius <= 0.f)
        return;
    m_points.clear();
    const int seg = Segments(radius);
    for (int i = 0; i < seg; ++i)
    {
        float a = 2.f * Mathf::PI * i / seg;
        m_points.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    FillConvex(m_points.data(), m_points.size(), edgeColor, &centreColor);
}

void SdlPainter::DrawLine(Vector2 a, Vector2 b, float width, Color c)
{
    Vector2 d = (b - a).normalized();
    // Coincident ends give no direction to build a width from, so nothing is drawn.
    if (d.sqrMagnitude() == 0.f)
        return;
    Vector2 n = Vector2{-d.y, d.x} * (width * 0.5f);
    const Vector2 quad[4] = {a - n, a + n, b + n, b - n};
    FillConvex(quad, 4, c);
}

// A strip through the points with a width and colour at each one, so both other arrays need n
// entries as well. Colours blend along the strip, and its edges have no fading border.
void SdlPainter::DrawRibbon(const Vector2* points, const float* widths, const Color* colors, size_t n)
{
    if (n < 2)
        return;
    m_vertices.clear();
    m_indices.clear();
    // Where the ribbon is under a pixel wide (a trail's fading tail) its two edges are one point: the sliver
    // between them would cover almost no pixel, yet cost the rasteriser as much as a full triangle along it.
    constexpr float kOnePoint = 1.f;
    int prevFirst = -1;
    bool prevSingle = false;
    for (size_t i = 0; i < n; ++i)
    {
        Vector2 dir = i + 1 < n ? points[i + 1] - points[i] : points[i] - points[i - 1];
        // Inner points use the line between their neighbours, so two adjoining segments share one
        // cross-section and leave no gap. For (0, 0), (10, 0), (10, 10) the middle direction is
        // the diagonal.
        if (i > 0 && i + 1 < n)
            dir = points[i + 1] - points[i - 1];
        dir = dir.normalized();
        const SDL_Color k = ToColor(colors[i]);
        const int first = static_cast<int>(m_vertices.size());
        const bool single = widths[i] < kOnePoint;
        if (single)
            m_vertices.push_back({ToSdl(points[i]), k, {0.f, 0.f}});
        else
        {
            const Vector2 nrm = Vector2{-dir.y, dir.x} * (widths[i] * 0.5f);
            m_vertices.push_back({ToSdl(points[i] + nrm), k, {0.f, 0.f}});
            m_vertices.push_back({ToSdl(points[i] - nrm), k, {0.f, 0.f}});
        }
        if (i > 0)
        {
            // Two wide ends make two triangles, a wide and a narrow end make one that tapers to
            // the point, and two narrow ends make none.
            const int a = prevFirst, c = first;
            if (!prevSingle && !single)
                m_indices.insert(m_indices.end(), {a, a + 1, c, a + 1, c + 1, c});
            else if (prevSingle && !single)
                m_indices.insert(m_indices.end(), {a, c + 1, c});
            else if (!prevSingle && single)
                m_indices.insert(m_indices.end(), {a, a + 1, c});
        }
        prevFirst = first;
        prevSingle = single;
    }
    Geometry(nullptr);
}

// Corners run lower left, upper left, upper right, lower right with y up. The quad may be rotated,
// since positions are interpolated between its edges.
void SdlPainter::DrawTexture(SDL_Texture* texture, const Vector2 corners[4], const Rect& uv, Color tint)
{
    if (!texture || tint.a <= 0.f)
        return;
    m_vertices.clear();
    m_indices.clear();
    const SDL_Color k = ToColor(tint);
    // uv has y up while SDL's v runs down: the full rectangle gives v0 = 1 at the lower edge and
    // v1 = 0 at the upper.
    const float u0 = uv.x, u1 = uv.xMax(), v0 = 1.f - uv.y, v1 = 1.f - uv.yMax();
    // SDL 2.26's software renderer crashes on textured triangles much over 1024 pixels across (a fixed-point
    // overflow in its rasteriser), so large pictures (the field's floor) are drawn as a grid of smaller pieces.
    constexpr float kMaxPiece = 384.f;
    const float across = std::max((corners[3] - corners[0]).magnitude(), (corners[2] - corners[1]).magnitude());
    const float up = std::max((corners[1] - corners[0]).magnitude(), (corners[2] - corners[3]).magnitude());
    // A side of 1000 pixels needs 3 pieces of about 333. The cap of 16 holds pieces to 384 for
    // sides up to 6144.
    const int nx = std::clamp(static_cast<int>(std::ceil(across / kMaxPiece)), 1, 16);
    const int ny = std::clamp(static_cast<int>(std::ceil(up / kMaxPiece)), 1, 16);
    for (int j = 0; j <= ny; ++j)
    {
        const float t = static_cast<float>(j) / ny;
        const Vector2 left = corners[0] + (corners[1] - corners[0]) * t;
        const Vector2 right = corners[3] + (corners[2] - corners[3]) * t;
        for (int i = 0; i <= nx; ++i)
        {
            const float s = static_cast<float>(i) / nx;
            m_vertices.push_back({ToSdl(left + (right - left) * s), k, {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}});
        }
    }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
        {
            // A row holds nx + 1 vertices, so c sits directly above a. Neighbouring pieces share
            // vertices, which leaves no seams.
            const int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
            m_indices.insert(m_indices.end(), {a, c, d, a, d, b});
        }
    // An opaque picture needs no blending unless the tint is see-through. Both cases are set
    // because the mode stays on the texture from its previous draw.
    if (m_textures.IsOpaque(texture))
        SDL_SetTextureBlendMode(texture, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Geometry(texture);
}

void SdlPainter::DrawSprite(const Sprite& sprite, const Vector2 corners[4], const Rect& uv, Color tint)
{
    SDL_Texture* t = m_textures.ForSprite(sprite);
    if (!t)
    {
        // Without a texture the sprite still shows, as a plain quad in its tint.
        FillQuad(corners, tint);
        return;
    }
    // Upright, whole picture, drawn at under half its size: from a copy shrunk to that size, on whole pixels.
    const float w = corners[3].x - corners[0].x, h = corners[1].y - corners[0].y;
    int tw = 0, th = 0;
    // Both sides have to be at most half the texture's: a 512-pixel picture qualifies at 200 wide
    // (400 fits in 512) but not at 300. The corner comparisons are exact, so the slightest turn or
    // skew takes the normal path.
    if (m_shrinkSprites && uv == Rect{0.f, 0.f, 1.f, 1.f} && corners[1].x == corners[0].x &&
        corners[2].x == corners[3].x && corners[3].y == corners[0].y && corners[2].y == corners[1].y && w >= 1.f &&
        h >= 1.f && SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) == 0 && 2.f * w <= static_cast<float>(tw) &&
        2.f * h <= static_cast<float>(th))
    {
        const int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
        // If no shrunken copy is available, control falls through to the full-size texture.
        if (SDL_Texture* small = m_textures.ShrunkForSprite(sprite, pw, ph))
        {
            const Vector2 mid = (corners[0] + corners[2]) * 0.5f;
            // Keeps the sprite's centre as nearly as whole pixels allow: a middle of 100.3 and
            // width of 33 give 83.8, rounded to 84, and a right edge at 117.
            const float x0 = std::round(mid.x - pw * 0.5f), y0 = std::round(mid.y - ph * 0.5f);
            const float x1 = x0 + static_cast<float>(pw), y1 = y0 + static_cast<float>(ph);
            const Vector2 snapped[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            DrawTexture(small, snapped, uv, tint);
            return;
        }
    }
    DrawTexture(t, corners, uv, tint);
}

// Lays out and draws in one step. The returned reference is to a member that the next DrawText or
// DrawLayoutCoverage overwrites; without a glyph cache it is an empty layout.
const TextLayoutResult& SdlPainter::DrawText(const std::vector<TextRun>& runs, const TextBoxDef& box, float alpha)
{
    m_layoutResult.Clear();
    if (!m_glyphs)
        return m_layoutResult;
    m_layout.Layout(runs, box, *m_glyphs, m_layoutResult);
    DrawLayout(m_layoutResult, alpha);
    return m_layoutResult;
}

// Sorts the glyph quads by atlas page, so a text costs one Submit per page used instead of one per
// glyph. rotation is in degrees about pivot.
void SdlPainter::DrawLayout(const TextLayoutResult& layout, float alpha, Vector2 pivot, float rotation)
{
    if (!m_glyphs || layout.glyphs.empty() || alpha <= 0.f)
        return;
    const bool turned = std::fabs(rotation) > 0.01f;
    const float cs = std::cos(rotation * Mathf::Deg2Rad), sn = std::sin(rotation * Mathf::Deg2Rad);
    const float inv = 1.f / static_cast<float>(GlyphCache::kPageSize);
    // Emptied but not freed, so later texts reuse the memory.
    for (auto& v : m_pageVertices)
        v.clear();
    for (auto& v : m_pageIndices)
        v.clear();
    for (const LayoutGlyph& lg : layout.glyphs)
    {
        const CachedGlyph& g = m_glyphs->Get(lg.cp, lg.size, lg.style);
        if (g.page < 0)
            continue;
        // Grown to the page index just met; Get may return a page this painter has not drawn from
        // before.
        if (static_cast<size_t>(g.page) >= m_pageVertices.size())
        {
            m_pageVertices.resize(static_cast<size_t>(g.page) + 1);
            m_pageIndices.resize(static_cast<size_t>(g.page) + 1);
        }
        const float scale = lg.size * g.scalePerPx;
        float lineTop = lg.baseline + g.ascent * scale;
        float left = lg.x + g.offsetX * scale;
        if (!turned)
        {
            // Whole pixels keep small text sharp; glyphs drawn at their bucket size then copy 1:1.
            lineTop = std::round(lineTop);
            left = std::round(left);
        }
        const float top = lineTop - g.offsetY * scale;
        const float w = g.width * scale, h = g.height * scale;
        Vector2 c[4] = {{left, top - h}, {left, top}, {left + w, top}, {left + w, top - h}};
        if (turned)
            for (Vector2& p : c)
                p = Rotate(p, pivot, cs, sn);
        // A white tint leaves a colour glyph's own colours intact and only fades it: text alpha
        // 0.5 with a call alpha of 0.5 gives 0.25.
        const SDL_Color k = g.color ? ToColor(Color::white(), lg.color.a * alpha) : ToColor(lg.color, alpha);
        const float u0 = g.atlasX * inv, u1 = (g.atlasX + g.width) * inv;
        const float v0 = g.atlasY * inv, v1 = (g.atlasY + g.height) * inv;
        auto& verts = m_pageVertices[static_cast<size_t>(g.page)];
        auto& idx = m_pageIndices[static_cast<size_t>(g.page)];
        const int base = static_cast<int>(verts.size());
        // v grows downwards in the atlas, so the lower corners take v1 and the upper ones v0.
        verts.push_back({ToSdl(c[0]), k, {u0, v1}});
        verts.push_back({ToSdl(c[1]), k, {u0, v0}});
        verts.push_back({ToSdl(c[2]), k, {u1, v0}});
        verts.push_back({ToSdl(c[3]), k, {u1, v1}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Pages go out in index order, not text order, so where glyphs from different pages overlap
    // the higher page lies on top.
    for (size_t p = 0; p < m_pageVertices.size(); ++p)
    {
        if (m_pageIndices[p].empty())
            continue;
        Submit(m_glyphs->page(static_cast<int>(p)), m_pageVertices[p].data(),
               static_cast<int>(m_pageVertices[p].size()), m_pageIndices[p].data(),
               static_cast<int>(m_pageIndices[p].size()));
    }
}

} // namespace engine
