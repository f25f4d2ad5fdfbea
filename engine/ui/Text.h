#pragma once
// A UI text: a string drawn in its rectangle with a font size (canvas units), colour and alignment, broken into
// lines at '\n' and, with Wrap, at the rectangle's width. Rich text markup (see RichText) is read when richText is
// set. The string's version goes up on every real change, so a back end can keep the rendered text cached.
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class HorizontalWrapMode
{
    Wrap,
    Overflow
};

enum class VerticalWrapMode
{
    Truncate,
    Overflow
};

enum class FontStyle
{
    Normal,
    Bold,
    Italic,
    BoldAndItalic
};

class Text : public Graphic
{
public:
    TESSAR_CLONEABLE(Text)
    Text() = default;
    explicit Text(std::string text) : m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }
    void SetText(std::string_view text);
    uint64_t version() const { return m_version; }

    int fontSize = 40; // canvas units
    // Font family by name; empty: the UI font of the back end.
    std::string font;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f; // multiple of the font's line height
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Shrinks (or grows) the font between the two sizes until the text fits its rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool richText = true;
    // Above 0: drawn over an outline this many canvas units wide in outlineColor, so that the text reads over any
    // background (floating tips over the bricks).
    float outlineWidth = 0.f;
    Color outlineColor = Color::black();

    // The string cut into styled runs (one run in the base style when richText is off).
    std::vector<TextRun> Runs() const;
    // What the player reads: the string without markup when richText is on.
    std::string PlainText() const;

private:
    std::string m_text;
    uint64_t m_version = 1;
};

} // namespace engine
