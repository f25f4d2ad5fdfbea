#pragma once
// A picture in memory (a camera's view read back, a picture to save): rows from the top, 3 bytes per pixel for
// RGB24 and 4 for RGBA32, no padding between rows.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

enum class TextureFormat
{
    RGB24,
    RGBA32
};

struct Texture2D
{
    Texture2D() = default;
    Texture2D(int w, int h, TextureFormat f = TextureFormat::RGB24)
        : width(w), height(h), format(f), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * BytesPerPixel(f))
    {}

    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGB24;
    std::vector<uint8_t> pixels;

    static constexpr int BytesPerPixel(TextureFormat f) { return f == TextureFormat::RGB24 ? 3 : 4; }
    int bytesPerPixel() const { return BytesPerPixel(format); }
    // Whether pixels holds exactly width × height pixels of the format.
    bool valid() const
    {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel();
    }
};

} // namespace engine
