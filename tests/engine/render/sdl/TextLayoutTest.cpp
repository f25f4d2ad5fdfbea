/*
 * Checks how styled runs of text become placed glyphs grouped into lines, and how UTF-8 bytes
 * become code points. The layout tests pass runs, a box and made-up font metrics to the layout and
 * read one result object, whose lines point into a shared glyph list. With simple metrics, each
 * expected position can be worked out by hand, without a font. The result and the layout are
 * reused from case to case, so each call must replace what the last one left.
 */
#include "engine/render/sdl/TextLayout.h"

#include "engine/render/sdl/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using engine::TextAnchor;
using engine::TextBoxDef;
using engine::TextLayout;
using engine::TextLayoutResult;
using engine::TextRun;

// Every character is 0.5 × size wide (CJK: 1 × size), lines are 1.25 × size apart, ascent 1 × size.
struct FixedMetrics : engine::TextMetrics
{
    // The style is ignored, so bold text measures the same as plain text here.
    float Advance(char32_t cp, float size, uint8_t) override
    {
        return TextLayout::BreaksAnywhere(cp) ? size : size * 0.5f;
    }
    float LineHeight(float size) override { return size * 1.25f; }
    float Ascent(float size) override { return size; }
};

std::vector<TextRun> Plain(const std::string& text, float size = 20.f)
{
    return {TextRun{text, size, engine::Color::white(), false, false}};
}

// The text of each laid-out line (spaces dropped, as the layout drops them).
std::vector<std::string> Lines(const TextLayoutResult& r)
{
    std::vector<std::string> out;
    for (const auto& l : r.lines)
    {
        std::string s;
        // A line owns no glyphs, only a start and a count in the result's list.
        for (size_t g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g)
        {
            // Anything outside ASCII becomes one "#", so the expected lines count such characters
            // without naming them.
            char32_t cp = r.glyphs[g].cp;
            if (cp < 0x80)
                s += static_cast<char>(cp);
            else
                s += "#";
        }
        out.push_back(s);
    }
    return out;
}

// Each newline ends a line, so a trailing one leaves an empty last line, and empty text still
// gives one line. In the last case at 55 px, "ab" (20), the space (10) and the first wide
// character (20) make 50; the second would reach 70 and moves down.
TEST(TextLayout, BreaksLinesAtSpacesNewlinesAndInsideLongWords)
{
    struct Case
    {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // Characters are 10 px wide at size 20.
    const std::vector<Case> cases = {
        {"hello world", 200.f, {"helloworld"}},
        {"hello world", 80.f, {"hello", "world"}},
        {"hello  big world", 75.f, {"hello", "big", "world"}},
        {"abcdefghij", 40.f, {"abcd", "efgh", "ij"}},
        {"one\ntwo", 500.f, {"one", "two"}},
        {"one\n\ntwo\n", 500.f, {"one", "", "two", ""}},
        {"", 100.f, {""}},
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", 45.f, {"##", "##"}}, // 你好世界: 20 px each
        {"ab \xE4\xBD\xA0\xE5\xA5\xBD", 55.f, {"ab#", "#"}},
    };
    FixedMetrics m;
    TextLayout layout;
    TextLayoutResult r;
    for (const Case& c : cases)
    {
        TextBoxDef def;
        def.box = {0.f, 0.f, c.width, 400.f};
        layout.Layout(Plain(c.text), def, m, r);
        EXPECT_EQ(Lines(r), c.lines) << "'" << c.text << "' in " << c.width;
        // A line has to hold at least one character, so the limit never falls below one 10 px
        // advance; 0.01 absorbs float rounding.
        for (const auto& l : r.lines)
            EXPECT_LE(l.width, std::max(c.width, 10.f) + 0.01f) << "'" << c.text << "'";
    }
}

TEST(TextLayout, WithoutWrapOnlyNewlinesBreak)
{
    FixedMetrics m;
    TextLayout layout;
    TextLayoutResult r;
    TextBoxDef def;
    def.box = {0.f, 0.f, 30.f, 400.f};
    def.wrap = false;
    layout.Layout(Plain("hello world\nok"), def, m, r);
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"helloworld", "ok"}));
    // Eleven characters at 10 px: the space has no glyph in the result but still takes its width.
    EXPECT_FLOAT_EQ(r.width, 110.f);
}

