#pragma once
// One stored preference as tools see it: key, type and the value as text.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine
{

// The stored type of a key. The integer values are what the prefs table's `type` column holds: do not renumber.
enum class PrefsType
{
    Int = 0,
    Float = 1,
    String = 2
};

// A typed value; the alternative index matches PrefsType.
using PrefsValue = std::variant<int, float, std::string>;

struct PrefsEntry
{
    std::string key;
    PrefsType type = PrefsType::Int;
    // Ints in decimal, floats in the shortest text that reads back to the same float, strings as they are.
    std::string value;

    bool operator==(const PrefsEntry&) const = default;
};

// "int", "float", "string": the names used by the text file and the store command.
std::string_view PrefsTypeName(PrefsType type);
std::optional<PrefsType> ParsePrefsType(std::string_view name);
PrefsType TypeOf(const PrefsValue& value);

} // namespace engine
