#include "engine/render/sdl/SdlRenderer2D.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/render/sdl/SpriteFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraphicList.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine
{

namespace
{
void RotateAbout(Vector2* pts, int n, Vector2 pivot, float degrees)
{
    if (std::fabs(degrees) < 0.001f)
        return;
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    for (int i = 0; i < n; ++i)
    {
        Vector2 d = pts[i] - pivot;
        pts[i] = {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }
}

int StyleBits(FontStyle s)
{
    return (s == FontStyle::Bold || s == FontStyle::BoldAndItalic ? kTextBold : 0) |
           (s == FontStyle::Italic || s == FontStyle::BoldAndItalic ? kTextItalic : 0);
}
} // namespace

std::unique_ptr<SdlRenderer2D> SdlRenderer2D::Create(SdlWindow& window, std::string& error)
{
    auto textures = std::make_unique<SdlTextures>(window.renderer());
    auto glyphs = GlyphCache::Create(*textures, error);
    if (!glyphs)
        return nullptr;
    return std::unique_ptr<SdlRenderer2D>(new SdlRenderer2D(window, std::move(textures), std::move(glyphs)));
}

SdlRenderer2D::SdlRenderer2D(SdlWindow& window, std::unique_ptr<SdlTextures> textures,
                             std::unique_ptr<GlyphCache> glyphs)
    : m_window(window), m_textures(std::move(textures)), m_glyphs(std::move(glyphs))
{
    // The glyph atlas page made while probing the font is counted too (textures made before this line).
    for (uint64_t i = 0; i < m_textures->texturesCreated(); ++i)
        CountTextureCreated();
    m_textures->onCreate = [this] { CountTextureCreated(); };
    m_painter = std::make_unique<SdlPainter>(*m_textures, m_glyphs.get());
    GlyphCache* cache = m_glyphs.get();
    SpriteFactory::SetGlyphPainter(
        [cache](char32_t cp, PixelCanvas& out, float padding) { return cache->PaintGlyph(cp, out, padding); });
}

SdlRenderer2D::~SdlRenderer2D()
{
    // Glyph pages and sprite textures die with m_textures; the painter and the glyphs point into it.
    SpriteFactory::SetGlyphPainter(nullptr);
    m_painter.reset();
    m_glyphs.reset();
    if (m_textures)
        m_textures->onCreate = nullptr;
    m_textures.reset();
}

Sprite SdlRenderer2D::CreateTexture(const TextureDef& def)
{
    auto pixels = std::make_shared<std::vector<uint8_t>>();
    const int w = std::max(1, def.width), h = std::max(1, def.height);
    if (def.rgba)
        pixels->assign(def.rgba, def.rgba + static_cast<size_t>(w) * h * 4);
    SpriteDef sd{def.name, w, h, def.pixelsPerUnit, def.borderLeft, def.borderBottom, def.borderRight, def.borderTop};
    return SpriteFactory::Make(sd, [pixels, w, h](PixelCanvas& c) {
        if (pixels->empty())
            return;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const uint8_t* p = pixels->data() + (static_cast<size_t>(y) * w + x) * 4;
                c.Set(x, y, Color::FromRGBA(p[0], p[1], p[2], p[3]));
            }
    });
}

void SdlRenderer2D::BeginFrame()
{
    const GameViewport& v = m_window.viewport();
    if (v.width() <= 0 || v.height() <= 0)
        return;
    if (!m_target || m_targetWidth != v.width() || m_targetHeight != v.height())
    {
        m_textures->Release(m_target);
        m_target = m_textures->CreateTarget(v.width(), v.height());
        m_targetWidth = v.width();
        m_targetHeight = v.height();
    }
    m_frameOpen = true;
}

void SdlRenderer2D::DrawScene(World& world)
{
    if (!m_frameOpen)
        return;
    ++m_frames;
    Camera* cam = world.mainCamera;
    Color background = cam ? cam->backgroundColor : Color::black();
    if (m_target)
        m_painter->BeginTargetFrame(m_target, m_targetWidth, m_targetHeight, background);
    else
        m_painter->BeginFrame(m_window.viewport(), m_window.def().barColor, background);
    m_list.Build(world);
    DrawWorld(world);
    DrawUI(world);
    m_painter->SetClip(nullptr);

    // Forget the texts that were not drawn for a while (closed panels, destroyed labels).
    if (m_frames % 600 == 0)
        std::erase_if(m_textCache, [this](const auto& kv) { return kv.second.lastFrame + 600 < m_frames; });
}

void SdlRenderer2D::EndFrame()
{
    if (!m_frameOpen)
        return;
    m_frameOpen = false;
    if (m_target)
        m_painter->PresentTarget(m_target, m_window.viewport(), m_window.def().barColor);
    m_drewFrame = true;
}

void SdlRenderer2D::DrawWorld(World& world)
{
    Camera* cam = world.mainCamera;
    if (!cam)
        return;
    const float upp = cam->UnitsPerPixel();
    if (upp <= 0.f)
        return;
    auto toScreen = [cam](Vector3 p) { return cam->WorldToScreenPoint(p).xy(); };
    for (const WorldDrawItem& item : m_list.worldItems())
    {
        if (SpriteRenderer* s = item.sprite())
        {
            const Transform& t = s->transform();
            Vector3 scale = t.lossyScale();
            Vector2 size = s->DrawSize();
            float hw = size.x * scale.x * 0.5f, hh = size.y * scale.y * 0.5f;
            Vector3 p = t.position();
            Vector2 c[4] = {{p.x - hw, p.y - hh}, {p.x - hw, p.y + hh}, {p.x + hw, p.y + hh}, {p.x + hw, p.y - hh}};
            RotateAbout(c, 4, p.xy(), t.rotation());
            for (Vector2& q : c)
                q = toScreen(Vector3{q.x, q.y, 0.f});
            Rect uv{s->flipX ? 1.f : 0.f, s->flipY ? 1.f : 0.f, s->flipX ? -1.f : 1.f, s->flipY ? -1.f : 1.f};
            if (s->color.a > 0.f)
                m_painter->DrawSprite(s->sprite, c, uv, s->color);
        }
        else if (WorldText* wt = item.text())
        {
            const Transform& t = wt->transform();
            float px = wt->fontSize * std::fabs(t.lossyScale().y) / upp;
            if (px < 1.f || wt->color.a <= 0.f)
                continue;
            Vector2 at = toScreen(t.position());
            // One reused run: assigning the label keeps the string's buffer, so drawing labels allocates nothing.
            m_scaledRuns.resize(1);
            TextRun& run = m_scaledRuns[0];
            run.text.assign(wt->text());
            run.size = px;
            run.color = wt->color;
            run.bold = wt->bold;
            run.italic = false;
            TextBoxDef box;
            box.box = Rect{at.x, at.y, 0.f, 0.f};
            box.alignment = wt->alignment;
            box.wrap = false;
            m_painter->layout().Layout(m_scaledRuns, box, *m_glyphs, m_textLayout);
            const float widest = wt->maxWidthPerSize * px;
            if (widest > 0.f && m_textLayout.width > widest)
            {
                run.size = px * widest / m_textLayout.width;
                m_painter->layout().Layout(m_scaledRuns, box, *m_glyphs, m_textLayout);
            }
            m_painter->DrawLayout(m_textLayout, 1.f, at, t.rotation());
        }
        else if (TrailRenderer* tr = item.trail())
        {
            const double now = world.time();
            m_trailPoints.clear();
            m_trailWidths.clear();
            m_trailColors.clear();
            for (size_t i = 0; i < tr->pointCount(); ++i)
            {
                float age = std::clamp(tr->AgeFraction(i, now), 0.f, 1.f);
                m_trailPoints.push_back(toScreen(tr->point(i).position));
                m_trailWidths.push_back(tr->WidthAt(age) / upp);
                m_trailColors.push_back(tr->ColorAt(age));
            }
            // The ribbon reaches the object itself, not just its last sample.
            m_trailPoints.push_back(toScreen(tr->transform().position()));
            m_trailWidths.push_back(tr->WidthAt(0.f) / upp);
            m_trailColors.push_back(tr->ColorAt(0.f));
            // Balls fly straight between bounces: drop the points that lie on the line from the last kept point
            // to the next one (within a quarter pixel), keeping the ends; colour and width vary linearly
            // along a straight stretch, so the ribbon looks the same with far fewer triangles.
            if (m_trailPoints.size() > 2)
            {
                size_t kept = 1;
                for (size_t i = 1; i + 1 < m_trailPoints.size(); ++i)
                {
                    const Vector2 a = m_trailPoints[kept - 1], b = m_trailPoints[i], c = m_trailPoints[i + 1];
                    const Vector2 ac = c - a;
                    const float len = ac.magnitude();
                    const float off = len > 0.f ? std::fabs((b.x - a.x) * ac.y - (b.y - a.y) * ac.x) / len : 0.f;
                    if (off > 0.25f)
                    {
                        m_trailPoints[kept] = b;
                        m_trailWidths[kept] = m_trailWidths[i];
                        m_trailColors[kept] = m_trailColors[i];
                        ++kept;
                    }
                }
                m_trailPoints[kept] = m_trailPoints.back();
                m_trailWidths[kept] = m_trailWidths.back();
                m_trailColors[kept] = m_trailColors.back();
                ++kept;
                m_trailPoints.resize(kept);
                m_trailWidths.resize(kept);
                m_trailColors.resize(kept);
            }
            m_painter->DrawRibbon(m_trailPoints.data(), m_trailWidths.data(), m_trailColors.data(),
                                  m_trailPoints.size());
        }
    }
}

void SdlRenderer2D::DrawUI(World&)
{
    bool clipped = false;
    Rect clip;
    for (const UIGraphicItem& item : m_list.uiItems())
    {
        if (item.clipped != clipped || (item.clipped && !(item.clip == clip)))
        {
            clipped = item.clipped;
            clip = item.clip;
            m_painter->SetClip(clipped ? &clip : nullptr);
        }
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
            DrawImage(*image, item);
        else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
            DrawUIText(*text, item);
    }
}

void SdlRenderer2D::DrawImage(const Image& image, const UIGraphicItem& item)
{
    if (item.color.a <= 0.f)
        return; // invisible blockers catch taps but show nothing
    Rect rect{item.center.x - item.size.x * 0.5f, item.center.y - item.size.y * 0.5f, item.size.x, item.size.y};
    ImageQuad quads[9];
    int n = image.DrawQuads(rect, quads);
    for (int i = 0; i < n; ++i)
    {
        const Rect& d = quads[i].dest;
        Vector2 c[4] = {{d.x, d.y}, {d.x, d.yMax()}, {d.xMax(), d.yMax()}, {d.xMax(), d.y}};
        RotateAbout(c, 4, item.center, item.rotation);
        m_painter->DrawSprite(image.sprite, c, quads[i].uv, item.color);
    }
}

const std::vector<TextRun>& SdlRenderer2D::RunsOf(const Text& text, uint64_t frame)
{
    TextCacheEntry& e = m_textCache[&text];
    const uint64_t id = text.gameObject() ? text.gameObject()->id() : 0;
    const int style = StyleBits(text.fontStyle);
    if (e.objectId != id || e.version != text.version() || e.fontSize != text.fontSize || !(e.color == text.color) ||
        e.style != style || e.rich != text.richText || e.lastFrame == 0)
    {
        e.objectId = id;
        e.version = text.version();
        e.fontSize = text.fontSize;
        e.color = text.color;
        e.style = style;
        e.rich = text.richText;
        e.runs = text.Runs();
        e.fitWidth = -1.f;
    }
    e.lastFrame = frame;
    return e.runs;
}

void SdlRenderer2D::DrawUIText(const Text& text, const UIGraphicItem& item)
{
    if (item.color.a <= 0.f || text.text().empty())
        return;
    const std::vector<TextRun>& runs = RunsOf(text, m_frames);
    if (runs.empty())
        return;
    const float ppu = item.pixelsPerUnit > 0.f ? item.pixelsPerUnit : 1.f;
    TextBoxDef box;
    box.box = Rect{item.center.x - item.size.x * 0.5f, item.center.y - item.size.y * 0.5f, item.size.x, item.size.y};
    box.alignment = text.alignment;
    box.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    box.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    box.lineSpacing = text.lineSpacing;

    box.sizeScale = ppu;
    box.tint = item.tint;
    if (text.resizeTextForBestFit && text.fontSize > 0)
    {
        TextCacheEntry& e = m_textCache[&text];
        if (e.fitWidth != box.box.width || e.fitHeight != box.box.height || e.fitPpu != ppu)
        {
            // Largest whole font size between the limits whose text fits the box (the smallest when none does).
            int lo = std::max(1, text.resizeTextMinSize), hi = std::max(lo, text.resizeTextMaxSize), best = lo;
            while (lo <= hi)
            {
                int mid = (lo + hi) / 2;
                if (m_painter->layout().Fits(runs, static_cast<float>(mid) / text.fontSize, box, *m_glyphs))
                    best = mid, lo = mid + 1;
                else
                    hi = mid - 1;
            }
            e.fitWidth = box.box.width;
            e.fitHeight = box.box.height;
            e.fitPpu = ppu;
            e.fitScale = static_cast<float>(best) / text.fontSize;
        }
        box.sizeScale *= e.fitScale;
    }
    m_painter->layout().Layout(runs, box, *m_glyphs, m_textLayout);
    m_painter->DrawLayout(m_textLayout, 1.f, item.center, item.rotation);
}

bool SdlRenderer2D::ReadPixels(PixelBuffer& out)
{
    out = PixelBuffer{};
    if (!m_drewFrame)
        return false;
    SDL_Renderer* r = m_textures->renderer();
    SDL_Rect area;
    if (m_target)
    {
        SDL_SetRenderTarget(r, m_target);
        SDL_RenderSetViewport(r, nullptr);
        area = SDL_Rect{0, 0, m_targetWidth, m_targetHeight};
    }
    else
    {
        const GameViewport& v = m_window.viewport();
        SDL_RenderSetViewport(r, nullptr);
        area = SDL_Rect{v.x(), v.y(), v.width(), v.height()};
    }
    out.width = area.w;
    out.height = area.h;
    out.rgba.resize(static_cast<size_t>(area.w) * area.h * 4);
    bool ok = SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), area.w * 4) == 0;
    if (m_target)
        SDL_SetRenderTarget(r, nullptr);
    if (!ok)
        out = PixelBuffer{};
    return ok;
}

bool SdlRenderer2D::SavePng(const std::string& path, std::string* error)
{
    PixelBuffer px;
    if (!ReadPixels(px))
    {
        if (error)
            *error = std::string("no frame to save: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), px.width, px.height, 32, px.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok && error)
        *error = "writing " + path + ": " + SDL_GetError();
    if (s)
        SDL_FreeSurface(s);
    return ok;
}

} // namespace engine
