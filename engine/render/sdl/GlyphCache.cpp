/*
 * Rasterises code points with SDL_ttf, packs the results into atlas pages and measures text with
 * the same fonts. Get looks a glyph up by code point, size bucket and style; on a miss Render
 * takes the font from FaceFor, crops the picture to its ink and asks Allocate for a place on a
 * page. Glyphs and measures are held in font pixels and scaled to the requested size only when
 * they are used. The caches grow until the object is destroyed, and failed results are kept as
 * well, so a bad glyph or font size is tried once. PaintGlyph goes round the atlas and draws
 * straight into a PixelCanvas.
 */
#include "engine/render/sdl/GlyphCache.h"

#include "engine/core/Log.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/sdl/SdlTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
constexpr int kEmojiBitmapSize = 109; // the only size Noto Color Emoji has
constexpr int kPad = 1;               // transparent gap around each glyph, so linear filtering does not bleed

// Variation selectors, zero-width joiners and spaces, and the byte order mark. Render gives them
// an empty glyph with no advance, so an emoji followed by U+FE0F shows neither a box nor a gap.
bool IsZeroWidth(char32_t cp)
{
    return (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0x200D || cp == 0x200B || cp == 0x200C || cp == 0xFEFF;
}
} // namespace

std::unique_ptr<GlyphCache> GlyphCache::Create(SdlTextures& textures, std::string& error)
{
    FontFile ui, emoji;
    if (!FontLocator::FindUiFont(ui, error))
        return nullptr;
    if (!ui.preferred)
        Log::Warning("font: WenQuanYi Micro Hei not found, using {} (Chinese text may show as boxes; install "
                     "fonts-wqy-microhei)",
                     ui.family);
    std::string emojiWhy;
    bool haveEmoji = FontLocator::FindEmojiFont(emoji, emojiWhy);
    if (!haveEmoji)
        Log::Info("font: {}", emojiWhy);
    auto cache = std::make_unique<GlyphCache>(textures, ui, haveEmoji ? &emoji : nullptr);
    // A constructor cannot return failure, so ok() carries it. The SDL_ttf error is read while the
    // cache still exists, because its destructor makes further SDL_ttf calls.
    if (!cache->ok())
    {
        error = "font " + ui.path + " could not be opened: " + TTF_GetError();
        return nullptr;
    }
    return cache;
}

GlyphCache::GlyphCache(SdlTextures& textures, const FontFile& uiFont, const FontFile* emojiFont)
    : m_textures(textures), m_uiFile(uiFont)
{
    // SDL_ttf counts its initialisations, so m_ttfStarted makes the destructor call TTF_Quit only
    // when this call succeeded.
    if (TTF_Init() != 0)
        return;
    m_ttfStarted = true;
    // Probe one size: a font that does not open at all is reported now, not on the first text.
    Face& probe = FaceFor(64, 0);
    m_ok = probe.font != nullptr;
    if (emojiFont)
    {
        m_emojiFile = *emojiFont;
        m_emoji = TTF_OpenFontIndex(emojiFont->path.c_str(), kEmojiBitmapSize, emojiFont->faceIndex);
        if (m_emoji && m_ok)
        {
            // Emoji fill the line of the text around them: height of an emoji line = height of a UI line.
            float uiHeightPerPx = static_cast<float>(TTF_FontHeight(probe.font)) / 64.f;
            m_emojiScale = uiHeightPerPx / static_cast<float>(std::max(1, TTF_FontHeight(m_emoji)));
        }
    }
}

// Fonts have to be closed before TTF_Quit, which may shut the library down under them.
GlyphCache::~GlyphCache()
{
    for (auto& [key, face] : m_faces)
        if (face.font)
            TTF_CloseFont(face.font);
    if (m_emoji)
        TTF_CloseFont(m_emoji);
    if (m_ttfStarted)
        TTF_Quit();
}

// Steps are 1 px up to 40, 2 up to 100, 4 up to 200 and 8 beyond, capped at 320: 57 becomes 58,
// 130 becomes 132 and 1000 becomes 320. The negated test also sends NaN, zero and negative sizes
// to 4. The cap matters to the cache keys, which give the bucket a limited number of bits.
int GlyphCache::Bucket(float px)
{
    if (!(px > 4.f))
        return 4;
    if (px <= 40.f)
        return static_cast<int>(std::lround(px));
    if (px <= 100.f)
        return static_cast<int>(std::lround(px / 2.f)) * 2;
    if (px <= 200.f)
        return static_cast<int>(std::lround(px / 4.f)) * 4;
    return std::min(320, static_cast<int>(std::lround(px / 8.f)) * 8);
}

