/*
 * Checks how marked-up text is split into styled runs, and what Text makes of those runs. Most
 * cases feed a string to RichText::Parse with a base size and colour and compare the whole list of
 * runs, so where a run begins and ends matters as much as its style. Tags that cannot be applied
 * must come back as plain characters. The remaining tests cover stripping, the version counter of
 * Text, its font style and the anchor fractions used to place text in a box.
 */
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace engine
{
// GoogleTest finds this printer by argument-dependent lookup, so it has to live in the namespace
// of TextRun. Without it a failed comparison would show the runs as raw bytes.
inline void PrintTo(const TextRun& r, std::ostream* os)
{
    *os << "{\"" << r.text << "\", size " << r.size << ", rgba " << r.color.r << " " << r.color.g << " " << r.color.b
        << " " << r.color.a << (r.bold ? ", bold" : "") << (r.italic ? ", italic" : "") << "}";
}
} // namespace engine

namespace
{
// The style handed to Parse: whatever a tag does not override must come back with these values.
const Color kBase{0.1f, 0.2f, 0.3f, 1.f};
constexpr float kSize = 40.f;

// Spells out an expected run, naming just the fields that differ from the base style.
TextRun TR(std::string text, float size = kSize, Color color = kBase, bool bold = false, bool italic = false)
{
    return {std::move(text), size, color, bold, italic};
}
const Color kRed = Color::FromRGBA(255, 0, 0);
const Color kYellow = Color::FromRGBA(255, 255, 0);
} // namespace

