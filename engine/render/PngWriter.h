#pragma once
// PNG files from pictures in memory, without a library: 8 bits per channel, RGB or RGBA as the picture is, no
// interlacing. The image data is stored, not compressed (deflate's stored blocks), so a file is about as large
// as the picture's bytes (a 540 × 960 RGB picture: 1.5 MB); meant for the occasional saved picture, not for
// streams of them.
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

// The PNG file's bytes; empty for a picture that is not valid().
std::vector<uint8_t> EncodePng(const Texture2D& picture);
// Writes the PNG to path, replacing the file; false with the reason in error when it could not.
bool WritePng(const Texture2D& picture, const std::string& path, std::string* error = nullptr);

} // namespace engine
