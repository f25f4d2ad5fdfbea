#pragma once
// Places the glyphs of styled text runs in a box: lines broken at '\n' and (when wrapping) at spaces or between
// CJK characters, a word too long for the line broken where it overflows, lines aligned left / centre / right
// and the block placed top / middle / bottom. Pure arithmetic over a metrics source, so it is tested without
// fonts and reused by every back end that draws text.
//
// Coordinates are engine screen pixels (y up); sizes are pixels.
#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <vector>

namespace engine
{

// Style bits of a glyph.
enum TextStyleBits : uint8_t
{
    kTextBold = 1,
    kTextItalic = 2
};

class TextMetrics
{
public:
    virtual ~TextMetrics() = default;
    // Horizontal advance of one code point at size px.
    virtual float Advance(char32_t cp, float size, uint8_t style) = 0;
    // Extra advance between two neighbours of the same run (negative pulls them together).
    virtual float Kerning(char32_t /*prev*/, char32_t /*cp*/, float /*size*/, uint8_t /*style*/) { return 0.f; }
    // Distance between baselines of single-spaced lines, and from a line's top to its baseline.
    virtual float LineHeight(float size) = 0;
    virtual float Ascent(float size) = 0;
};

struct TextBoxDef
{
    Rect box; // lower-left corner and size, screen pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // break lines at the box width
    // Drop the lines that do not fit the box height. The first line always stays: a label a little too small
    // for its font should still say something.
    bool truncate = false;
    float lineSpacing = 1.f; // multiple of the line height
    // Every run's size is multiplied by sizeScale and its colour by tint, so callers can draw cached runs at
    // the size and tint of the moment without copying them.
    float sizeScale = 1.f;
    Color tint = Color::white();
};

struct LayoutGlyph
{
    char32_t cp = 0;
    float x = 0.f;        // pen position
    float baseline = 0.f; // y of the baseline
    float size = 0.f;
    Color color;
    uint8_t style = 0;
};

struct LayoutLine
{
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    float width = 0.f;
    float height = 0.f;
    float ascent = 0.f;
};

struct TextLayoutResult
{
    std::vector<LayoutGlyph> glyphs; // glyphs to draw (spaces and line breaks left out)
    std::vector<LayoutLine> lines;
    float width = 0.f;  // widest line
    float height = 0.f; // all lines kept
    bool truncated = false;

    void Clear()
    {
        glyphs.clear();
        lines.clear();
        width = height = 0.f;
        truncated = false;
    }
};

class TextLayout
{
public:
    // Lays out runs in def.box into out (cleared first). Reuse one result object to avoid allocating per frame.
    void Layout(const std::vector<TextRun>& runs, const TextBoxDef& def, TextMetrics& metrics, TextLayoutResult& out);
    // Whether the runs at that scale (on top of def.sizeScale) fit the box without truncating or overflowing.
    bool Fits(const std::vector<TextRun>& runs, float scale, const TextBoxDef& def, TextMetrics& metrics);
    // CJK ideographs, kana and full-width forms: a line may break before or after any of them.
    static bool BreaksAnywhere(char32_t cp);

private:
    struct Item
    {
        char32_t cp;
        uint32_t run;
        float advance; // kerning with the previous item included
    };
    std::vector<Item> m_items;
    TextLayoutResult m_scratch;
};

} // namespace engine
