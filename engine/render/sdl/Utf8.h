#pragma once
// Reading UTF-8 one code point at a time. Malformed bytes read as U+FFFD, one byte each, so a broken string
// still draws (with replacement marks) instead of stopping.
#include <cstddef>
#include <string_view>

namespace engine
{

class Utf8
{
public:
    // The code point starting at s[i]; i moves past it. Call only with i < s.size().
    static char32_t Next(std::string_view s, size_t& i);
};

} // namespace engine
