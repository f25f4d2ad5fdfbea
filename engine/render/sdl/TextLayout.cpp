/*
 * Layout turns the runs into one flat list of items with their advances, cuts that list into
 * lines, drops lines that are too low, and only then moves the glyphs to their place in the box.
 * Until that last step glyph x counts from the line's start and baselines are 0, because alignment
 * needs the final line widths and total height. Fits runs the same steps into a scratch result and
 * compares the size. The item list and scratch are members kept between calls, so one object
 * serves one layout at a time.
 */
#include "engine/render/sdl/TextLayout.h"

#include "engine/render/sdl/Utf8.h"

#include <algorithm>

namespace engine
{

namespace
{
bool IsSpace(char32_t cp)
{
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

uint8_t StyleOf(const TextRun& r)
{
    return static_cast<uint8_t>((r.bold ? kTextBold : 0) | (r.italic ? kTextItalic : 0));
}
} // namespace

bool TextLayout::BreaksAnywhere(char32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x9FFF) || // CJK radicals, kana, ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) || // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) || // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) || // full-width forms
           (cp >= 0x20000 && cp <= 0x2FFFF); // rarer ideographs
}

void TextLayout::Layout(const std::vector<TextRun>& runs, const TextBoxDef& def, TextMetrics& metrics,
                        TextLayoutResult& out)
{
    out.Clear();
    m_items.clear();
    for (uint32_t r = 0; r < runs.size(); ++r)
    {
        const TextRun& run = runs[r];
        const uint8_t style = StyleOf(run);
        const float size = run.size * def.sizeScale;
        // Starting again at 0 for each run keeps kerning from reaching across a change of size or
        // style.
        char32_t prev = 0;
        for (size_t i = 0; i < run.text.size();)
        {
            char32_t cp = Utf8::Next(run.text, i);
            // Skipped before prev is touched, so "\r\n" acts as a single line break.
            if (cp == '\r')
                continue;
            float adv = 0.f;
            if (cp != '\n')
            {
                adv = metrics.Advance(cp, size, style);
                if (prev && prev != '\n')
                    adv += metrics.Kerning(prev, cp, size, style);
            }
            m_items.push_back({cp, r, adv});
            prev = cp;
        }
    }

    const float boxW = def.box.width;
    const size_t n = m_items.size();
    // Size for a line without items; it follows the last item placed, so a blank line at the end
    // of the text matches the line before it.
    float lastSize = runs.empty() ? 0.f : runs.front().size * def.sizeScale;
    size_t i = 0;
    bool more = true; // an empty text still has one (empty) line
    while (more)
    {
        const size_t start = i;
        size_t end = n, next = n;
        size_t breakAt = SIZE_MAX; // where the next line would start if this one broke now
        float w = 0.f;
        bool wrapped = false, newline = false;
        while (i < n)
        {
            const Item& it = m_items[i];
            if (it.cp == '\n')
            {
                end = i;
                next = i + 1;
                newline = true;
                break;
            }
            // Requiring i > start puts at least one item on each line, so a box narrower than a
            // single glyph cannot loop forever. Spaces never cause a wrap; they run past the edge,
            // and the next visible glyph does the wrapping. The 0.01 absorbs rounding in the
            // summed advances.
            if (def.wrap && i > start && w + it.advance > boxW + 0.01f && !IsSpace(it.cp))
            {
                // With advances of 10 and a box of 50, "abc defg" overflows at 'e' (60) and goes
                // back to index 4, so "defg" starts the next line. "abcdefg" has no break point
                // and is cut at index 5.
                end = next = breakAt != SIZE_MAX && breakAt > start ? breakAt : i;
                wrapped = true;
                break;
            }
            // This is the break before such a character; the check after ++i gives the break
            // behind it, or behind a space.
            if (BreaksAnywhere(it.cp) && i > start)
                breakAt = i;
            w += it.advance;
            ++i;
            if (IsSpace(it.cp) || BreaksAnywhere(it.cp))
                breakAt = i;
        }

        LayoutLine line;
        line.firstGlyph = out.glyphs.size();
        // One past the last visible item. In a line of nothing but spaces it stays at start, so
        // the width remains 0.
        size_t lastInk = start;
        for (size_t k = start; k < end; ++k)
            if (!IsSpace(m_items[k].cp))
                lastInk = k + 1;
        float pen = 0.f;
        for (size_t k = start; k < end; ++k)
        {
            const Item& it = m_items[k];
            const TextRun& run = runs[it.run];
            const float size = run.size * def.sizeScale;
            lastSize = size;
            // The tallest run sets the line's height and ascent, so mixed sizes share one
            // baseline. Spaces count here too, although they produce no glyph.
            line.height = std::max(line.height, metrics.LineHeight(size));
            line.ascent = std::max(line.ascent, metrics.Ascent(size));
            if (!IsSpace(it.cp))
            {
                const Color& c = run.color;
                const Color& t = def.tint;
                out.glyphs.push_back(
                    {it.cp, pen, 0.f, size, Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}, StyleOf(run)});
            }
            pen += it.advance;
            if (k + 1 == lastInk)
                line.width = pen; // trailing spaces do not count for alignment
        }
        if (line.height == 0.f)
        {
            // An empty line still takes the height of the text around it.
            if (end < n)
                lastSize = runs[m_items[end].run].size * def.sizeScale;
            line.height = metrics.LineHeight(lastSize);
            line.ascent = metrics.Ascent(lastSize);
        }
        // The ascent is not scaled, so extra spacing opens below the glyphs and the first line
        // keeps its distance from the top.
        line.height *= def.lineSpacing;
        line.glyphCount = out.glyphs.size() - line.firstGlyph;
        out.lines.push_back(line);

        i = next;
        // A wrapped line's continuation does not start with the spaces it was broken at.
        if (wrapped)
            while (i < n && IsSpace(m_items[i].cp))
                ++i;
        // A text ending in '\n' has one more, empty, line.
        more = i < n || newline;
    }

