#pragma once
// Glyphs rendered once and kept in atlas textures, so drawing text is copying rectangles: a brick label that
// changes on every hit makes no texture at all once its digits were seen.
//
// A glyph is kept per (code point, size bucket, style). Sizes are bucketed (every pixel up to 40 px, then coarser
// steps) and scaled at draw time, so a text growing in a tween does not fill the atlas with near-identical sizes.
// Code points the UI font lacks come from the colour emoji font when there is one: it only exists at its bitmap
// size (109 px), is rendered at that size once and scaled to the line height of the text around it.
#include "engine/render/sdl/FontLocator.h"
#include "engine/render/sdl/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Texture;
namespace engine
{
class PixelCanvas;
}
typedef struct _TTF_Font TTF_Font;

namespace engine
{

class SdlTextures;

struct CachedGlyph
{
    int page = -1;                                     // atlas page; -1: nothing to draw (space, control character)
    int atlasX = 0, atlasY = 0, width = 0, height = 0; // ink rectangle in the page, glyph pixels
    float offsetX = 0.f;                               // ink rectangle's left edge from the pen position, glyph pixels
    float offsetY = 0.f;                               // ink rectangle's top edge below the line top, glyph pixels
    float advance = 0.f;                               // glyph pixels
    float ascent = 0.f;                                // line top to baseline, glyph pixels
    // Screen pixels per glyph pixel for a text of 1 px: multiply by the text size.
    float scalePerPx = 1.f;
    bool color = false; // a colour bitmap (emoji): drawn untinted, only faded by the text's alpha
};

class GlyphCache : public TextMetrics
{
public:
    static constexpr int kPageSize = 1024; // atlas pages are kPageSize² ARGB textures

    // Finds the UI font (and the emoji font, optional) through fontconfig; nullptr with the reason otherwise.
    static std::unique_ptr<GlyphCache> Create(SdlTextures& textures, std::string& error);
    GlyphCache(SdlTextures& textures, const FontFile& uiFont, const FontFile* emojiFont);
    ~GlyphCache() override;
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph of cp for text of size px, rendered into the atlas on first use.
    const CachedGlyph& Get(char32_t cp, float px, uint8_t style);
    static int Bucket(float px);
    // Whether the UI font or the emoji font has a picture for cp (otherwise it would show as a box).
    bool Provides(char32_t cp);
    // Paints cp (in colour when it is an emoji, white otherwise) over `out`, as large as fits with `padding`
    // pixels left on every side, centred. False when no font has it.
    bool PaintGlyph(char32_t cp, PixelCanvas& out, float padding = 0.f);

    float Advance(char32_t cp, float size, uint8_t style) override;
    float Kerning(char32_t prev, char32_t cp, float size, uint8_t style) override;
    float LineHeight(float size) override;
    float Ascent(float size) override;

    SDL_Texture* page(int i) const { return m_pages[static_cast<size_t>(i)].texture; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    size_t glyphCount() const { return m_glyphs.size(); }
    const FontFile& uiFont() const { return m_uiFile; }
    bool hasEmoji() const { return m_emoji != nullptr; }
    bool ok() const { return m_ok; }

private:
    struct Face
    {
        TTF_Font* font = nullptr;
        float ascent = 0.f, lineSkip = 0.f;
    };
    struct Shelf
    {
        int y, height, x;
    };
    struct Page
    {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    Face& FaceFor(int bucket, uint8_t style);
    CachedGlyph Render(char32_t cp, int bucket, uint8_t style);
    // Finds room for a w × h picture; false when even a fresh page cannot hold it.
    bool Allocate(int w, int h, int& page, int& x, int& y);

    SdlTextures& m_textures;
    FontFile m_uiFile;
    FontFile m_emojiFile;
    TTF_Font* m_emoji = nullptr;
    float m_emojiScale = 1.f;                                // scalePerPx of emoji glyphs
    std::unordered_map<uint32_t, Face> m_faces;              // key: bucket << 2 | style
    std::unordered_map<uint64_t, CachedGlyph> m_glyphs;      // key: cp | bucket << 21 | style << 33
    std::unordered_map<char32_t, CachedGlyph> m_emojiGlyphs; // one bitmap per emoji, whatever the size
    std::unordered_map<uint64_t, float> m_kerning;           // key: prev | cp << 21 | bucket << 42 | style << 51
    std::vector<Page> m_pages;
    bool m_ok = false;
    bool m_ttfStarted = false;
};

} // namespace engine
