#include "engine/render/sdl/SdlRenderer2D.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraphicList.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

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

// Lower-left, upper-left, upper-right, lower-right, as the painter takes them.
void CornersOf(const Rect& r, Vector2 c[4])
{
    c[0] = {r.x, r.y};
    c[1] = {r.x, r.yMax()};
    c[2] = {r.xMax(), r.yMax()};
    c[3] = {r.xMax(), r.y};
}

// A graphic drawn with the grey material: its colours become their luminance, alpha kept.
bool DrawsGrey(const Graphic& g)
{
    return g.material && g.material->grey();
}

Color Greyed(Color c)
{
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

int StyleBits(FontStyle s)
{
    return (s == FontStyle::Bold || s == FontStyle::BoldAndItalic ? kTextBold : 0) |
           (s == FontStyle::Italic || s == FontStyle::BoldAndItalic ? kTextItalic : 0);
}

// FNV-1a over the bytes of each value.
struct Fingerprint
{
    uint64_t h = 1469598103934665603ull;
    template <typename T> void Add(const T& v)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char c : bytes)
            h = (h ^ c) * 1099511628211ull;
    }
    void Add(const Rect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
    void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(const Vector2& v) { Add(v.x), Add(v.y); }
};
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
    CameraCapture::Install(this);
}

SdlRenderer2D::~SdlRenderer2D()
{
    CameraCapture::Uninstall(this);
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
    // Nothing is drawn while nobody can see it (minimised or hidden): the last frame stays the one drawn.
    if (v.width() <= 0 || v.height() <= 0 || !m_window.drawing())
        return;
    if (m_coverage.width() != v.width() || m_coverage.height() != v.height())
    {
        // A new size (or the first frame): the layer is made again at the game area's size.
        m_textures->Release(m_layer);
        m_layer = nullptr;
        m_layerValid = false;
        m_textures->Release(m_worldLayerTexture);
        m_worldLayerTexture = nullptr;
        m_textures->ForgetShrunk();
        // 16-pixel cells: the thin frame around the field marks bands half as wide as with 32 (measured: about
        // 1 ms less rasterising per late-game frame), while 8 makes so many pieces that it costs more again.
        m_coverage = LayerCoverage(v.width(), v.height(), kLayerCell);
    }
    m_frameOpen = true;
}

void SdlRenderer2D::DrawScene(World& world)
{
    if (!m_frameOpen)
        return;
    Camera* cam = world.mainCamera;
    m_painter->BeginFrame(m_window.viewport(), m_window.def().barColor, cam ? cam->backgroundColor : Color::black());
    DrawFrame(world);
    m_lastWorld = &world;
}

void SdlRenderer2D::DrawFrame(World& world)
{
    ++m_frames;
    m_list.Build(world);
    DrawWorld(world);
    DrawUI(world);
    m_painter->SetClip(nullptr);
    UpdateLabelAtlas();

    // Forget the texts that were not drawn for a while (closed panels, destroyed labels).
    if (TimeToForget())
        std::erase_if(m_textCache, [this](const auto& kv) { return Forgotten(kv.second.lastFrame); });
}

void SdlRenderer2D::EndFrame()
{
    if (!m_frameOpen)
        return;
    m_frameOpen = false;
    m_drewFrame = true;
}

namespace
{
// A world label's font size in screen pixels, before any shrinking to its maxWidthPerSize.
float LabelPixels(const WorldText& wt, float upp)
{
    return wt.fontSize * std::fabs(wt.transform().lossyScale().y) / upp;
}

bool StartsCodePoint(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
}

size_t CodePointCount(const std::string& text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), StartsCodePoint));
}

// text in `lines` lines of about equal length, the longer ones first ("12345\n6789"), into out (its buffer
// reused: a label laid out every frame allocates nothing).
void SplitIntoLines(const std::string& text, int lines, std::string& out)
{
    const size_t n = CodePointCount(text), parts = static_cast<size_t>(lines);
    out.clear();
    size_t seen = 0, line = 1;
    for (char c : text)
    {
        if (StartsCodePoint(c))
        {
            if (line < parts && seen == (line * n + parts - 1) / parts)
            {
                out.push_back('\n');
                ++line;
            }
            ++seen;
        }
        out.push_back(c);
    }
}
} // namespace

SdlRenderer2D::LabelKey SdlRenderer2D::KeyOf(const WorldText& wt, float upp)
{
    return LabelKey{wt.gameObject() ? wt.gameObject()->id() : 0,
                    wt.version(),
                    LabelPixels(wt, upp),
                    wt.maxWidthPerSize,
                    wt.maxLines,
                    wt.maxHeightPerSize,
                    wt.bold,
                    wt.alignment};
}