// A font that fails to open is stored too, with a null font, so the error is logged once per
// bucket and style; callers must test font before using it. The reference stays valid when more
// faces are added, since an unordered_map does not move its elements.
GlyphCache::Face& GlyphCache::FaceFor(int bucket, uint8_t style)
{
    uint32_t key = static_cast<uint32_t>(bucket) << 2 | (style & 3u);
    auto it = m_faces.find(key);
    if (it != m_faces.end())
        return it->second;
    Face f;
    f.font = TTF_OpenFontIndex(m_uiFile.path.c_str(), bucket, m_uiFile.faceIndex);
    if (f.font)
    {
        int ttfStyle = ((style & kTextBold) ? TTF_STYLE_BOLD : 0) | ((style & kTextItalic) ? TTF_STYLE_ITALIC : 0);
        TTF_SetFontStyle(f.font, ttfStyle);
        f.ascent = static_cast<float>(TTF_FontAscent(f.font));
        // The larger of the two, so a font whose line skip is below its height does not get
        // overlapping lines.
        f.lineSkip = static_cast<float>(std::max(TTF_FontLineSkip(f.font), TTF_FontHeight(f.font)));
    }
    else
        Log::Error("font {} at {} px: {}", m_uiFile.path, bucket, TTF_GetError());
    return m_faces.emplace(key, f).first->second;
}

// Shelf packing: a page is filled with horizontal rows, each as tall as the picture that opened
// it, and pictures are added from left to right. The position returned is that of the picture
// itself, inside its padding.
bool GlyphCache::Allocate(int w, int h, int& page, int& x, int& y)
{
    w += 2 * kPad;
    h += 2 * kPad;
    if (w > kPageSize || h > kPageSize)
        return false;
    for (size_t p = 0; p < m_pages.size(); ++p)
    {
        // A picture 20 px tall needs 22 with padding and accepts shelves from 22 to 22 + 7 + 2 =
        // 31 px. If none fits, a new shelf is opened below the last one before the next page is
        // tried.
        Page& pg = m_pages[p];
        // A shelf at least as tall, but not much taller, keeps small glyphs from wasting big shelves.
        for (Shelf& s : pg.shelves)
            if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w <= kPageSize)
            {
                page = static_cast<int>(p), x = s.x + kPad, y = s.y + kPad;
                s.x += w;
                return true;
            }
        if (pg.nextY + h <= kPageSize)
        {
            pg.shelves.push_back({pg.nextY, h, w});
            page = static_cast<int>(p), x = kPad, y = pg.nextY + kPad;
            pg.nextY += h;
            return true;
        }
    }
    SDL_Texture* t = m_textures.Create(kPageSize, kPageSize, nullptr);
    if (!t)
        return false;
    // The page count passes 8 only once, so this warns once, when the ninth page is added.
    if (m_pages.size() == 8)
        Log::Warning("glyph cache: {} atlas pages; are texts drawn at very many sizes?", m_pages.size() + 1);
    m_pages.push_back(Page{t, {{0, h, w}}, h});
    page = static_cast<int>(m_pages.size()) - 1, x = kPad, y = kPad;
    return true;
}

