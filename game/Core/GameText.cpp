/*
 * Looks up display text by key and fills numbered placeholders with ready-made strings. Keyed
 * requests go to the Localization instance, while FormatText runs the local composer on a format
 * the caller already holds. That composer also stands in for keyed formatting when no Localization
 * exists.
 */
#include "game/Core/GameText.h"

#include "toolkit/Util/Localization.h"

#include <cstddef>
#include <string>
#include <vector>

namespace
{

// Composite format: {0}, {1}, ... take the arguments; "{{" and "}}" stand for single braces. A placeholder
// without an argument is left as written, so a text with a wrong placeholder still shows.
std::string Compose(std::string_view format, std::initializer_list<std::string> args)
{
    const std::vector<std::string_view> values(args.begin(), args.end());
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c)
        {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '{')
        {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // At most five digits are read, which keeps index from overflowing on a long run of
            // digits.
            while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i < 6)
            {
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < format.size() && format[j] == '}' && index < values.size())
            {
                out.append(values[index]);
                // Leaves i on the closing brace; the loop's own increment then steps past it.
                i = j;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

} // namespace

namespace GameText
{

std::string GetString(std::string_view key)
{
    const Localization* loc = Localization::Instance();
    return loc ? loc->GetString(key) : std::string();
}

// Without a Localization the key itself serves as the format, whereas GetString returns an empty
// string then.
std::string GetFormatString(std::string_view key, std::initializer_list<std::string> args)
{
    const Localization* loc = Localization::Instance();
    if (loc == nullptr)
        return Compose(key, args);
    Localization::FormatArgs store;
    for (const std::string& a : args)
        store.push_back(std::string_view(a));
    return loc->GetFormatStringArgs(key, store);
}

std::string FormatText(std::string_view format, std::initializer_list<std::string> args)
{
    return Compose(format, args);
}

} // namespace GameText