bool SdlRenderer2D::LayoutWorldText(const WorldText& wt, float upp, float& px, Vector2 anchor)
{
    px = LabelPixels(wt, upp);
    if (px < 1.f || wt.color.a <= 0.f)
        return false;
    // One reused run: assigning the label keeps the string's buffer, so laying out labels allocates nothing.
    m_scaledRuns.resize(1);
    TextRun& run = m_scaledRuns[0];
    run.text.assign(wt.text());
    run.size = px;
    run.color = wt.color;
    run.bold = wt.bold;
    run.italic = false;
    TextBoxDef box;
    box.box = Rect{anchor.x, anchor.y, 0.f, 0.f};
    box.alignment = wt.alignment;
    box.wrap = false;
    m_painter->layout().Layout(m_scaledRuns, box, *m_glyphs, m_textLayout);
    const float widest = wt.maxWidthPerSize * px;
    if (widest > 0.f && m_textLayout.width > widest)
    {
        const float oneLine = px * widest / m_textLayout.width;
        // Shrunk to one line a long number gets hard to read: in lines of about equal length it may stay larger.
        float best = oneLine;
        int bestLines = 1;
        const size_t length = CodePointCount(wt.text());
        for (int lines = 2; lines <= wt.maxLines && static_cast<size_t>(lines) <= length; ++lines)
        {
            SplitIntoLines(wt.text(), lines, run.text);
            run.size = px;
            m_painter->layout().Layout(m_scaledRuns, box, *m_glyphs, m_textLayout);
            float size = px * std::min(1.f, widest / m_textLayout.width);
            if (wt.maxHeightPerSize > 0.f && m_textLayout.height > 0.f)
                size = std::min(size, px * wt.maxHeightPerSize * px / m_textLayout.height);
            if (size > best)
                best = size, bestLines = lines;
        }
        if (bestLines == 1)
            run.text.assign(wt.text());
        else
            SplitIntoLines(wt.text(), bestLines, run.text);
        run.size = best;
        m_painter->layout().Layout(m_scaledRuns, box, *m_glyphs, m_textLayout);
        // Advances do not grow quite in proportion to the size (whole-pixel glyphs): one more step keeps the lines
        // within the width.
        if (bestLines > 1 && m_textLayout.width > widest)
        {
            run.size *= widest / m_textLayout.width;
            m_painter->layout().Layout(m_scaledRuns, box, *m_glyphs, m_textLayout);
        }
    }
    px = run.size;
    return true;
}

namespace
{
constexpr int kLabelAtlasSize = 1024;
constexpr int kLabelPadding = 2; // transparent pixels around each label, so filtering never reaches a neighbour
} // namespace

bool SdlRenderer2D::PrepareLabels(float upp, size_t first)
{
    if (!m_labelTexture)
    {
        m_labelTexture = m_textures->CreateTarget(kLabelAtlasSize, kLabelAtlasSize, true);
        if (!m_labelTexture)
        {
            m_labelsEnabled = false;
            return false;
        }
        // Labels are kept as white coverage and drawn tinted with their colour, blended as everything else is
        // (a change of blend mode between bricks and their labels would cost the driver more than it saves).
        SDL_SetTextureBlendMode(m_labelTexture, SDL_BLENDMODE_BLEND);
        m_painter->BeginAtlas(m_labelTexture, kLabelAtlasSize, kLabelAtlasSize);
        m_painter->ClearArea(SDL_Rect{0, 0, kLabelAtlasSize, kLabelAtlasSize});
        m_painter->EndAtlas();
    }
    // A label that changed is drawn glyph by glyph this frame and into the atlas after the frame (drawing into
    // the atlas first would make the driver finish that before it could use it).
    m_pendingLabels.clear();
    m_labelUnitsPerPixel = upp;
    const std::vector<WorldDrawItem>& items = m_list.worldItems();
    for (size_t i = first; i < items.size(); ++i)
    {
        WorldText* wt = items[i].text();
        if (!wt || wt->color.a <= 0.f)
            continue;
        LabelEntry& e = m_labels[wt];
        e.lastFrame = m_frames;
        if ((e.valid || e.noAtlas) && e.key == KeyOf(*wt, upp))
            continue;
        e.valid = false;
        m_pendingLabels.push_back(wt);
    }
    if (TimeToForget())
        std::erase_if(m_labels, [this](const auto& kv) {
            if (!Forgotten(kv.second.lastFrame) || !Forgotten(kv.second.heldFrame))
                return false;
            if (kv.second.hasSlot)
                m_labelAtlas.Free(kv.second.slot);
            return true;
        });
    return true;
}

