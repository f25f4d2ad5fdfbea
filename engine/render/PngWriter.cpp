/*
 * Builds a PNG file in memory and writes it out. EncodePng puts a filter byte before each row, has
 * ZlibStored wrap the rows in a zlib stream and frames the parts with PutChunk. Two checksums are
 * involved: Adler-32 covers the raw rows inside the stream, CRC-32 each chunk around it. WritePng
 * encodes before it opens the file, so an invalid picture leaves an existing file untouched.
 */
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine
{

namespace
{

const std::array<uint32_t, 256>& CrcTable()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n)
        {
            uint32_t c = n;
            // Entry n is the remainder of byte n after eight shifts, low bit first, which is why
            // the CRC-32 polynomial appears with its bits reversed.
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t Crc32(const uint8_t* data, size_t len, uint32_t crc = 0xFFFFFFFFu)
{
    const auto& table = CrcTable();
    for (size_t i = 0; i < len; ++i)
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    // Returned without the final inversion, which PutChunk applies.
    return crc;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    // Most significant byte first, as PNG and the zlib checksum need: 540 is written as 00 00 02
    // 1C.
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    // An index and not a pointer, because the inserts may reallocate out.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data, not the length.
    PutU32(out, Crc32(out.data() + typeAt, out.size() - typeAt) ^ 0xFFFFFFFFu);
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each) holding raw.
std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> z;
    // Five header bytes per block; the 16 spare bytes cover the last block's header, the stream
    // header and the checksum.
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78); // deflate, 32 KiB window
    z.push_back(0x01); // no preset dictionary, fastest; 0x7801 is a multiple of 31
    size_t pos = 0;
    // Runs at least once, so empty input still gets its final block. 70000 bytes make a block of
    // 65535 and a last one of 4465.
    do
    {
        const size_t n = std::min<size_t>(raw.size() - pos, 65535);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0); // BFINAL, BTYPE 00 (stored)
        // The length, low byte first, then its complement: 65535 gives FF FF 00 00.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0; // Adler-32 of the uncompressed bytes
    for (uint8_t byte : raw)
    {
        // Reducing at every byte keeps both sums below 65521, so neither can overflow and b fits
        // the upper half of the word.
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    PutU32(z, (b << 16) | a);
    return z;
}

} // namespace

std::vector<uint8_t> EncodePng(const Texture2D& picture)
{
    if (!picture.valid())
        return {};
    const size_t rowBytes = static_cast<size_t>(picture.width) * picture.bytesPerPixel();
    // Every row starts with its filter type: 0, none.
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
    {
        raw.push_back(0);
        const uint8_t* row = picture.pixels.data() + rowBytes * static_cast<size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(picture.width));
    PutU32(header, static_cast<uint32_t>(picture.height));
    header.push_back(8);                                              // bits per channel
    header.push_back(picture.format == TextureFormat::RGB24 ? 2 : 6); // colour type: RGB, RGBA
    header.push_back(0);                                              // deflate
    header.push_back(0);                                              // adaptive filtering
    header.push_back(0);                                              // not interlaced
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibStored(raw));
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePng(const Texture2D& picture, const std::string& path, std::string* error)
{
    const std::vector<uint8_t> png = EncodePng(picture);
    if (png.empty())
    {
        if (error)
            *error = "not a complete picture";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing before the test makes a failed final flush count as an error too; a failed open also
    // shows up here.
    out.close();
    if (!out)
    {
        if (error)
            *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace engine
