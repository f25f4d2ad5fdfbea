#pragma once
// Where frame time comes from: the machine's steady clock, or a clock tests move by hand.
#include <chrono>

namespace engine
{

class FrameClock
{
public:
    virtual ~FrameClock() = default;
    // Seconds since some fixed start.
    virtual double Now() const = 0;
};

class SteadyFrameClock : public FrameClock
{
public:
    double Now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

class ManualFrameClock : public FrameClock
{
public:
    double Now() const override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0.0;
};

} // namespace engine