void SdlRenderer2D::UpdateLabelAtlas()
{
    if (m_pendingLabels.empty() || !m_labelTexture)
        return;
    const float upp = m_labelUnitsPerPixel;
    bool drawing = false;
    for (WorldText* wt : m_pendingLabels)
    {
        LabelEntry& e = m_labels[wt];
        float px = 0.f;
        if (!LayoutWorldText(*wt, upp, px))
            continue;
        e.key = KeyOf(*wt, upp);
        // Emoji keep their own colours, which a tinted white picture cannot: such a label is always drawn directly.
        auto drawnDirectly = [&] {
            e.noAtlas = true;
            if (e.hasSlot)
                m_labelAtlas.Free(e.slot);
            e.hasSlot = false;
        };
        e.noAtlas = false;
        if (m_painter->HasColorGlyphs(m_textLayout))
        {
            drawnDirectly();
            continue;
        }
        // Where its glyphs land decides the place it needs.
        const Rect b = m_painter->LayoutBounds(m_textLayout);
        const Rect whole{std::floor(b.x), std::floor(b.y), std::ceil(b.xMax()) - std::floor(b.x),
                         std::ceil(b.yMax()) - std::floor(b.y)};
        const int w = static_cast<int>(whole.width) + 2 * kLabelPadding;
        const int h = static_cast<int>(whole.height) + 2 * kLabelPadding;
        if (w > kLabelAtlasSize || h > kLabelAtlasSize)
        {
            drawnDirectly(); // larger than the whole atlas
            continue;
        }
        if (!e.hasSlot || e.slot.w < w || e.slot.h < h)
        {
            if (e.hasSlot)
                m_labelAtlas.Free(e.slot);
            e.hasSlot = false;
            std::optional<SDL_Rect> slot = m_labelAtlas.Allocate(w, h);
            if (!slot)
            {
                // Full of labels no longer shown: start the atlas afresh; the labels go in again as they are
                // drawn in the next frames.
                m_labelAtlas.Clear();
                for (auto& kv : m_labels)
                    kv.second.valid = kv.second.hasSlot = false;
                break;
            }
            e.slot = *slot;
            e.hasSlot = true;
        }
        if (!drawing)
        {
            m_painter->BeginAtlas(m_labelTexture, kLabelAtlasSize, kLabelAtlasSize);
            drawing = true;
        }
        m_painter->ClearArea(e.slot);
        // Whole-pixel offsets keep the glyphs exactly where direct drawing puts them relative to the anchor.
        const float dx = static_cast<float>(e.slot.x + kLabelPadding) - whole.x;
        const float dy = static_cast<float>(kLabelAtlasSize - e.slot.y - kLabelPadding) - whole.yMax();
        for (LayoutGlyph& g : m_textLayout.glyphs)
        {
            g.x += dx;
            g.baseline += dy;
        }
        m_painter->DrawLayoutCoverage(m_textLayout);
        ++m_labelDraws;
        e.bounds = Rect{whole.x - kLabelPadding, whole.y - kLabelPadding, static_cast<float>(w), static_cast<float>(h)};
        e.valid = true;
    }
    m_pendingLabels.clear();
    if (drawing)
        m_painter->EndAtlas();
}

bool SdlRenderer2D::DrawCachedLabel(const WorldText& wt, Vector2 at)
{
    auto it = m_labels.find(&wt);
    if (it == m_labels.end() || !it->second.valid || it->second.lastFrame != m_frames)
        return false;
    const LabelEntry& e = it->second;
    const float rotation = wt.transform().rotation();
    const bool turned = std::fabs(rotation) > 0.01f;
    if (!turned)
        at = {std::round(at.x), std::round(at.y)}; // whole pixels: the label copies 1:1
    const Rect& b = e.bounds;
    Vector2 c[4];
    CornersOf(Rect{at.x + b.x, at.y + b.y, b.width, b.height}, c);
    RotateAbout(c, 4, at, rotation);
    const float inv = 1.f / static_cast<float>(kLabelAtlasSize);
    const Rect uv{static_cast<float>(e.slot.x) * inv, 1.f - static_cast<float>(e.slot.y) * inv - b.height * inv,
                  b.width * inv, b.height * inv};
    m_painter->DrawTexture(m_labelTexture, c, uv, wt.color);
    return true;
}

void SdlRenderer2D::SpriteCorners(const SpriteRenderer& s, const WorldView& view, Vector2 c[4])
{
    const Transform& t = s.transform();
    const Vector3 scale = t.lossyScale();
    const Vector2 size = s.DrawSize();
    const float hw = size.x * scale.x * 0.5f, hh = size.y * scale.y * 0.5f;
    const Vector3 p = t.position();
    c[0] = {p.x - hw, p.y - hh};
    c[1] = {p.x - hw, p.y + hh};
    c[2] = {p.x + hw, p.y + hh};
    c[3] = {p.x + hw, p.y - hh};
    RotateAbout(c, 4, p.xy(), t.rotation());
    for (int i = 0; i < 4; ++i)
        c[i] = view.ToScreen(Vector3{c[i].x, c[i].y, 0.f});
}

namespace
{
Rect BoundsOf(const Vector2* c, int n, float margin)
{
    float l = c[0].x, r = c[0].x, b = c[0].y, t = c[0].y;
    for (int i = 1; i < n; ++i)
    {
        l = std::min(l, c[i].x), r = std::max(r, c[i].x);
        b = std::min(b, c[i].y), t = std::max(t, c[i].y);
    }
    return Rect{l - margin, b - margin, r - l + 2.f * margin, t - b + 2.f * margin};
}

Rect UvOf(const SpriteRenderer& s)
{
    return Rect{s.flipX ? 1.f : 0.f, s.flipY ? 1.f : 0.f, s.flipX ? -1.f : 1.f, s.flipY ? -1.f : 1.f};
}
} // namespace

