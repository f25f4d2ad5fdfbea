/*
 * Splits marked-up text into styled runs in two stages. Tokenize cuts the input into plain text
 * and tags, falling back to plain text for whatever ParseTag rejects. Parse then pairs opening and
 * closing tags and walks the tokens again, keeping stacks of sizes and colours and counters for
 * bold and italic; unpaired tags are emitted as text. Tokens hold views into the caller's string
 * and live only inside Parse, while the returned runs own their text.
 */
#include "engine/ui/RichText.h"

#include "engine/core/FloatChars.h"

#include <cctype>
#include <charconv>
#include <string>

namespace engine
{

namespace
{

enum class TagKind
{
    Size,
    Color,
    Bold,
    Italic
};

enum class TokenKind
{
    Text,
    Open,
    Close
};

// raw spans the whole tag with its brackets, so an unpaired tag can be put back unchanged. size
// and color carry a value only for an opening tag of that kind.
struct Token
{
    TokenKind kind = TokenKind::Text;
    std::string_view raw;
    TagKind tag = TagKind::Bold;
    float size = 0.f;
    Color color;
    bool matched = false;
};

Token TextToken(std::string_view raw)
{
    Token t;
    t.raw = raw;
    return t;
}

// The casts matter: bytes above 127, as in UTF-8 text, can be negative as char, which std::tolower
// does not allow.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// Strips one pair of equal quotes. The length check keeps a lone quote from being taken as both
// ends.
std::string_view Unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseSize(std::string_view v, float& out)
{
    v = Unquote(v);
    if (v.empty())
        return false;
    float f = 0.f;
    auto [end, ec] = engine::FloatFromChars(v.data(), v.data() + v.size(), f);
    // The number has to fill the whole value, so 24 is accepted and 24px is not. Writing the test
    // as !(f > 0) also rejects NaN.
    if (ec != std::errc{} || end != v.data() + v.size() || !(f > 0.f))
        return false;
    out = f;
    return true;
}

// Reads the inside of <...>; false when it is not a tag this markup knows.
bool ParseTag(std::string_view inner, Token& t)
{
    if (!inner.empty() && inner[0] == '/')
    {
        std::string_view name = inner.substr(1);
        t.kind = TokenKind::Close;
        if (EqualsNoCase(name, "size"))
            t.tag = TagKind::Size;
        else if (EqualsNoCase(name, "color"))
            t.tag = TagKind::Color;
        else if (EqualsNoCase(name, "b"))
            t.tag = TagKind::Bold;
        else if (EqualsNoCase(name, "i"))
            t.tag = TagKind::Italic;
        else
            return false;
        return true;
    }
    t.kind = TokenKind::Open;
    if (EqualsNoCase(inner, "b"))
    {
        t.tag = TagKind::Bold;
        return true;
    }
    if (EqualsNoCase(inner, "i"))
    {
        t.tag = TagKind::Italic;
        return true;
    }
    // No blanks are trimmed, so "size =3" is not a tag. The 5 here and the 6 below are the lengths
    // of the prefixes.
    if (StartsWithNoCase(inner, "size="))
    {
        t.tag = TagKind::Size;
        return ParseSize(inner.substr(5), t.size);
    }
    if (StartsWithNoCase(inner, "color="))
    {
        t.tag = TagKind::Color;
        return RichText::TryParseColor(Unquote(inner.substr(6)), t.color);
    }
    return false;
}

// Joining the raw parts of the tokens gives the input back exactly. Each turn of the loop either
// ends it or moves i forward.
std::vector<Token> Tokenize(std::string_view s)
{
    std::vector<Token> out;
    size_t i = 0;
    auto text = [&](size_t from, size_t to) {
        if (to > from)
            out.push_back(TextToken(s.substr(from, to - from)));
    };
    while (i < s.size())
    {
        size_t lt = s.find('<', i);
        if (lt == std::string_view::npos)
        {
            text(i, s.size());
            break;
        }
        text(i, lt);
        size_t gt = s.find('>', lt + 1);
        if (gt == std::string_view::npos)
        {
            text(lt, s.size());
            break;
        }
        // "a < b <size=3>": the first '<' is plain text; the tag starts at the last '<' before '>'.
        size_t inner = s.find('<', lt + 1);
        if (inner != std::string_view::npos && inner < gt)
        {
            text(lt, inner);
            i = inner;
            continue;
        }
        Token t;
        t.raw = s.substr(lt, gt + 1 - lt);
        // ParseTag may have changed kind before failing, so the token is rebuilt as plain text
        // rather than reused.
        if (!ParseTag(s.substr(lt + 1, gt - lt - 1), t))
            t = TextToken(t.raw);
        out.push_back(t);
        i = gt + 1;
    }
    return out;
}

struct NamedColor
{
    const char* name;
    Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", Color::FromRGBA(0x00, 0xff, 0xff)},      {"black", Color::FromRGBA(0x00, 0x00, 0x00)},
    {"blue", Color::FromRGBA(0x00, 0x00, 0xff)},      {"brown", Color::FromRGBA(0xa5, 0x2a, 0x2a)},
    {"cyan", Color::FromRGBA(0x00, 0xff, 0xff)},      {"darkblue", Color::FromRGBA(0x00, 0x00, 0xa0)},
    {"fuchsia", Color::FromRGBA(0xff, 0x00, 0xff)},   {"green", Color::FromRGBA(0x00, 0x80, 0x00)},
    {"grey", Color::FromRGBA(0x80, 0x80, 0x80)},      {"gray", Color::FromRGBA(0x80, 0x80, 0x80)},
    {"lightblue", Color::FromRGBA(0xad, 0xd8, 0xe6)}, {"lime", Color::FromRGBA(0x00, 0xff, 0x00)},
    {"magenta", Color::FromRGBA(0xff, 0x00, 0xff)},   {"maroon", Color::FromRGBA(0x80, 0x00, 0x00)},
    {"navy", Color::FromRGBA(0x00, 0x00, 0x80)},      {"olive", Color::FromRGBA(0x80, 0x80, 0x00)},
    {"orange", Color::FromRGBA(0xff, 0xa5, 0x00)},    {"purple", Color::FromRGBA(0x80, 0x00, 0x80)},
    {"red", Color::FromRGBA(0xff, 0x00, 0x00)},       {"silver", Color::FromRGBA(0xc0, 0xc0, 0xc0)},
    {"teal", Color::FromRGBA(0x00, 0x80, 0x80)},      {"white", Color::FromRGBA(0xff, 0xff, 0xff)},
    {"yellow", Color::FromRGBA(0xff, 0xff, 0x00)},
};

} // namespace

bool RichText::TryParseColor(std::string_view value, Color& out)
{
    // The copy supplies the terminating zero that a C string needs and a string_view does not
    // guarantee.
    if (!value.empty() && value[0] == '#')
        return Color::TryParseHtml(std::string(value).c_str(), out);
    for (const NamedColor& n : kNamedColors)
        if (EqualsNoCase(value, n.name))
        {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize, Color baseColor)
{
    std::vector<Token> tokens = Tokenize(text);
    // Pair each closing tag with the innermost open tag of its kind; crossed or stray tags stay unpaired.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        Token& t = tokens[i];
        // Only the top of the stack is compared. In the order open b, open i, x, close b, close i,
        // the closing b meets i on top and stays unpaired, while the closing i still pairs. The
        // result is the b tag as plain text, then x and the closing b in italic.
        if (t.kind == TokenKind::Open)
            open.push_back(i);
        else if (t.kind == TokenKind::Close && !open.empty() && tokens[open.back()].tag == t.tag)
        {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }

    std::vector<TextRun> runs;
    // The base values stay at the bottom: matched tags are properly nested, so each pop removes
    // what its own opening tag pushed, and back() is valid throughout.
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{baseColor};
    // Counters rather than flags, so text after an inner closing b is still bold while an outer b
    // is open.
    int bold = 0, italic = 0;
    auto emit = [&](std::string_view s) {
        if (s.empty())
            return;
        // Built without text first, so that its style can be compared with the last run. A bold
        // pair around nothing thus leaves its plain neighbours as one run.
        TextRun style{std::string(), sizes.back(), colors.back(), bold > 0, italic > 0};
        if (!runs.empty() && runs.back().size == style.size && runs.back().color == style.color &&
            runs.back().bold == style.bold && runs.back().italic == style.italic)
        {
            runs.back().text.append(s);
            return;
        }
        style.text.assign(s);
        runs.push_back(std::move(style));
    };
    for (const Token& t : tokens)
    {
        if (t.kind == TokenKind::Text || !t.matched)
        {
            emit(t.raw);
            continue;
        }
        bool opening = t.kind == TokenKind::Open;
        switch (t.tag)
        {
        case TagKind::Size:
            if (opening)
                sizes.push_back(t.size);
            else
                sizes.pop_back();
            break;
        case TagKind::Color:
            if (opening)
                colors.push_back(t.color);
            else
                colors.pop_back();
            break;
        case TagKind::Bold:
            bold += opening ? 1 : -1;
            break;
        case TagKind::Italic:
            italic += opening ? 1 : -1;
            break;
        }
    }
    return runs;
}

// Size and colour are arbitrary here, as only the text is read. Going through Parse keeps unpaired
// and unknown tags in the result, just as they appear in the runs.
std::string RichText::Strip(std::string_view text)
{
    std::string out;
    for (const TextRun& r : Parse(text, 1.f, Color::white()))
        out += r.text;
    return out;
}

} // namespace engine
