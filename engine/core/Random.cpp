/*
 * Produces repeatable numbers from four words of state, which Seed fills by running SplitMix over
 * a single seed. Both Range functions and Value draw through NextU64, so every draw advances the
 * same sequence, and adding or reordering one changes all later results.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine
{

static uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

static uint64_t Rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

void Random::Seed(uint64_t seed)
{
    m_seed = seed;
    uint64_t x = seed;
    for (auto& s : m_s)
        s = SplitMix(x);
}

// xoshiro256**
uint64_t Random::NextU64()
{
    uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
    uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widening to 64 bits first avoids int overflow: INT_MIN to INT_MAX spans 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do
        r = NextU64();
    while (r >= limit);
    // For Range(5, 8) the span is 3, so r % 3 adds 0, 1 or 2 to 5.
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value()
{
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU64() >> 40) / 16777215.f;
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

Random& Random::Global()
{
    // Serves callers when no world is current; it keeps the default seed of 1 unless reseeded.
    static Random fallback;
    World* w = World::Current();
    return w ? w->random() : fallback;
}

} // namespace engine