void SdlRenderer2D::DrawLabel(const WorldText& wt, const WorldView& view)
{
    const Vector2 at = view.ToScreen(wt.transform().position());
    if (view.labels && DrawCachedLabel(wt, at))
        return;
    float px = 0.f;
    if (LayoutWorldText(wt, view.upp, px, at))
        m_painter->DrawLayout(m_textLayout, 1.f, at, wt.transform().rotation());
}

void SdlRenderer2D::DrawTrail(const TrailRenderer& tr, const WorldView& view)
{
    // Positions and sample times first; age, width and colour only for the points the simplification keeps.
    m_trailPoints.clear();
    m_trailTimes.clear();
    tr.ForEachPoint([&](const TrailPoint& q) {
        m_trailPoints.push_back(view.ToScreen(q.position));
        m_trailTimes.push_back(q.time);
    });
    // The ribbon reaches the object itself, not just its last sample.
    m_trailPoints.push_back(view.ToScreen(tr.transform().position()));
    m_trailTimes.push_back(view.now);
    // Balls fly straight between bounces: drop the points that lie on the line from the last kept point to the
    // next one (within a quarter pixel), keeping the ends; colour and width vary linearly along a straight
    // stretch, so the ribbon looks the same with far fewer triangles.
    if (m_trailPoints.size() > 2)
    {
        size_t kept = 1;
        for (size_t i = 1; i + 1 < m_trailPoints.size(); ++i)
        {
            const Vector2 a = m_trailPoints[kept - 1], b = m_trailPoints[i], c = m_trailPoints[i + 1];
            // Distance from b to the line a-c above a quarter pixel: cross(ab, ac)² > (len(ac) / 4)².
            const Vector2 ac = c - a;
            const float cross = (b.x - a.x) * ac.y - (b.y - a.y) * ac.x;
            if (cross * cross > 0.0625f * (ac.x * ac.x + ac.y * ac.y))
            {
                m_trailPoints[kept] = b;
                m_trailTimes[kept] = m_trailTimes[i];
                ++kept;
            }
        }
        m_trailPoints[kept] = m_trailPoints.back();
        m_trailTimes[kept] = m_trailTimes.back();
        ++kept;
        m_trailPoints.resize(kept);
        m_trailTimes.resize(kept);
    }
    m_trailWidths.resize(m_trailPoints.size());
    m_trailColors.resize(m_trailPoints.size());
    // The object itself is always new (age 0), whatever the clock says.
    for (size_t i = 0; i < m_trailPoints.size(); ++i)
    {
        const float age = i + 1 < m_trailPoints.size() ? tr.AgeOf(m_trailTimes[i], view.now) : 0.f;
        m_trailWidths[i] = tr.WidthAt(age) / view.upp;
        m_trailColors[i] = tr.ColorAt(age);
    }
    m_painter->DrawRibbon(m_trailPoints.data(), m_trailWidths.data(), m_trailColors.data(), m_trailPoints.size());
}

void SdlRenderer2D::DrawSpriteAt(const SpriteRenderer& s, const Vector2 corners[4])
{
    if (s.color.a > 0.f)
        m_painter->DrawSprite(s.sprite, corners, UvOf(s), s.color);
}

void SdlRenderer2D::DrawWorldItem(const WorldDrawItem& item, const WorldView& view)
{
    if (SpriteRenderer* s = item.sprite())
    {
        Vector2 c[4];
        SpriteCorners(*s, view, c);
        DrawSpriteAt(*s, c);
    }
    else if (WorldText* wt = item.text())
        DrawLabel(*wt, view);
    else if (TrailRenderer* tr = item.trail())
        DrawTrail(*tr, view);
}