    // Truncate to the box height; the first line always stays.
    float total = 0.f;
    size_t keep = 0;
    for (const LayoutLine& l : out.lines)
    {
        if (def.truncate && keep > 0 && total + l.height > def.box.height + 0.5f)
            break;
        total += l.height;
        ++keep;
    }
    // Glyphs are stored in line order, so cutting at the first dropped line's firstGlyph removes
    // exactly the glyphs of the dropped lines. The width is taken afterwards, from the kept lines
    // alone.
    if (keep < out.lines.size())
    {
        out.truncated = true;
        out.glyphs.resize(out.lines[keep].firstGlyph);
        out.lines.resize(keep);
    }
    out.height = total;

    const Vector2 f = TextAnchorFraction(def.alignment);
    // Top edge of the block, with y up: a fraction of 1 gives the box top, 0 puts the block's
    // bottom on the box bottom. For a box at y 0, 100 high, and a total of 40, 0.5 gives 50 + 20 =
    // 70, so the text spans 70 to 30.
    float top = def.box.y + f.y * def.box.height + (1.f - f.y) * total;
    for (const LayoutLine& l : out.lines)
    {
        out.width = std::max(out.width, l.width);
        float x = def.box.x + f.x * (def.box.width - l.width);
        float baseline = top - l.ascent;
        for (size_t g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g)
        {
            out.glyphs[g].x += x;
            out.glyphs[g].baseline = baseline;
        }
        top -= l.height;
    }
}

bool TextLayout::Fits(const std::vector<TextRun>& runs, float scale, const TextBoxDef& def, TextMetrics& metrics)
{
    TextBoxDef d = def;
    // Truncating would shrink the height to what fits and hide the overflow being measured. With
    // wrapping on, a long word shows up as more height rather than more width.
    d.truncate = false;
    d.sizeScale = def.sizeScale * scale;
    Layout(runs, d, metrics, m_scratch);
    return m_scratch.height <= def.box.height + 0.5f && m_scratch.width <= def.box.width + 0.5f;
}

} // namespace engine
