/*
 * Writes 16-bit mono samples as a 44-byte RIFF header followed by the sample data, splitting each
 * number into bytes by shifts so the file is little-endian on any host.
 */
#include "WavWriter.h"

#include <fstream>

namespace soundgen
{

namespace
{
void Put16(std::ofstream& out, uint16_t v)
{
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v)
{
    char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff), static_cast<char>((v >> 16) & 0xff),
                 static_cast<char>(v >> 24)};
    out.write(b, 4);
}
} // namespace

bool WavWriter::WriteMono16(const std::string& path, const std::vector<int16_t>& samples, int sampleRate)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, so 100 samples give 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Byte rate at 2 bytes per sample: 44100 Hz gives 88200.
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    // Stream errors stick, so an earlier failed write still shows here.
    return static_cast<bool>(out);
}

} // namespace soundgen