bool SdlRenderer2D::HoldInWorldLayer(const WorldDrawItem& item, const WorldView& view)
{
    WorldLayerItem rec;
    rec.item = item;
    Fingerprint f;
    if (SpriteRenderer* s = item.sprite())
    {
        if (s->changesEveryFrame)
        {
            m_worldLayer.Stop();
            return false;
        }
        SpriteCorners(*s, view, rec.corners);
        // Smoothed edges reach past the corners by up to a pixel.
        rec.bounds = BoundsOf(rec.corners, 4, 1.f);
        f.Add(s->sprite.textureId);
        f.Add(SpriteFactory::Revision(s->sprite.textureId));
        for (const Vector2& q : rec.corners)
            f.Add(q);
        f.Add(UvOf(*s));
        f.Add(s->color);
    }
    else if (WorldText* wt = item.text())
    {
        // A label in the layer is drawn glyph by glyph, once per change; where its glyphs land around its anchor
        // is kept until its text, size or style changes.
        const Vector2 at = view.ToScreen(wt->transform().position());
        const float rotation = wt->transform().rotation();
        const LabelKey key = KeyOf(*wt, view.upp);
        LabelEntry& e = m_labels[wt];
        e.heldFrame = m_frames;
        if (!e.hasInk || !(e.inkKey == key))
        {
            // Nothing to lay out (clear, or too small): nothing drawn, and worked out again next frame.
            float px = 0.f;
            e.hasInk = LayoutWorldText(*wt, view.upp, px);
            e.ink = e.hasInk ? m_painter->LayoutBounds(m_textLayout) : Rect{};
            e.inkKey = key;
        }
        // Glyphs land on whole pixels, so the anchor's fraction moves them by up to a pixel either way.
        const Rect b{at.x + e.ink.x - 2.f, at.y + e.ink.y - 2.f, e.ink.width + 4.f, e.ink.height + 4.f};
        Vector2 c[4];
        CornersOf(b, c);
        RotateAbout(c, 4, at, rotation);
        rec.bounds = BoundsOf(c, 4, 1.f);
        f.Add(key.objectId), f.Add(key.version), f.Add(key.size), f.Add(key.maxWidthPerSize), f.Add(key.bold);
        f.Add(key.maxLines), f.Add(key.maxHeightPerSize);
        f.Add(key.alignment);
        f.Add(at);
        f.Add(rotation);
        f.Add(wt->color);
    }
    else
    {
        m_worldLayer.Stop(); // a trail fades on every frame
        return false;
    }
    if (!m_worldLayer.Offer(item.component, f.h, rec.bounds))
        return false;
    m_layerItems.push_back(rec);
    return true;
}

