/*
 * Decodes the lead byte into a length and its top bits, then adds six bits for each continuation
 * byte; C3 A9 gives 3 << 6 | 0x29 = U+00E9.
 */
#include "engine/render/sdl/Utf8.h"

namespace engine
{

char32_t Utf8::Next(std::string_view s, size_t& i)
{
    constexpr char32_t kBad = 0xFFFD;
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80)
        return c;
    int extra;
    char32_t cp;
    if ((c & 0xE0) == 0xC0)
        extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        extra = 3, cp = c & 0x07;
    else
        return kBad;
    // Here i is just past the lead byte and moves on only after full success, so a failed sequence
    // resumes at its second byte.
    if (i + extra > s.size())
        return kBad;
    for (int k = 0; k < extra; ++k)
    {
        unsigned char n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80)
            return kBad;
        cp = (cp << 6) | (n & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kBad;
    i += extra;
    return cp;
}

} // namespace engine
