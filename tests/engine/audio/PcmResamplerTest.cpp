/*
 * Feeds short generated signals to the resampler and checks output length, pitch, channel
 * separation, interpolation and the empty result for unusable arguments.
 */
#include "engine/audio/sdl/PcmResampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Upward zero crossings of one channel of interleaved samples.
template <typename T> int Crossings(const std::vector<T>& s, int channels, int channel)
{
    // Starts at the second frame, as each sample is compared with the same channel's previous one.
    // A tone that begins at zero therefore adds no crossing for its first cycle.
    int n = 0;
    for (size_t i = channels; i + channel < s.size(); i += channels)
        if (s[i - channels + channel] < 0 && s[i + channel] >= 0)
            ++n;
    return n;
}

TEST(PcmResampler, LowerPitchLengthensAndDeepensStereoS16)
{
    struct Case
    {
        float pitch;
    };
    const Case cases[] = {{0.7f}, {0.5f}, {1.f}, {2.f}};
    const int frames = 44100 / 10; // 0.1 s of a 400 Hz tone: 40 cycles
    std::vector<int16_t> in(frames * 2);
    for (int i = 0; i < frames; ++i)
    {
        in[2 * i] = static_cast<int16_t>(10000 * std::sin(2 * M_PI * 400.0 * i / 44100.0));
        // The second channel mirrors the first, so any mixing of the two would break the check on
        // opposite signs below.
        in[2 * i + 1] = static_cast<int16_t>(-in[2 * i]);
    }
    for (const Case& c : cases)
    {
        // The 4410 input frames should become about 8820 at pitch 0.5 and 2205 at pitch 2.
        auto out = engine::PcmResampler::ResampleS16(in.data(), frames, 2, c.pitch);
        ASSERT_EQ(out.size() % 2, 0u);
        EXPECT_NEAR(static_cast<double>(out.size() / 2), frames / c.pitch, 1.0) << "pitch " << c.pitch;
        // Same number of cycles spread over a longer or shorter time: the tone moves by the pitch factor.
        EXPECT_NEAR(Crossings(out, 2, 0), Crossings(in, 2, 0), 1) << "pitch " << c.pitch;
        // Channels stay apart.
        for (size_t i = 0; i < out.size(); i += 2)
            ASSERT_NEAR(out[i], -out[i + 1], 1) << "pitch " << c.pitch << " frame " << i / 2;
    }
}

TEST(PcmResampler, FloatSamplesInterpolateBetweenNeighbours)
{
    const std::vector<float> in = {0.f, 1.f, 0.f, -1.f};
    auto out = engine::PcmResampler::ResampleF32(in.data(), in.size(), 1, 0.5f);
    // Asserted first because the loop indexes expected by the output's size.
    ASSERT_EQ(out.size(), 8u);
    // Pitch 0.5 reads at positions 0, 0.5, 1 and so on up to 3.5. Position 0.5 lies midway between
    // 0 and 1, giving 0.5; position 3.5 has no right neighbour, so the last sample repeats.
    const float expected[] = {0.f, 0.5f, 1.f, 0.5f, 0.f, -0.5f, -1.f, -1.f};
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
}

TEST(PcmResampler, EmptyOrInvalidInputGivesNothing)
{
    // A real sample backs each call, so the empty result comes from the zero frames, zero or
    // negative pitch, or zero channels.
    const int16_t one = 5;
    EXPECT_TRUE(engine::PcmResampler::ResampleS16(&one, 0, 1, 1.f).empty());
    EXPECT_TRUE(engine::PcmResampler::ResampleS16(&one, 1, 1, 0.f).empty());
    EXPECT_TRUE(engine::PcmResampler::ResampleS16(&one, 1, 1, -1.f).empty());
    EXPECT_TRUE(engine::PcmResampler::ResampleS16(&one, 1, 0, 1.f).empty());
}

} // namespace