size_t SdlRenderer2D::DrawWorldLayer(const WorldView& view, Color background)
{
    const GameViewport& v = m_painter->viewport();
    const int w = v.width(), h = v.height();
    if (!m_worldLayerTexture)
    {
        m_worldLayerTexture = m_textures->CreateTarget(w, h);
        if (!m_worldLayerTexture)
        {
            m_worldLayerEnabled = false;
            return 0;
        }
        m_worldLayer.Invalidate();
    }
    if (!(background == m_worldLayerBackground))
    {
        m_worldLayerBackground = background; // shows between the items
        m_worldLayer.Invalidate();
    }
    m_worldLayer.Begin();
    m_layerItems.clear();
    for (const WorldDrawItem& item : m_list.worldItems())
        if (!HoldInWorldLayer(item, view))
            break;
    const Rect area{0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
    m_worldLayer.Finish(area);
    if (!m_worldLayer.damage().empty())
    {
        m_painter->BeginAtlas(m_worldLayerTexture, w, h);
        for (const Rect& piece : m_worldLayer.damage())
        {
            m_painter->SetClip(&piece);
            m_painter->FillArea(piece, background);
            for (const WorldLayerItem& rec : m_layerItems)
            {
                if (!rec.bounds.Overlaps(piece))
                    continue;
                if (const SpriteRenderer* s = rec.item.sprite())
                    DrawSpriteAt(*s, rec.corners); // the corners worked out when it was offered
                else
                    DrawWorldItem(rec.item, view);
            }
            ++m_worldLayerPieces;
        }
        m_painter->SetClip(nullptr);
        m_painter->EndAtlas();
    }
    m_painter->CopyOpaque(m_worldLayerTexture, m_worldLayer.contentBounds());
    ++m_worldLayerFrames;
    return m_worldLayer.held();
}

void SdlRenderer2D::DrawWorld(World& world)
{
    Camera* cam = world.mainCamera;
    if (!cam)
        return;
    WorldView view;
    view.upp = cam->UnitsPerPixel();
    if (view.upp <= 0.f)
        return;
    // Camera::WorldToScreenPoint's mapping, with the camera's place read once.
    view.camera = cam->transform().position();
    view.half = {static_cast<float>(world.screenWidth) * 0.5f, static_cast<float>(world.screenHeight) * 0.5f};
    view.now = world.time();
    const std::vector<WorldDrawItem>& items = m_list.worldItems();
    size_t first = 0;
    if (m_worldLayerEnabled && m_painter->CanDrawLayers())
        first = DrawWorldLayer(view, cam->backgroundColor);
    // The labels drawn directly come from the label atlas where the renderer can blend it; the ones that changed
    // are drawn glyph by glyph this frame and into the atlas after it. (The layer's labels are in the layer.)
    view.labels = m_labelsEnabled && m_painter->CanDrawLayers() && PrepareLabels(view.upp, first);
    for (size_t i = first; i < items.size(); ++i)
        DrawWorldItem(items[i], view);
}

uint64_t SdlRenderer2D::ItemFingerprint(const UIGraphicItem& item)
{
    Fingerprint f;
    f.Add(item.graphic->gameObject() ? item.graphic->gameObject()->id() : uint64_t{0});
    f.Add(item.screenRect);
    f.Add(item.center);
    f.Add(item.size);
    f.Add(item.rotation);
    f.Add(item.pixelsPerUnit);
    f.Add(item.clipped);
    if (item.clipped)
        f.Add(item.clip);
    f.Add(item.tint);
    f.Add(item.color);
    f.Add(DrawsGrey(*item.graphic));
    if (const auto* image = dynamic_cast<const Image*>(item.graphic))
    {
        f.Add(image->sprite.textureId);
        f.Add(SpriteFactory::Revision(image->sprite.textureId));
        f.Add(image->type);
        f.Add(image->fillMethod);
        f.Add(image->fillOrigin);
        f.Add(image->fillAmount());
        f.Add(image->preserveAspect);
        f.Add(image->fillCenter);
    }
    else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
    {
        f.Add(text->version());
        f.Add(text->fontSize);
        f.Add(text->fontStyle);
        f.Add(text->alignment);
        f.Add(text->lineSpacing);
        f.Add(text->horizontalOverflow);
        f.Add(text->verticalOverflow);
        f.Add(text->resizeTextForBestFit);
        f.Add(text->resizeTextMinSize);
        f.Add(text->resizeTextMaxSize);
        f.Add(text->richText);
        f.Add(text->color);
        f.Add(text->outlineWidth);
        f.Add(text->outlineColor);
    }
    return f.h;
}

namespace
{
// Whether what the item draws may reach into the rectangle: an image by its pieces (a frame without its middle
// leaves the middle free), anything else by its screen bounds.
bool Covers(const UIGraphicItem& item, const Rect& area)
{
    if (!item.screenRect.Overlaps(area))
        return false;
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    if (!image || std::fabs(item.rotation) > 0.001f)
        return true;
    const Rect rect{item.center.x - item.size.x * 0.5f, item.center.y - item.size.y * 0.5f, item.size.x, item.size.y};
    ImageQuad quads[9];
    const int n = image->DrawQuads(rect, quads);
    for (int i = 0; i < n; ++i)
        if (quads[i].dest.Overlaps(area))
            return true;
    return false;
}
} // namespace

uint64_t SdlRenderer2D::SortUiItems()
{
    // Graphics that changed lately (a money line counting up) are drawn directly over the layer, so that
    // they do not make it draw again, as long as nothing of the layer drawn after them overlaps them.
    constexpr uint64_t kRecentFrames = 30;
    const std::vector<UIGraphicItem>& items = m_list.uiItems();
    m_direct.assign(items.size(), 0);
    m_itemFingerprints.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        const uint64_t fp = m_itemFingerprints[i] = ItemFingerprint(items[i]);
        UiItemState& state = m_uiItems[items[i].graphic];
        if (state.seenFrame != 0 && state.fingerprint != fp)
            state.changedFrame = m_frames;
        state.fingerprint = fp;
        state.seenFrame = m_frames;
        m_direct[i] = state.changedFrame != 0 && state.changedFrame + kRecentFrames > m_frames;
    }
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (!m_direct[i])
            continue;
        // Smoothed edges reach a pixel or two past the rectangle, and text may reach further (a text that shrinks
        // to fit stays in its box unless even its smallest size is too wide).
        const Rect& r = items[i].screenRect;
        float mx = 2.f, my = 2.f;
        if (const auto* text = dynamic_cast<const Text*>(items[i].graphic))
        {
            mx += std::max(0.f, text->outlineWidth) * items[i].pixelsPerUnit;
            my += std::max(0.f, text->outlineWidth) * items[i].pixelsPerUnit;
            // A line taller than the box pokes out above and below; lines beyond a box that does not cut
            // them off spill further.
            const float linePx = 1.3f * static_cast<float>(text->fontSize) * items[i].pixelsPerUnit;
            my += std::max(0.f, linePx - r.height) * 0.5f;
            if (text->verticalOverflow == VerticalWrapMode::Overflow)
                my += r.height * 0.5f;
            if (text->horizontalOverflow == HorizontalWrapMode::Overflow)
                mx += r.width * (text->resizeTextForBestFit ? 0.1f : 0.5f); // best fit shrinks it into the box
        }
        const Rect reach{r.x - mx, r.y - my, r.width + 2.f * mx, r.height + 2.f * my};
        for (size_t j = i + 1; j < items.size() && m_direct[i]; ++j)
            if (!m_direct[j] && items[j].color.a > 0.f && Covers(items[j], reach))
                m_direct[i] = 0;
    }
    Fingerprint layer;
    for (size_t i = 0; i < items.size(); ++i)
        if (!m_direct[i])
        {
            layer.Add(items[i].graphic);
            layer.Add(m_itemFingerprints[i]);
        }
    if (TimeToForget())
        std::erase_if(m_uiItems, [this](const auto& kv) { return Forgotten(kv.second.seenFrame); });
    return layer.h;
}