// Returns a usable record on every path. When rasterising or placing fails, page stays -1 and the
// metrics gathered so far remain, so text still advances past the glyph.
CachedGlyph GlyphCache::Render(char32_t cp, int bucket, uint8_t style)
{
    CachedGlyph g;
    Face& face = FaceFor(bucket, style);
    if (!face.font || IsZeroWidth(cp) || cp < 0x20)
        return g;
    TTF_Font* font = face.font;
    g.scalePerPx = 1.f / static_cast<float>(bucket);
    g.ascent = face.ascent;
    // The UI font wins for characters both fonts have, except from U+1F000 upwards, where the
    // emoji font is preferred even if the UI font has an outline.
    const bool inUi = TTF_GlyphIsProvided32(font, cp) != 0;
    if (m_emoji && (!inUi || cp >= 0x1F000) && TTF_GlyphIsProvided32(m_emoji, cp))
    {
        // The emoji bitmap and its scale do not depend on bucket or style, so a second size reuses
        // the same atlas rectangle.
        if (auto it = m_emojiGlyphs.find(cp); it != m_emojiGlyphs.end())
            return it->second;
        font = m_emoji;
        g.color = true;
        g.scalePerPx = m_emojiScale;
        g.ascent = static_cast<float>(TTF_FontAscent(m_emoji));
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return g;
    // The loops below read whole 32-bit pixels with alpha in the top byte, which holds only for
    // ARGB8888. Without a conversion s and rendered are the same surface, hence the check before
    // freeing s.
    SDL_Surface* s = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? rendered
                         : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s)
    {
        SDL_FreeSurface(rendered);
        return g;
    }
    // Crop to the ink: the rendered cell is a whole line tall and mostly empty.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
    {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24)
            {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    // The box starts inverted and stays so when no pixel has alpha, as for a space: no atlas room
    // is taken, but the advance is kept.
    if (x1 >= x0 && y1 >= y0)
    {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int page = 0, ax = 0, ay = 0;
        if (Allocate(w, h, page, ax, ay))
        {
            // Surface rows may be padded beyond their pixels, so the ink is copied into a tight
            // buffer whose pitch is exactly w * 4 bytes.
            std::vector<uint32_t> ink(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y)
            {
                const uint32_t* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + (y0 + y) * s->pitch);
                std::copy(row + x0, row + x0 + w, ink.begin() + static_cast<ptrdiff_t>(y) * w);
            }
            SDL_Rect dst{ax, ay, w, h};
            SDL_UpdateTexture(m_pages[static_cast<size_t>(page)].texture, &dst, ink.data(), w * 4);
            g.page = page;
            g.atlasX = ax, g.atlasY = ay, g.width = w, g.height = h;
            // The cropped margin is remembered so that drawing can put the ink back: ink starting
            // at column 3, row 12 of the cell gives offsets 3 and 12.
            g.offsetX = static_cast<float>(x0);
            g.offsetY = static_cast<float>(y0);
        }
    }
    SDL_UnlockSurface(s);
    if (s != rendered)
        SDL_FreeSurface(s);
    SDL_FreeSurface(rendered);
    if (g.color)
        m_emojiGlyphs[cp] = g;
    return g;
}

// Unicode ends at 0x10FFFF, so 21 bits hold any code point without touching the bucket bits. The
// returned reference survives later insertions, as the map does not move its elements.
const CachedGlyph& GlyphCache::Get(char32_t cp, float px, uint8_t style)
{
    int bucket = Bucket(px);
    uint64_t key = static_cast<uint64_t>(cp & 0x1FFFFF) | static_cast<uint64_t>(bucket) << 21 |
                   static_cast<uint64_t>(style & 3u) << 33;
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end())
        return it->second;
    return m_glyphs.emplace(key, Render(cp, bucket, style)).first->second;
}

// Uses the size the constructor has already probed, so asking does not open another font.
bool GlyphCache::Provides(char32_t cp)
{
    Face& face = FaceFor(64, 0);
    if (face.font && TTF_GlyphIsProvided32(face.font, cp))
        return true;
    return m_emoji && TTF_GlyphIsProvided32(m_emoji, cp);
}

