#pragma once
// Changes the pitch of interleaved PCM the simple way, by reading it faster or slower (linear interpolation):
// pitch 0.7 gives a clip 1/0.7 times as long and 0.7 times as high. SDL_mixer has no pitch control of its own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

class PcmResampler
{
public:
    // Signed 16-bit samples in native byte order, `channels` interleaved; pitch > 0.
    static std::vector<int16_t> ResampleS16(const int16_t* samples, size_t frames, int channels, float pitch);
    // 32-bit float samples, same layout.
    static std::vector<float> ResampleF32(const float* samples, size_t frames, int channels, float pitch);
};

} // namespace engine
