/*
 * Steps through the input at `pitch` frames per output frame and blends the two nearest input
 * frames, channel by channel.
 */
#include "engine/audio/sdl/PcmResampler.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
template <typename T, typename Round>
std::vector<T> Resample(const T* in, size_t frames, int channels, float pitch, Round round)
{
    // Written as a negated test so that a NaN pitch is refused as well.
    if (frames == 0 || channels <= 0 || !(pitch > 0.f))
        return {};
    size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::floor(static_cast<double>(frames) / pitch)));
    std::vector<T> out(outFrames * static_cast<size_t>(channels));
    for (size_t i = 0; i < outFrames; ++i)
    {
        double src = static_cast<double>(i) * pitch;
        // Both indices stop at the last frame. With 4 frames at pitch 0.5 there are 8 outputs:
        // output 3 reads 1.5, halfway between frames 1 and 2, and output 7 reads 3.5 and repeats
        // frame 3.
        size_t a = std::min(frames - 1, static_cast<size_t>(src));
        size_t b = std::min(frames - 1, a + 1);
        double f = src - static_cast<double>(a);
        for (int c = 0; c < channels; ++c)
        {
            double va = in[a * channels + c];
            double vb = in[b * channels + c];
            out[i * channels + c] = round(va + (vb - va) * f);
        }
    }
    return out;
}
} // namespace

std::vector<int16_t> PcmResampler::ResampleS16(const int16_t* samples, size_t frames, int channels, float pitch)
{
    // Clamped before narrowing, so a value out of range cannot wrap round.
    return Resample(samples, frames, channels, pitch,
                    [](double v) { return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); });
}

std::vector<float> PcmResampler::ResampleF32(const float* samples, size_t frames, int channels, float pitch)
{
    return Resample(samples, frames, channels, pitch, [](double v) { return static_cast<float>(v); });
}

} // namespace engine
