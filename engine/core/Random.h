#pragma once
// The one random generator of the game. Seedable, so a run can be repeated exactly; the sequence depends only on
// the seed (own distributions, not the standard library's, whose outputs differ between library versions).
#include <cstdint>

namespace engine
{

class Random
{
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return m_seed; }
    uint64_t NextU64();
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();

    // The generator of the current world (World::Current()).
    static Random& Global();

private:
    uint64_t m_seed = 1;
    uint64_t m_s[4]{};
};

} // namespace engine
