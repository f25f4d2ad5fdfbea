/*
 * Sound is synthesised by adding layers into one float buffer: each tone or noise burst is
 * computed sample by sample, shaped by the shared envelope and summed onto what is already there.
 * Layers may therefore overlap, and the running sum may pass full scale until Normalise or the
 * clamp in ToPcm16 deals with it. Parts of a layer beyond the buffer's end are dropped, since the
 * length is fixed at construction. Noise layers draw from one generator, so their order affects
 * the samples.
 */
#include "ClipBuilder.h"

#include <algorithm>
#include <cmath>

namespace soundgen
{

namespace
{
constexpr float kTwoPi = 6.28318530718f;

float Oscillator(Wave wave, float phase)
{
    switch (wave)
    {
    case Wave::Sine:
        return std::sin(phase);
    case Wave::Triangle: {
        // Keeps only the fraction of a cycle. The wave starts at its top: fraction 0 gives 1, 0.25
        // gives 0 and 0.5 gives -1.
        float p = phase / kTwoPi;
        p -= std::floor(p);
        return 4.f * std::fabs(p - 0.5f) - 1.f;
    }
    case Wave::SoftSquare:
        return (std::sin(phase) + std::sin(3.f * phase) / 3.f + std::sin(5.f * phase) / 5.f +
                std::sin(7.f * phase) / 7.f) *
               0.9f;
    case Wave::Bell:
        // Dividing by 1.7, the sum of the three weights, keeps the result within -1 to 1.
        return (std::sin(phase) + 0.45f * std::sin(2.f * phase) + 0.25f * std::sin(3.01f * phase)) / 1.7f;
    }
    return 0.f;
}
} // namespace

// A negative length gives an empty clip. Seed 0 becomes 1 because xorshift can never leave zero.
ClipBuilder::ClipBuilder(float seconds, uint32_t noiseSeed)
    : m_samples(static_cast<size_t>(std::max(0.f, seconds) * kSampleRate), 0.f), m_noiseState(noiseSeed ? noiseSeed : 1)
{}

float ClipBuilder::Envelope(float t, float duration, float attack, float decay) const
{
    if (t < 0.f || t >= duration)
        return 0.f;
    // An attack of zero starts at full level.
    float a = attack > 0.f ? std::min(1.f, t / attack) : 1.f;
    // Smooth start of the attack: a linear ramp from zero still has a corner that clicks on low notes.
    a = a * a * (3.f - 2.f * a);
    // The fall begins once the attack ends; one decay time later the level is about 0.37. A decay
    // of zero holds the note level.
    float d = decay > 0.f ? std::exp(-std::max(0.f, t - attack) / decay) : 1.f;
    // The last 10 ms of every note fall to zero so notes that end mid-clip do not click either.
    float release = std::min(1.f, (duration - t) / 0.01f);
    return a * d * release;
}

float ClipBuilder::NextNoise()
{
    // xorshift32: fixed seed, so every build writes the same bytes.
    m_noiseState ^= m_noiseState << 13;
    m_noiseState ^= m_noiseState >> 17;
    m_noiseState ^= m_noiseState << 5;
    return static_cast<float>(m_noiseState) / 2147483648.f - 1.f;
}

void ClipBuilder::AddTone(const ToneDef& def)
{
    const float dt = 1.f / kSampleRate;
    size_t first = static_cast<size_t>(std::max(0.f, def.start) * kSampleRate);
    size_t count = static_cast<size_t>(def.duration * kSampleRate);
    float phase = 0.f;
    // The sweep multiplies by equal ratios: 1900 to 1200 Hz passes about 1510 Hz halfway, not
    // 1550.
    float ratio = def.freqStart > 0.f ? def.freqEnd / def.freqStart : 1.f;
    for (size_t i = 0; i < count && first + i < m_samples.size(); ++i)
    {
        float t = static_cast<float>(i) * dt;
        float u = def.duration > 0.f ? t / def.duration : 0.f;
        float freq = def.freqStart * std::pow(ratio, u);
        if (def.vibratoHz > 0.f)
            freq *= 1.f + def.vibratoDepth * std::sin(kTwoPi * def.vibratoHz * t);
        // Summing small phase steps keeps the wave continuous while the frequency changes.
        phase += kTwoPi * freq * dt;
        if (phase > kTwoPi * 64.f)
            phase -= kTwoPi * 64.f;
        m_samples[first + i] +=
            def.gain * Envelope(t, def.duration, def.attack, def.decay) * Oscillator(def.wave, phase);
    }
}

void ClipBuilder::AddNoise(const NoiseDef& def)
{
    const float dt = 1.f / kSampleRate;
    size_t first = static_cast<size_t>(std::max(0.f, def.start) * kSampleRate);
    size_t count = static_cast<size_t>(def.duration * kSampleRate);
    float low = 0.f;
    float ratio = def.cutoffStart > 0.f ? def.cutoffEnd / def.cutoffStart : 1.f;
    for (size_t i = 0; i < count && first + i < m_samples.size(); ++i)
    {
        float t = static_cast<float>(i) * dt;
        float u = def.duration > 0.f ? t / def.duration : 0.f;
        float cutoff = def.cutoffStart * std::pow(ratio, u);
        // Turns the cutoff into a smoothing step: 4000 Hz gives about 0.43, while lower cutoffs
        // follow the noise more slowly.
        float k = 1.f - std::exp(-kTwoPi * cutoff * dt);
        low += k * (NextNoise() - low);
        m_samples[first + i] += def.gain * Envelope(t, def.duration, def.attack, def.decay) * low;
    }
}

void ClipBuilder::Normalise(float peakDb)
{
    float peak = 0.f;
    for (float s : m_samples)
        peak = std::max(peak, std::fabs(s));
    // Silence has no peak to divide by.
    if (peak <= 0.f)
        return;
    float scale = std::pow(10.f, peakDb / 20.f) / peak;
    for (float& s : m_samples)
        s *= scale;
}

void ClipBuilder::FadeEdges(float fadeIn, float fadeOut)
{
    size_t n = m_samples.size();
    size_t in = std::min(n, static_cast<size_t>(fadeIn * kSampleRate));
    size_t out = std::min(n, static_cast<size_t>(fadeOut * kSampleRate));
    // The first sample becomes zero and the middle of the fade is halved. In a very short clip
    // both fades can cover the same samples and multiply.
    for (size_t i = 0; i < in; ++i)
        m_samples[i] *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(in));
    for (size_t i = 0; i < out; ++i)
        m_samples[n - 1 - i] *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(out));
}

std::vector<int16_t> ClipBuilder::ToPcm16() const
{
    std::vector<int16_t> out(m_samples.size());
    // Scaling by 32767 keeps both signs symmetric, so -1 becomes -32767.
    for (size_t i = 0; i < m_samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(m_samples[i], -1.f, 1.f) * 32767.f));
    return out;
}

} // namespace soundgen