void SdlRenderer2D::DrawUI(World&)
{
    if (m_list.uiItems().empty())
        return;
    auto drawDirectly = [this] {
        m_layerValid = false;
        DrawUIItems(nullptr, 0);
    };
    if (!m_layerEnabled || !m_painter->CanDrawLayers())
        return drawDirectly();
    const uint64_t fingerprint = SortUiItems();
    const bool changed = fingerprint != m_uiFingerprint;
    m_uiFingerprint = fingerprint;
    m_uiChanges = (m_uiChanges << 1) | (changed ? 1u : 0u);
    // Drawing the layer again costs a little more than drawing the UI directly, so a UI whose layer changed on
    // more than two of the last eight frames (an animation running) is drawn directly until it holds still.
    if (std::popcount(m_uiChanges & 0xFFu) > 2)
        return drawDirectly();
    if (!m_layer)
    {
        m_layer = m_textures->CreateTarget(m_coverage.width(), m_coverage.height());
        if (!m_layer)
        {
            m_layerEnabled = false;
            return drawDirectly();
        }
    }
    if (changed || !m_layerValid)
    {
        m_painter->BeginLayer(m_layer, m_coverage);
        DrawUIItems(m_direct.data(), 0);
        m_painter->EndLayer();
        m_layerValid = true;
        ++m_layerRedraws;
    }
    m_painter->DrawLayer(m_layer, m_coverage);
    DrawUIItems(m_direct.data(), 1);
    ++m_layerFrames;
}

void SdlRenderer2D::DrawUIItems(const uint8_t* direct, uint8_t which)
{
    bool clipped = false;
    Rect clip;
    const std::vector<UIGraphicItem>& items = m_list.uiItems();
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (direct && direct[i] != which)
            continue;
        const UIGraphicItem& item = items[i];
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
    m_painter->SetClip(nullptr);
}

void SdlRenderer2D::DrawImage(const Image& image, const UIGraphicItem& item)
{
    if (item.color.a <= 0.f)
        return; // invisible blockers catch taps but show nothing
    Rect rect{item.center.x - item.size.x * 0.5f, item.center.y - item.size.y * 0.5f, item.size.x, item.size.y};
    ImageQuad quads[9];
    int n = image.DrawQuads(rect, quads);
    const bool grey = DrawsGrey(image);
    const Sprite& sprite = grey ? GreySprite(image.sprite) : image.sprite;
    const Color color = grey ? Greyed(item.color) : item.color;
    for (int i = 0; i < n; ++i)
    {
        Vector2 c[4];
        CornersOf(quads[i].dest, c);
        RotateAbout(c, 4, item.center, item.rotation);
        m_painter->DrawSprite(sprite, c, quads[i].uv, color);
    }
}

const Sprite& SdlRenderer2D::GreySprite(const Sprite& sprite)
{
    if (!sprite.valid())
        return sprite;
    GreyTwin& twin = m_greySprites[sprite.textureId];
    const uint32_t revision = SpriteFactory::Revision(sprite.textureId);
    if (!twin.sprite.valid() || twin.revision != revision)
    {
        // A picture of its own, painted from the original when first drawn; made again when the original is.
        SpriteDef def{sprite.name + "#grey" + std::to_string(sprite.textureId),
                      sprite.width,
                      sprite.height,
                      sprite.pixelsPerUnit,
                      sprite.borderLeft,
                      sprite.borderBottom,
                      sprite.borderRight,
                      sprite.borderTop};
        const int original = sprite.textureId;
        twin.sprite = SpriteFactory::Make(def, [original](PixelCanvas& c) {
            if (!SpriteFactory::Paint(original, c))
                return;
            for (int y = 0; y < c.height(); ++y)
                for (int x = 0; x < c.width(); ++x)
                    c.Set(x, y, Greyed(c.Get(x, y)));
        });
        twin.revision = revision;
    }
    return twin.sprite;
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
    const std::vector<TextRun>* cached = &RunsOf(text, m_frames);
    if (cached->empty())
        return;
    const bool grey = DrawsGrey(text);
    if (grey)
    {
        m_greyRuns = *cached;
        for (TextRun& run : m_greyRuns)
            run.color = Greyed(run.color);
        cached = &m_greyRuns;
    }
    const std::vector<TextRun>& runs = *cached;
    const float ppu = item.pixelsPerUnit > 0.f ? item.pixelsPerUnit : 1.f;
    TextBoxDef box;
    box.box = Rect{item.center.x - item.size.x * 0.5f, item.center.y - item.size.y * 0.5f, item.size.x, item.size.y};
    box.alignment = text.alignment;
    box.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    box.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    box.lineSpacing = text.lineSpacing;

    box.sizeScale = ppu;
    box.tint = grey ? Greyed(item.tint) : item.tint;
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
    if (text.outlineWidth > 0.f && text.outlineColor.a > 0.f)
    {
        // The glyphs eight times around their place in the outline's colour (each glyph's own alpha kept), under
        // the text itself.
        static constexpr float kDiagonal = 0.70710678f;
        static constexpr Vector2 kAround[] = {{1.f, 0.f},
                                              {-1.f, 0.f},
                                              {0.f, 1.f},
                                              {0.f, -1.f},
                                              {kDiagonal, kDiagonal},
                                              {-kDiagonal, kDiagonal},
                                              {kDiagonal, -kDiagonal},
                                              {-kDiagonal, -kDiagonal}};
        const float reach = text.outlineWidth * ppu;
        // A glyph's alpha already holds the tint's.
        const Color outline = grey ? Greyed(text.outlineColor) : text.outlineColor;
        m_outlineLayout = m_textLayout;
        for (const Vector2 d : kAround)
        {
            for (size_t g = 0; g < m_textLayout.glyphs.size(); ++g)
            {
                const LayoutGlyph& from = m_textLayout.glyphs[g];
                LayoutGlyph& to = m_outlineLayout.glyphs[g];
                to.x = from.x + d.x * reach;
                to.baseline = from.baseline + d.y * reach;
                to.color = outline.WithAlpha(outline.a * from.color.a);
            }
            m_painter->DrawLayout(m_outlineLayout, 1.f, item.center, item.rotation);
        }
    }
    m_painter->DrawLayout(m_textLayout, 1.f, item.center, item.rotation);
}

