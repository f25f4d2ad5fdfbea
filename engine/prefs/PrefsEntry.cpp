/*
 * Converts between PrefsType, its text name and the variant's alternative; ParsePrefsType compares
 * against PrefsTypeName, so the names are spelled in one place.
 */
#include "engine/prefs/PrefsEntry.h"

namespace engine
{

std::string_view PrefsTypeName(PrefsType type)
{
    switch (type)
    {
    case PrefsType::Int:
        return "int";
    case PrefsType::Float:
        return "float";
    case PrefsType::String:
        return "string";
    }
    return "?";
}

std::optional<PrefsType> ParsePrefsType(std::string_view name)
{
    for (PrefsType type : {PrefsType::Int, PrefsType::Float, PrefsType::String})
    {
        if (PrefsTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}

PrefsType TypeOf(const PrefsValue& value)
{
    // Relies on the variant's order: a string has index 2, which is PrefsType::String.
    return static_cast<PrefsType>(value.index());
}

} // namespace engine