// Picks the font by the same rule as Render. A glyph without ink, such as a space, also returns
// false and leaves the canvas untouched.
bool GlyphCache::PaintGlyph(char32_t cp, PixelCanvas& out, float padding)
{
    Face& face = FaceFor(128, 0);
    TTF_Font* font = face.font;
    const bool inUi = font && TTF_GlyphIsProvided32(font, cp);
    if (m_emoji && (!inUi || cp >= 0x1F000) && TTF_GlyphIsProvided32(m_emoji, cp))
        font = m_emoji;
    else if (!inUi)
        return false;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return false;
    SDL_Surface* s = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? rendered
                         : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    bool painted = false;
    if (s)
    {
        SDL_LockSurface(s);
        auto pixel = [s](int x, int y) {
            return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
        };
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (pixel(x, y) >> 24)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 >= x0)
        {
            // Fit the ink box into the canvas, then average the source pixels under each canvas pixel.
            const float inkW = static_cast<float>(x1 - x0 + 1), inkH = static_cast<float>(y1 - y0 + 1);
            // The padding must leave some room in both directions, because scale is a divisor
            // below. Ink of 80 x 100 on a 64 x 64 canvas with padding 2 has 60 px of room: scale
            // is min(0.75, 0.6) = 0.6, left is 8 and top is 2.
            const float roomW = out.width() - 2.f * padding, roomH = out.height() - 2.f * padding;
            const float scale = std::min(roomW / inkW, roomH / inkH);
            const float left = (out.width() - inkW * scale) / 2.f, top = (out.height() - inkH * scale) / 2.f;
            for (int oy = 0; oy < out.height(); ++oy)
                for (int ox = 0; ox < out.width(); ++ox)
                {
                    // The canvas pixel is mapped back to a span of source pixels. At scale 0.6 the
                    // first one covers 0 to 1.67, so source columns 0 and 1 of the ink are
                    // averaged.
                    const float sx0 = x0 + (ox - left) / scale, sx1 = x0 + (ox + 1 - left) / scale;
                    const float sy0 = y0 + (oy - top) / scale, sy1 = y0 + (oy + 1 - top) / scale;
                    const int ix0 = std::max(x0, static_cast<int>(std::floor(sx0)));
                    const int ix1 = std::min(x1, static_cast<int>(std::ceil(sx1)) - 1);
                    const int iy0 = std::max(y0, static_cast<int>(std::floor(sy0)));
                    const int iy1 = std::min(y1, static_cast<int>(std::ceil(sy1)) - 1);
                    if (ix1 < ix0 || iy1 < iy0)
                        continue;
                    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
                    int n = 0;
                    for (int y = iy0; y <= iy1; ++y)
                        for (int x = ix0; x <= ix1; ++x, ++n)
                        {
                            const uint32_t p = pixel(x, y);
                            const float pa = (p >> 24) / 255.f;
                            // Colours are weighted by alpha so that transparent pixels do not
                            // darken the edge; dividing by a when blending undoes the weight.
                            r += (p >> 16 & 255) / 255.f * pa, g += (p >> 8 & 255) / 255.f * pa;
                            b += (p & 255) / 255.f * pa, a += pa;
                        }
                    // Area outside the ink box counts as transparent, so the glyph's edge stays soft.
                    const float area = (sx1 - sx0) * (sy1 - sy0);
                    // With a span of area 4 and a single opaque pixel inside the ink, coverage is
                    // 1 / 4. When enlarging, the area falls below one pixel, and dividing by n
                    // instead keeps coverage a plain average.
                    const float coverage = std::min(1.f, a / std::max(area, static_cast<float>(n)));
                    if (a > 0.f)
                        out.Blend(ox, oy, Color{r / a, g / a, b / a, 1.f}, coverage);
                }
            painted = true;
        }
        SDL_UnlockSurface(s);
        if (s != rendered)
            SDL_FreeSurface(s);
    }
    SDL_FreeSurface(rendered);
    return painted;
}

// Measuring goes through Get, so it also renders the glyph into the atlas. An advance of 29 in
// bucket 58 gives 29 / 58 * 57 = 28.5 for a size of 57.
float GlyphCache::Advance(char32_t cp, float size, uint8_t style)
{
    const CachedGlyph& g = Get(cp, size, style);
    return g.advance * g.scalePerPx * size;
}

// The UI face supplies the value for every pair, emoji included. Buckets of at most 320 fit the
// nine bits from 42 to 50, below the style. Zero results are cached too, as most lookups would
// otherwise repeat the font query.
float GlyphCache::Kerning(char32_t prev, char32_t cp, float size, uint8_t style)
{
    int bucket = Bucket(size);
    uint64_t key = static_cast<uint64_t>(prev & 0x1FFFFF) | static_cast<uint64_t>(cp & 0x1FFFFF) << 21 |
                   static_cast<uint64_t>(bucket) << 42 | static_cast<uint64_t>(style & 3u) << 51;
    auto it = m_kerning.find(key);
    if (it == m_kerning.end())
    {
        Face& f = FaceFor(bucket, style);
        float k = f.font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f.font, prev, cp)) : 0.f;
        it = m_kerning.emplace(key, k).first;
    }
    return it->second * size / static_cast<float>(bucket);
}

// Measured on the regular face, so bold and italic text share the same line height. It is 0 if
// that face could not be opened.
float GlyphCache::LineHeight(float size)
{
    int bucket = Bucket(size);
    return FaceFor(bucket, 0).lineSkip * size / static_cast<float>(bucket);
}

float GlyphCache::Ascent(float size)
{
    int bucket = Bucket(size);
    return FaceFor(bucket, 0).ascent * size / static_cast<float>(bucket);
}

} // namespace engine
