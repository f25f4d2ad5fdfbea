#pragma once
// Text forms of preference values, shared by the store's loader, the text file and the store command.
// Numbers are strict: the whole text must be the number, ints must fit 32 bits, floats must be finite and fit a float.
#include "engine/prefs/PrefsEntry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class PrefsValueText
{
public:
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    // Shortest text that parses back to exactly the same float ("0.1", "-0", "1e-45").
    static std::string FormatFloat(float value);
    // The value text of a PrefsEntry.
    static std::string Format(const PrefsValue& value);
    // Parses a value text of the given type; a string is taken as it is.
    static std::optional<PrefsValue> Parse(PrefsType type, std::string_view text);

    // Double-quoted with \" \\ \n \r \t and \xHH for the other control bytes; everything else (UTF-8 included)
    // is kept as it is, so a backup file stays readable.
    static std::string Quote(std::string_view text);
    // Reads a quoted text starting at text[pos] == '"'; on success pos is just past the closing quote.
    // On failure returns nullopt and sets error.
    static std::optional<std::string> Unquote(std::string_view text, std::size_t& pos, std::string& error);
    // True when a string must be quoted to be shown unambiguously on one line: empty, control bytes,
    // quotes, backslashes or blanks at either end.
    static bool NeedsQuoting(std::string_view text);
};

} // namespace engine
