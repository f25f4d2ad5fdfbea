/*
 * Turns PNG bytes back into raw pixels, so that a test can compare them with what it asked to be
 * written. DecodeFile loads the file and passes the bytes to Decode, which walks the chunks, joins
 * the IDAT payloads, unpacks them and drops the filter byte of each row. The first check that
 * fails returns at once with its message in error. Width, height and channels may already be set
 * by then, so a caller must look at error before using the rest.
 */
#pragma once
// Reads back the PNG files the engine writes, for tests: checks the signature, every chunk's CRC, the zlib
// header and Adler-32, and undoes the row filters. Knows only stored deflate blocks (what the engine writes); a
// compressed block is reported as an error, not decoded.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pngtest
{

struct Decoded
{
    std::string error; // empty when the file was read
    int width = 0;
    int height = 0;
    int channels = 0; // 3: RGB, 4: RGBA
    std::vector<uint8_t> pixels;
};

// Bit by bit, not from a table: independent of the writer's.
inline uint32_t Crc(const uint8_t* p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
    {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline uint32_t U32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

inline Decoded Decode(const std::vector<uint8_t>& f)
{
    Decoded d;
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (f.size() < 8 || !std::equal(sig, sig + 8, f.begin()))
        return d.error = "no PNG signature", d;
    std::vector<uint8_t> z;
    bool ended = false;
    // Here at stands on a chunk's length field. The 12 bytes around the data are length, type and
    // CRC, four each.
    for (size_t at = 8; at < f.size() && !ended;)
    {
        if (at + 12 > f.size())
            return d.error = "cut chunk", d;
        const uint32_t len = U32(&f[at]);
        if (at + 12 + len > f.size())
            return d.error = "cut chunk data", d;
        const std::string type(f.begin() + static_cast<long>(at) + 4, f.begin() + static_cast<long>(at) + 8);
        // The CRC covers the type and the data but not the length, hence the start at + 4 and the
        // size len + 4.
        if (Crc(&f[at + 4], len + 4) != U32(&f[at + 8 + len]))
            return d.error = "bad CRC in " + type, d;
        const uint8_t* data = &f[at + 8];
        if (type == "IHDR")
        {
            d.width = static_cast<int>(U32(data));
            d.height = static_cast<int>(U32(data + 4));
            // Accepts 8 bits per channel, colour type 2 (RGB) or 6 (RGBA), and zero for
            // compression, filter method and interlace.
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[10] || data[11] || data[12])
                return d.error = "unexpected IHDR", d;
            d.channels = data[9] == 2 ? 3 : 4;
        }
        else if (type == "IDAT")
            z.insert(z.end(), data, data + len);
        else if (type == "IEND")
            ended = true;
        at += 12 + len;
    }
    if (!ended || d.channels == 0)
        return d.error = "no IHDR or IEND", d;
    // Six bytes are the two of the header plus the four of the Adler-32. The header read as a
    // big-endian number must divide by 31: 0x78 0x01 is 30721, which is 31 * 991.
    if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0)
        return d.error = "bad zlib header", d;
    std::vector<uint8_t> raw;
    size_t at = 2;
    for (bool last = false; !last;)
    {
        if (at + 5 > z.size())
            return d.error = "cut deflate block", d;
        last = z[at] & 1;
        if ((z[at] >> 1) != 0)
            return d.error = "compressed block", d;
        // A stored block gives its length low byte first, then the same length with its bits
        // inverted: 5 is followed by 0xFFFA.
        const unsigned n = z[at + 1] | z[at + 2] << 8, nn = z[at + 3] | z[at + 4] << 8;
        if ((n ^ 0xFFFFu) != nn || at + 5 + n > z.size())
            return d.error = "bad stored block", d;
        raw.insert(raw.end(), z.begin() + static_cast<long>(at) + 5, z.begin() + static_cast<long>(at + 5 + n));
        at += 5 + n;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw)
        a = (a + byte) % 65521u, b = (b + a) % 65521u;
    if (at + 4 != z.size() || U32(&z[at]) != ((b << 16) | a))
        return d.error = "bad Adler-32", d;
    const size_t row = static_cast<size_t>(d.width) * static_cast<size_t>(d.channels);
    // Every row carries one filter byte before its pixels: a 2x2 RGB image has 14 raw bytes and
    // leaves 12 in pixels.
    if (raw.size() != (row + 1) * static_cast<size_t>(d.height))
        return d.error = "wrong amount of image data", d;
    for (int y = 0; y < d.height; ++y)
    {
        const uint8_t* r = &raw[static_cast<size_t>(y) * (row + 1)];
        if (r[0] != 0)
            return d.error = "row filter other than none", d;
        d.pixels.insert(d.pixels.end(), r + 1, r + 1 + row);
    }
    return d;
}

inline Decoded DecodeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Decoded d;
        d.error = "cannot open " + path;
        return d;
    }
    return Decode(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

} // namespace pngtest
