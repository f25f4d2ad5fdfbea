#pragma once
// Timing helpers shared by the benchmarks: microseconds per call of a step over n calls, and the median of runs.
#include <algorithm>
#include <chrono>
#include <vector>

namespace bench
{

template <typename F> double MicrosecondsPerCall(F&& step, int n)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
        step();
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return n > 0 ? took.count() / n : 0.0;
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace bench