TEST(RichText, ParsesSizeAndColourTagsIntoRuns)
{
    struct Case
    {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A closing tag returns to the enclosing value, not to the base: in the nested case d goes
    // back to size 30 after c's 10 and stays yellow. Neighbouring pieces of equal style join into
    // one run, as y and z do, and an empty element yields no run. Colour names ignore case, and a
    // fourth hex pair is the alpha, 80 being 128.
    const Case cases[] = {
        {"plain", {TR("plain")}},
        {"", {}},
        {"a<size=20>b</size>c", {TR("a"), TR("b", 20.f), TR("c")}},
        {"ML+2 <size=20>max</size>", {TR("ML+2 "), TR("max", 20.f)}},
        {"<color=#FF0000>r</color>", {TR("r", kSize, kRed)}},
        {"<color=#ff000080>half</color>", {TR("half", kSize, Color::FromRGBA(255, 0, 0, 128))}},
        {"<color=red>x</color>y", {TR("x", kSize, kRed), TR("y")}},
        {"<color=Orange>o</color>", {TR("o", kSize, Color::FromRGBA(255, 165, 0))}},
        {"<color=grey>g</color>", {TR("g", kSize, Color::FromRGBA(128, 128, 128))}},
        {"<color=\"#FFFF00\">q</color>", {TR("q", kSize, kYellow)}},
        {"<size=30>a<color=yellow>b<size=10>c</size>d</color>e</size>f",
         {TR("a", 30.f), TR("b", 30.f, kYellow), TR("c", 10.f, kYellow), TR("d", 30.f, kYellow), TR("e", 30.f),
          TR("f")}},
        {"<size=20></size>x", {TR("x")}},
        {"x<size=20>y</size><size=20>z</size>", {TR("x"), TR("yz", 20.f)}},
        {"<b>bold</b> <i>it</i>", {TR("bold", kSize, kBase, true), TR(" "), TR("it", kSize, kBase, false, true)}},
        {"line one\n<size=24>line two</size>", {TR("line one\n"), TR("line two", 24.f)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::Parse(c.text, kSize, kBase), c.runs) << c.text;
}

TEST(RichText, KeepsUnknownUnclosedAndMalformedTagsAsText)
{
    struct Case
    {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A rejected tag stays in the text along with its partner, and joins what surrounds it, so the
    // result is often a single run. Sizes must be positive numbers, and the three-digit #F00 is
    // refused. A bad tag does not spoil a good one around it: the stray </color> inside size 20 is
    // kept as text at size 20.
    const Case cases[] = {
        {"<foo>x</foo>", {TR("<foo>x</foo>")}},
        {"<size=20>never closed", {TR("<size=20>never closed")}},
        {"stray</color> close", {TR("stray</color> close")}},
        {"<size=abc>x</size>", {TR("<size=abc>x</size>")}},
        {"<size=0>x</size>", {TR("<size=0>x</size>")}},
        {"<size=-5>x</size>", {TR("<size=-5>x</size>")}},
        {"<color=#GG0000>x</color>", {TR("<color=#GG0000>x</color>")}},
        {"<color=#F00>x</color>", {TR("<color=#F00>x</color>")}},
        {"<color=chartreuse>x</color>", {TR("<color=chartreuse>x</color>")}},
        {"1 < 2 <size=10>x</size>", {TR("1 < 2 "), TR("x", 10.f)}},
        {"a > b", {TR("a > b")}},
        {"open <", {TR("open <")}},
        {"<size=20>a</color>b</size>", {TR("a</color>b", 20.f)}},
        // Crossed tags: </b> closes nothing open on top, so it and its <b> stay text.
        {"<b><i>x</b></i>", {TR("<b>"), TR("x</b>", kSize, kBase, false, true)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::Parse(c.text, kSize, kBase), c.runs) << c.text;
}

TEST(RichText, StripLeavesWhatThePlayerReads)
{
    // Nested tags are both removed while the text between them stays; unknown tags survive, just
    // as they do in Parse.
    EXPECT_EQ(RichText::Strip("Speed <size=20><color=#00FF00>ML+2</color></size>"), "Speed ML+2");
    EXPECT_EQ(RichText::Strip("<foo>kept</foo>"), "<foo>kept</foo>");

    Text t("<color=red>5</color> balls");
    EXPECT_EQ(t.PlainText(), "5 balls");
    // The switch is a plain field, read again at the next call: the same string now gives back its
    // tags, as one run.
    t.richText = false;
    EXPECT_EQ(t.PlainText(), "<color=red>5</color> balls");
    ASSERT_EQ(t.Runs().size(), 1u);
    EXPECT_EQ(t.Runs()[0].text, "<color=red>5</color> balls");
}

TEST(Text, VersionChangesOnlyWithTheString)
{
    Text t;
    // The starting value is not assumed; the later checks are relative to it.
    uint64_t v0 = t.version();
    t.SetText("");
    EXPECT_EQ(t.version(), v0);
    t.SetText("12");
    EXPECT_EQ(t.version(), v0 + 1);
    // Neither an equal string nor a new font size moves the version, so code that caches a
    // measured layout by version has to compare the size separately.
    t.SetText("12");
    t.fontSize = 10;
    EXPECT_EQ(t.version(), v0 + 1);
    t.SetText("13");
    EXPECT_EQ(t.version(), v0 + 2);
    EXPECT_EQ(t.text(), "13");
}

TEST(Text, FontStyleAppliesToEveryRun)
{
    Text t("a<size=10>b</size>");
    t.fontSize = 30;
    t.color = kRed;
    t.fontStyle = FontStyle::Bold;
    std::vector<TextRun> runs = t.Runs();
    ASSERT_EQ(runs.size(), 2u);
    // Bold and the colour reach both runs, while the size tag wins over fontSize: 30 for a, 10 for
    // b.
    EXPECT_EQ(runs[0], (TextRun{"a", 30.f, kRed, true, false}));
    EXPECT_EQ(runs[1], (TextRun{"b", 10.f, kRed, true, false}));
}

TEST(TextAnchor, FractionsPlaceTextInItsBox)
{
    // Fractions count from the lower-left corner with y upwards, so the upper row is y = 1 and not
    // 0.
    EXPECT_EQ(TextAnchorFraction(TextAnchor::UpperLeft), Vector2(0.f, 1.f));
    EXPECT_EQ(TextAnchorFraction(TextAnchor::MiddleCenter), Vector2(0.5f, 0.5f));
    EXPECT_EQ(TextAnchorFraction(TextAnchor::LowerRight), Vector2(1.f, 0.f));
    EXPECT_EQ(TextAnchorFraction(TextAnchor::MiddleRight), Vector2(1.f, 0.5f));
}
