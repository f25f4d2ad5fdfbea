#pragma once
// std::from_chars and std::to_chars for floating point where the standard library has them, and equivalents where
// it does not (libc++ before version 17, the browser build's). The equivalents keep the strict form: no leading
// space, no '+', no hexadecimal, the whole range read or an error; and the shortest digits that read back.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine
{
namespace portable
{
inline float StrTo(const char* s, char** end, float)
{
    return std::strtof(s, end);
}
inline double StrTo(const char* s, char** end, double)
{
    return std::strtod(s, end);
}

template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value)
{
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, std::errc::invalid_argument};
    // No hexadecimal: the reading stops where an 'x' or a 'p' would start one, as from_chars's decimal form does.
    std::string text(first, last);
    text.resize(std::min(text.size(), text.find_first_of("xXpP")));
    char* end = nullptr;
    errno = 0;
    const T v = StrTo(text.c_str(), &end, T{});
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (v == 0 || std::abs(v) > 1))
        return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
}

// The shortest round-trip digits of a finite value, spelled out without an exponent.
inline std::to_chars_result ToCharsFixed(char* first, char* last, double value)
{
    char sci[40];
    int precision = 1;
    for (; precision < 17; ++precision)
    {
        std::snprintf(sci, sizeof sci, "%.*e", precision - 1, value);
        if (std::strtod(sci, nullptr) == value)
            break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", precision - 1, value);
    const char* e = std::strchr(sci, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    const int decimals = std::max(0, precision - 1 - exponent);
    const int written = std::snprintf(first, static_cast<size_t>(last - first), "%.*f", decimals, value);
    if (written < 0 || written >= last - first)
        return {last, std::errc::value_too_large};
    return {first + written, std::errc()};
}
} // namespace portable

template <class T> std::from_chars_result FloatFromChars(const char* first, const char* last, T& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value, std::chars_format::general);
#else
    return portable::FromChars(first, last, value);
#endif
}

// The shortest fixed-point digits that read back to the same double (std::to_chars with chars_format::fixed).
inline std::to_chars_result DoubleToCharsFixed(char* first, char* last, double value)
{
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::fixed);
#else
    return portable::ToCharsFixed(first, last, value);
#endif
}

} // namespace engine