TEST(TextLayout, PlacesLinesByAlignmentInTheBox)
{
    struct Case
    {
        TextAnchor anchor;
        float firstX;   // left edge of the line "abcd" (40 px) in a 100 px box starting at x = 10
        float baseline; // first baseline in a 200 px box starting at y = 50 (one line: 25 px tall, ascent 20)
    };
    // The box leaves 60 px beside the line, so x starts at 10, 40 or 70. y grows upwards: the
    // box's top is 250, and 250 - 20 gives baseline 230. In the middle, (200 - 25) / 2 = 87.5 is
    // left above the line, giving 250 - 87.5 - 20 = 142.5. At the bottom the line's top is 75 and
    // its baseline 55.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 10.f, 230.f},     {TextAnchor::UpperCenter, 40.f, 230.f},
        {TextAnchor::UpperRight, 70.f, 230.f},    {TextAnchor::MiddleLeft, 10.f, 142.5f},
        {TextAnchor::MiddleCenter, 40.f, 142.5f}, {TextAnchor::LowerRight, 70.f, 55.f},
    };
    FixedMetrics m;
    TextLayout layout;
    TextLayoutResult r;
    for (const Case& c : cases)
    {
        TextBoxDef def;
        def.box = {10.f, 50.f, 100.f, 200.f};
        def.alignment = c.anchor;
        layout.Layout(Plain("abcd"), def, m, r);
        ASSERT_EQ(r.glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(r.glyphs[0].x, c.firstX) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(r.glyphs[3].x, c.firstX + 30.f) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(r.glyphs[0].baseline, c.baseline) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayout, RunsKeepTheirSizeAndColourAndTheLineTakesTheTallest)
{
    FixedMetrics m;
    TextLayout layout;
    TextLayoutResult r;
    const engine::Color red{1.f, 0.f, 0.f, 1.f};
    std::vector<TextRun> runs = {{"ab", 20.f, engine::Color::white(), false, false}, {"CD", 40.f, red, true, false}};
    TextBoxDef def;
    def.box = {0.f, 0.f, 500.f, 100.f};
    layout.Layout(runs, def, m, r);
    ASSERT_EQ(r.glyphs.size(), 4u);
    // "ab" takes 2 × 10 px, and "C" at size 40 takes 20 more, which puts "D" at 40.
    EXPECT_FLOAT_EQ(r.glyphs[2].x, 20.f);
    EXPECT_FLOAT_EQ(r.glyphs[3].x, 40.f);
    EXPECT_EQ(r.glyphs[3].color, red);
    EXPECT_EQ(r.glyphs[3].style, engine::kTextBold);
    // The tall run decides both: 40 × 1.25 = 50 high, and the box's top 100 less its ascent 40
    // gives baseline 60.
    EXPECT_FLOAT_EQ(r.lines[0].height, 50.f);
    EXPECT_FLOAT_EQ(r.glyphs[0].baseline, 60.f) << "one baseline for the whole line, below the tall run's ascent";
    EXPECT_FLOAT_EQ(r.glyphs[0].baseline, r.glyphs[3].baseline);
}

TEST(TextLayout, TruncateDropsLinesBelowTheBoxButKeepsTheFirst)
{
    FixedMetrics m;
    TextLayout layout;
    TextLayoutResult r;
    TextBoxDef def;
    def.box = {0.f, 0.f, 500.f, 60.f};
    def.truncate = true;
    layout.Layout(Plain("a\nb\nc\nd"), def, m, r); // 25 px lines: two fit in 60
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(r.truncated);
    // Even one 25 px line is too tall now, yet the first line stays.
    def.box.height = 10.f;
    layout.Layout(Plain("a\nb"), def, m, r);
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"a"}));
}

TEST(TextLayout, FitsTellsWhetherAScaledTextFitsTheBox)
{
    FixedMetrics m;
    TextLayout layout;
    TextBoxDef def;
    def.box = {0.f, 0.f, 100.f, 30.f};
    auto runs = Plain("hello", 20.f); // 50 × 25 at scale 1
    // At 1.5 the text is 37.5 px tall, over the box's 30.
    EXPECT_TRUE(layout.Fits(runs, 1.f, def, m));
    EXPECT_FALSE(layout.Fits(runs, 1.5f, def, m)) << "too tall";
    // With wrapping on, the long word would be broken to fit the width. With it off and height to
    // spare, only the width can fail: 50 × 2.5 = 125 against 100.
    def.wrap = false;
    def.box.height = 1000.f;
    EXPECT_FALSE(layout.Fits(runs, 2.5f, def, m)) << "too wide";
}

TEST(Utf8, DecodesCodePointsAndReplacesBrokenBytes)
{
    struct Case
    {
        std::string text;
        std::vector<char32_t> cps;
    };
    // Broken input costs one U+FFFD per byte, not one per sequence, and decoding resumes at the
    // next byte, so the "x" after 0xFF survives.
    const std::vector<Case> cases = {
        {"A\xC3\xA9", {'A', 0xE9}},
        {"\xE4\xBD\xA0", {0x4F60}},
        {"\xF0\x9F\x92\xB0", {0x1F4B0}},
        {"\xC3", {0xFFFD}},                         // cut short
        {"\xC0\x80", {0xFFFD, 0xFFFD}},             // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}, // surrogate
        {"\xFFx", {0xFFFD, 'x'}},
    };
    for (const Case& c : cases)
    {
        std::vector<char32_t> got;
        // Next moves i forward itself, so the loop has no step of its own; it must advance even on
        // a broken byte or the loop would not end.
        for (size_t i = 0; i < c.text.size();)
            got.push_back(engine::Utf8::Next(c.text, i));
        EXPECT_EQ(got, c.cps);
    }
}

} // namespace
