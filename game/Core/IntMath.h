#pragma once
// Whole-number arithmetic that holds at the ends of int instead of overflowing: levels, counts, damage and hit
// points are 32-bit, and saved values or catalogue maxima can take a product past the range (200000 power x 10000
// prestige multiplier x 2). A held result is the nearest value int can take.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace IntMath
{

inline constexpr int kIntMax = std::numeric_limits<int>::max();
inline constexpr int kIntMin = std::numeric_limits<int>::min();

inline int Clamp64(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, kIntMin, kIntMax));
}

inline int SaturatingAdd(int a, int b)
{
    return Clamp64(static_cast<std::int64_t>(a) + b);
}

inline int SaturatingSub(int a, int b)
{
    return Clamp64(static_cast<std::int64_t>(a) - b);
}

inline int SaturatingMul(int a, int b)
{
    // |a * b| < 2^62 fits 64 bits.
    return Clamp64(static_cast<std::int64_t>(a) * b);
}

// A floating value made an int: truncated toward zero, held at the ends; not a number gives 0.
inline int SaturatingCast(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(kIntMax))
        return kIntMax;
    if (v <= static_cast<double>(kIntMin))
        return kIntMin;
    return static_cast<int>(v);
}

} // namespace IntMath
