#pragma once
// Rich text markup of UI texts: <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <b>, <i>, nested,
// each closed by its </tag>. A tag that is not closed, a closing tag that closes nothing, and any unknown or
// malformed tag stay in the text as they were written (as the player would see them).
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// A stretch of text drawn in one style.
struct TextRun
{
    std::string text;
    float size = 0.f;
    Color color;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextRun&) const = default;
};

class RichText
{
public:
    // The runs of text in order; neighbours of the same style are merged, empty runs dropped.
    static std::vector<TextRun> Parse(std::string_view text, float baseSize, Color baseColor);
    // The text without its markup.
    static std::string Strip(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, orange, grey/gray, cyan,
    // magenta, purple, brown, lime, navy, ...), case-insensitive.
    static bool TryParseColor(std::string_view value, Color& out);
};

} // namespace engine
