#pragma once
// Writes 16-bit PCM mono WAV files (RIFF, little-endian).
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen
{

class WavWriter
{
public:
    // False when the file cannot be written.
    static bool WriteMono16(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);
};

} // namespace soundgen
