/*
 * Converts preference values to plain text and back, and strings to a one-line quoted form and
 * back. Format and Parse are a pair that switch on the value's type and leave strings raw, so
 * quoting is a separate step: Quote undoes through Unquote, and NeedsQuoting tells a caller when
 * the raw form would be unclear. Bad input comes back as nullopt, with a message only from
 * Unquote. Nothing here keeps state between calls.
 */
#include "engine/prefs/PrefsValueText.h"

#include "engine/core/FloatChars.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine
{
namespace
{
// from_chars does not take a leading '+', but people type one.
std::string_view DropPlus(std::string_view text)
{
    // "+5" becomes "5", but "+-5" keeps its plus so that the parser refuses it instead of reading
    // -5. A lone "+" is kept and refused too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

// Takes an unsigned char so that UTF-8 bytes from 0x80 up do not turn negative and count as
// control bytes.
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<int> PrefsValueText::ParseInt(std::string_view text)
{
    text = DropPlus(text);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so ptr must have reached the end:
    // "12abc" stops after 12 and is refused. 2147483648 is refused through ec as out of range.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<float> PrefsValueText::ParseFloat(std::string_view text)
{
    text = DropPlus(text);
    float value = 0.f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FloatFromChars(text.data(), end, value);
    // The isfinite test turns away an infinity or NaN that the parser itself may accept as a
    // number.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string PrefsValueText::FormatFloat(float value)
{
    // Formatted as a float, not widened to double first: 0.1f as a double would print as
    // 0.10000000149011612.
    return fmt::format("{}", value);
}

std::string PrefsValueText::Format(const PrefsValue& value)
{
    switch (TypeOf(value))
    {
    case PrefsType::Int:
        return fmt::format("{}", std::get<int>(value));
    case PrefsType::Float:
        return FormatFloat(std::get<float>(value));
    case PrefsType::String:
        return std::get<std::string>(value);
    }
    return {};
}

std::optional<PrefsValue> PrefsValueText::Parse(PrefsType type, std::string_view text)
{
    switch (type)
    {
    case PrefsType::Int:
        if (auto v = ParseInt(text))
            return std::optional<PrefsValue>(std::in_place, std::in_place_type<int>, *v);
        return std::nullopt;
    case PrefsType::Float:
        if (auto v = ParseFloat(text))
            return std::optional<PrefsValue>(std::in_place, std::in_place_type<float>, *v);
        return std::nullopt;
    case PrefsType::String:
        // A string cannot fail here; an empty text is a valid empty value.
        return std::optional<PrefsValue>(std::in_place, std::in_place_type<std::string>, text);
    }
    return std::nullopt;
}

std::string PrefsValueText::Quote(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char ch : text)
    {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Two digits are written even for small bytes (7 gives \x07), because Unquote reads
            // exactly two and a digit following in the text must stay separate.
            if (IsControl(c))
                out += fmt::format("\\x{:02X}", c);
            else
                out += ch;
        }
    }
    out += '"';
    return out;
}

// Scans once from the opening quote, decoding into a new string. pos moves only on success, so
// after an error it still points where the text began.
std::optional<std::string> PrefsValueText::Unquote(std::string_view text, std::size_t& pos, std::string& error)
{
    if (pos >= text.size() || text[pos] != '"')
    {
        error = "expected a text in double quotes";
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = pos + 1; i < text.size(); ++i)
    {
        const char ch = text[i];
        if (ch == '"')
        {
            pos = i + 1;
            return out;
        }
        if (ch != '\\')
        {
            out += ch;
            continue;
        }
        // A backslash as the last character leaves the loop and ends in the missing quote error.
        if (++i >= text.size())
            break;
        switch (text[i])
        {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x': {
            // A digit beyond the end counts as -1, like a bad one. For \x41, hi is 4 and lo is 1,
            // giving 65, the letter A.
            const int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0)
            {
                error = "\\x must be followed by two hex digits";
                return std::nullopt;
            }
            out += static_cast<char>(hi * 16 + lo);
            // Skips the two digits; the loop's own step then moves past the second one.
            i += 2;
            break;
        }
        default:
            error = fmt::format("unknown escape \\{} (use \\\" \\\\ \\n \\r \\t or \\xHH)", text[i]);
            return std::nullopt;
        }
    }
    error = "the closing double quote is missing";
    return std::nullopt;
}

bool PrefsValueText::NeedsQuoting(std::string_view text)
{
    // The empty test must come first, since front and back need at least one character. Blanks
    // inside the text are fine unquoted.
    if (text.empty() || text.front() == ' ' || text.back() == ' ')
        return true;
    for (char ch : text)
    {
        if (ch == '"' || ch == '\\' || IsControl(static_cast<unsigned char>(ch)))
            return true;
    }
    return false;
}

} // namespace engine
