/*
 * Makes phrases inside a text coloured and clickable. OnClick only collects entries; AddListeners
 * finds the phrases, rebuilds the shown text with colour tags and lays unseen buttons over them.
 * Spans and click indices count bytes of m_plain, not of the tagged text. The buttons are placed
 * from estimated character widths, so after a change of entries, font size or rectangle width
 * AddListeners has to run again.
 */
#include "toolkit/Game/UI/PrivacyHyperText.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace
{
// The layout estimate, in font sizes.
constexpr float kWideAdvance = 1.f;
// At font size 20 a wide character takes 20 units, a narrow one 11 and a space 6; a line is 26
// high at lineSpacing 1.
constexpr float kNarrowAdvance = 0.55f;
constexpr float kSpaceAdvance = 0.3f;
constexpr float kLineHeight = 1.3f;

// One code point of UTF-8 at text[i]; i moves past it.
char32_t NextCodePoint(const std::string& text, size_t& i)
{
    const auto b = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the length. A byte that fits no pattern counts as one
    // character, so the walk still moves on.
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // The mask keeps the first byte's payload. For E7 BD 91 that is 7, and two shifts by 6 bits
    // bring it to 0x7F51.
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len && i + static_cast<size_t>(k) < text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    // A sequence cut off at the end takes i past text.size(), so callers must loop on i < size().
    i += static_cast<size_t>(len);
    return cp;
}

bool IsWide(char32_t cp)
{
    // Blocks of East Asian characters and full-width forms, estimated at a whole em.
    return (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6);
}

float Advance(char32_t cp)
{
    if (cp == U' ')
        return kSpaceAdvance;
    return IsWide(cp) ? kWideAdvance : kNarrowAdvance;
}

std::string Hex(engine::Color c)
{
    // The clamp keeps each channel to two hex digits; 0.5 gives 127.5, rounded to 128, written 80.
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}
} // namespace

void PrivacyHyperText::OnClick(const std::string& phrase, ClickCallback callback)
{
    if (text == nullptr)
        text = gameObject()->GetComponent<engine::Text>();
    // The colour is taken now, so a later change of the text's colour does not reach this entry.
    OnClick(phrase, text ? text->color : engine::Color::white(), std::move(callback));
}

void PrivacyHyperText::OnClick(const std::string& phrase, engine::Color color, ClickCallback callback)
{
    // An empty phrase would be found at position 0 and make a span of no length.
    if (phrase.empty() || !callback)
        return;
    entries.push_back({phrase, color, std::move(callback)});
}

