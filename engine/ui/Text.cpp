/*
 * Stores a string with a change counter and works out its styled runs or plain text afresh on each
 * request.
 */
#include "engine/ui/Text.h"

namespace engine
{

void Text::SetText(std::string_view text)
{
    if (text == m_text)
        return;
    m_text.assign(text);
    ++m_version;
}

std::vector<TextRun> Text::Runs() const
{
    float size = static_cast<float>(fontSize);
    bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    if (!richText)
        return m_text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{m_text, size, color, bold, italic}};
    std::vector<TextRun> runs = RichText::Parse(m_text, size, color);
    for (TextRun& r : runs)
    {
        // The base style is ORed in, so markup can add bold or italic to a run but cannot take
        // away what fontStyle sets.
        r.bold = r.bold || bold;
        r.italic = r.italic || italic;
    }
    return runs;
}

std::string Text::PlainText() const
{
    return richText ? RichText::Strip(m_text) : m_text;
}

} // namespace engine
