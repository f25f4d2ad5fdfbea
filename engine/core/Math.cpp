/*
 * Turns the digit pairs of an HTML colour into bytes, then into a float Color.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine
{

static int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Color::TryParseHtml(const char* text, Color& out)
{
    if (text == nullptr || text[0] != '#')
        return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8)
        return false;
    // Alpha starts at 255, so the six-digit form comes out opaque.
    uint8_t ch[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i)
    {
        int hi = HexDigit(text[1 + 2 * i]);
        int lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0)
            return false;
        // In "#FF8000", i = 1 reads '8' and '0', giving 8 * 16 + 0 = 128.
        ch[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    // Reached only once every digit has passed, so a failed parse leaves out untouched.
    out = FromRGBA(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

} // namespace engine