bool SdlRenderer2D::ReadPixels(PixelBuffer& out)
{
    out = PixelBuffer{};
    if (!m_drewFrame || m_frameOpen)
        return false;
    SDL_Renderer* r = m_textures->renderer();
    const GameViewport& v = m_window.viewport();
    SDL_Rect area{v.x(), v.y(), v.width(), v.height()};
    const bool redraw = !m_window.offscreen();
    if (redraw)
    {
        // The window's back buffer is undefined once presented: draw the last world again, into a texture.
        if (!m_lastWorld || v.width() <= 0 || v.height() <= 0)
            return false;
        if (!m_capture || m_captureWidth != v.width() || m_captureHeight != v.height())
        {
            m_textures->Release(m_capture);
            m_capture = m_textures->CreateTarget(v.width(), v.height());
            m_captureWidth = v.width();
            m_captureHeight = v.height();
            if (!m_capture)
                return false;
        }
        Camera* cam = m_lastWorld->mainCamera;
        m_painter->BeginTargetFrame(m_capture, m_captureWidth, m_captureHeight,
                                    cam ? cam->backgroundColor : Color::black());
        DrawFrame(*m_lastWorld);
        SDL_SetRenderTarget(r, m_capture);
        area = SDL_Rect{0, 0, m_captureWidth, m_captureHeight};
    }
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    out.width = area.w;
    out.height = area.h;
    out.rgba.resize(static_cast<size_t>(area.w) * area.h * 4);
    bool ok = SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), area.w * 4) == 0;
    if (redraw)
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

bool SdlRenderer2D::RenderCamera(const Camera& cam, int width, int height, PixelBuffer& out)
{
    out = PixelBuffer{};
    if (m_frameOpen || width <= 0 || height <= 0 || cam.gameObject() == nullptr)
        return false;
    World& world = cam.world();
    const int fullWidth = world.screenWidth, fullHeight = world.screenHeight;
    if (fullWidth <= 0 || fullHeight <= 0)
        return false;
    // Drawn at the size of every frame, so the sprites' shrunk copies are the ones the frames use (a new size
    // would take a place of their few sizes per picture); smooth, so the scaling averages.
    SDL_Texture* full = m_textures->CreateTarget(fullWidth, fullHeight, true);
    SDL_Texture* scaled = m_textures->CreateTarget(width, height);
    bool ok = full && scaled;
    if (ok)
    {
        // The layers and the label atlas hold the frames' view: draw every item directly, through this camera.
        Camera* mainCamera = world.mainCamera;
        const bool worldLayer = m_worldLayerEnabled, labels = m_labelsEnabled;
        world.mainCamera = const_cast<Camera*>(&cam); // only read while drawing, put back below
        m_worldLayerEnabled = m_labelsEnabled = false;
        m_painter->BeginTargetFrame(full, fullWidth, fullHeight, cam.backgroundColor);
        m_list.Build(world);
        DrawWorld(world);
        m_painter->SetClip(nullptr);
        world.mainCamera = mainCamera;
        m_worldLayerEnabled = worldLayer;
        m_labelsEnabled = labels;

        SDL_Renderer* r = m_textures->renderer();
        SDL_SetRenderTarget(r, scaled);
        SDL_RenderSetViewport(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        ok = SDL_RenderCopy(r, full, nullptr, nullptr) == 0;
        if (ok)
        {
            out.width = width;
            out.height = height;
            out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
            ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4) == 0;
        }
        SDL_SetRenderTarget(r, nullptr);
    }
    if (!ok)
    {
        Log::Warning("camera picture {}x{} could not be drawn: {}", width, height, SDL_GetError());
        out = PixelBuffer{};
    }
    m_textures->Release(full);
    m_textures->Release(scaled);
    return ok;
}

} // namespace engine
