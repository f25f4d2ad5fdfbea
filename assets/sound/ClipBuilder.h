#pragma once
// A mono sample buffer that sound recipes paint into: enveloped tones with pitch sweeps, filtered noise bursts,
// then peak normalisation and short edge fades so no clip starts or ends with a click.
#include <cstdint>
#include <vector>

namespace soundgen
{

enum class Wave
{
    Sine,
    Triangle,
    // A square built from its first few odd harmonics: buzzy but without the aliasing hiss of a hard square.
    SoftSquare,
    // Sine plus a quieter octave and twelfth: a bell / coin colour.
    Bell
};

// One note. Times in seconds from the clip start; frequencies in Hz, swept exponentially from start to end.
struct ToneDef
{
    float start = 0.f;
    float duration = 0.1f;
    float freqStart = 440.f;
    float freqEnd = 440.f;
    Wave wave = Wave::Sine;
    float gain = 1.f;
    float attack = 0.005f; // seconds to full level
    float decay = 0.1f;    // time constant of the exponential fall after the attack, seconds
    float vibratoHz = 0.f;
    float vibratoDepth = 0.f; // fraction of the frequency
};

// A burst of noise through a one-pole low-pass whose cutoff sweeps from cutoffStart to cutoffEnd (Hz).
struct NoiseDef
{
    float start = 0.f;
    float duration = 0.1f;
    float gain = 1.f;
    float attack = 0.002f;
    float decay = 0.05f;
    float cutoffStart = 4000.f;
    float cutoffEnd = 4000.f;
};

class ClipBuilder
{
public:
    static constexpr int kSampleRate = 44100;

    explicit ClipBuilder(float seconds, uint32_t noiseSeed = 1);

    void AddTone(const ToneDef& def);
    void AddNoise(const NoiseDef& def);
    // Scales so the loudest sample sits at peakDb decibels below full scale (a silent clip stays silent).
    void Normalise(float peakDb);
    // Raised-cosine fades over the first fadeIn and last fadeOut seconds.
    void FadeEdges(float fadeIn, float fadeOut);

    const std::vector<float>& samples() const { return m_samples; }
    // Samples as signed 16-bit, clamped to full scale.
    std::vector<int16_t> ToPcm16() const;

private:
    float Envelope(float t, float duration, float attack, float decay) const;
    float NextNoise();

    std::vector<float> m_samples;
    uint32_t m_noiseState;
};

} // namespace soundgen
