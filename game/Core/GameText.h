#pragma once
// The data layer's texts: names, descriptions and formats from the language files. Without a Localization in the
// scene (the data layer alone in a test or a tool) a text is what a missing key gives: the empty string, or for a
// format the key itself used as the format.
#include <initializer_list>
#include <string>
#include <string_view>

namespace GameText
{

std::string GetString(std::string_view key);
// The text of key used as a format whose {0}, {1}, ... take args.
std::string GetFormatString(std::string_view key, std::initializer_list<std::string> args);
// Fills {0}, {1}, ... of an already localized text ("{{" and "}}" are single braces).
std::string FormatText(std::string_view format, std::initializer_list<std::string> args);

} // namespace GameText