void PrivacyHyperText::AddListeners()
{
    if (text == nullptr)
        text = gameObject()->GetComponent<engine::Text>();
    if (text == nullptr)
        return;
    // Only an untagged text may be read back; on a repeated run the tags would be taken for words.
    if (!m_coloured)
        m_plain = text->text();
    // From here on the text holds the colour tags; plainText() keeps the words as written.
    ClearAreas();
    m_spans.clear();
    for (size_t e = 0; e < entries.size(); ++e)
    {
        // Only the first occurrence of a phrase becomes a link; a phrase that is not found is
        // skipped.
        const size_t at = m_plain.find(entries[e].ClickStr);
        if (at == std::string::npos)
            continue;
        // A phrase inside another's span would split its colour tags: the first entry keeps the place.
        const bool overlaps = std::any_of(m_spans.begin(), m_spans.end(), [&](const Span& s) {
            // The ranges are half open: a span at 3 with length 4 ends before 7, so a phrase
            // starting at 7 still fits beside it.
            return at < s.begin + s.length && s.begin < at + entries[e].ClickStr.size();
        });
        if (!overlaps)
            m_spans.push_back({at, entries[e].ClickStr.size(), e});
    }
    // The text is built from left to right and needs the spans by position. The sort works on a
    // copy, leaving m_spans in entry order, where the earlier entry wins an overlap.
    std::vector<Span> ordered = m_spans;
    std::sort(ordered.begin(), ordered.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    std::string coloured;
    size_t from = 0;
    for (const Span& s : ordered)
    {
        coloured += m_plain.substr(from, s.begin - from);
        coloured += "<color=" + Hex(entries[s.entry].Color) + ">" + m_plain.substr(s.begin, s.length) + "</color>";
        from = s.begin + s.length;
    }
    coloured += m_plain.substr(from);
    text->richText = true;
    text->SetText(coloured);
    m_coloured = true;
    for (size_t i = 0; i < m_spans.size(); ++i)
        PlaceAreas(i);
}

std::string PrivacyHyperText::plainText() const
{
    if (m_coloured || text == nullptr)
        return m_plain;
    return text->text();
}

void PrivacyHyperText::SetPlainText(const std::string& value)
{
    if (text == nullptr)
        text = gameObject()->GetComponent<engine::Text>();
    if (text == nullptr)
        return;
    m_plain = value;
    // Once coloured, this puts up the bare words only until AddListeners searches the new m_plain
    // and tags it again.
    text->SetText(value);
    if (m_coloured)
        AddListeners();
}

void PrivacyHyperText::RemoveListeners()
{
    ClearAreas();
    m_spans.clear();
    // The entries go too, so OnClick has to register phrases again before the next AddListeners.
    entries.clear();
    if (m_coloured && text)
        text->SetText(m_plain);
    m_coloured = false;
}

bool PrivacyHyperText::ClickCharacter(size_t index)
{
    // The index is a byte offset into the plain text; any byte of a phrase reaches its entry.
    for (const Span& s : m_spans)
        if (index >= s.begin && index < s.begin + s.length)
        {
            // A copy: the callback may remove the listeners.
            const Entry entry = entries[s.entry];
            entry.Callback(entry.ClickStr);
            return true;
        }
    return false;
}

void PrivacyHyperText::ClearAreas()
{
    // By id: an area may already have gone with its scene.
    for (uint64_t id : m_areas)
        if (engine::GameObject* area = world().FindById(id))
            world().Destroy(area);
    m_areas.clear();
}

void PrivacyHyperText::PlaceAreas(size_t spanIndex)
{
    const Span span = m_spans[spanIndex];
    engine::RectTransform* own = gameObject()->GetComponent<engine::RectTransform>();
    if (own == nullptr)
        return;
    const float em = static_cast<float>(text->fontSize);
    const float width = own->size().x;
    const float lineHeight = em * kLineHeight * text->lineSpacing;
    // Walk the text as the wrapped layout does (greedy, breaking anywhere), noting the pen's box over the span.
    struct Piece
    {
        int line;
        float x0, x1;
    };
    std::vector<Piece> pieces;
    float x = 0.f;
    int line = 0;
    for (size_t i = 0; i < m_plain.size();)
    {
        const size_t at = i;
        const char32_t cp = NextCodePoint(m_plain, i);
        if (cp == U'\n')
        {
            x = 0.f;
            ++line;
            continue;
        }
        const float adv = Advance(cp) * em;
        // A space does not open a new line, and x > 0 keeps an overwide character from leaving an
        // empty line. With width 100 and em 20, five wide characters fit; the sixth would reach
        // 120 and wraps. The 0.01 absorbs rounding.
        if (x > 0.f && x + adv > width + 0.01f && cp != U' ')
        {
            x = 0.f;
            ++line;
        }
        if (at >= span.begin && at < span.begin + span.length)
        {
            // One piece per line: a phrase that wraps gets a separate button on each line it
            // touches.
            if (pieces.empty() || pieces.back().line != line)
                pieces.push_back({line, x, x + adv});
            else
                pieces.back().x1 = x + adv;
        }
        x += adv;
        if (at >= span.begin + span.length)
            break;
    }
    for (const Piece& p : pieces)
    {
        engine::GameObject* area = world().CreateGameObject(fmt::format("link[{}]", spanIndex), gameObject());
        auto* rect = area->AddComponent<engine::RectTransform>();
        // From the rectangle's upper-left corner; half an em of slack on each side.
        rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        rect->SetPivot({0.f, 1.f});
        rect->SetAnchoredPosition({p.x0 - 0.5f * em, -static_cast<float>(p.line) * lineHeight});
        rect->SetSizeDelta({p.x1 - p.x0 + em, lineHeight});
        auto* hit = area->AddComponent<engine::Image>();
        // Alpha 0 keeps the area from covering the words.
        hit->color = engine::Color(1.f, 1.f, 1.f, 0.f);
        auto* button = area->AddComponent<engine::Button>();
        button->transition = engine::ButtonTransition::None;
        const size_t begin = span.begin;
        // The span's first byte stands for the whole phrase, so all pieces of a wrapped one run
        // the same callback.
        button->onClick.AddListener([this, begin] { ClickCharacter(begin); });
        m_areas.push_back(area->id());
    }
}

void PrivacyHyperText::RemapReferences(const engine::CloneMap& map)
{
    text = map.Remap(text);
}
