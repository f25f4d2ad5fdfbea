/*
 * Measures the time between frames and sleeps to hold a target rate. Wait and Cap share Pace and
 * differ only when the slot count restarts: Wait then sleeps a full slot, Cap does not sleep.
 */
#include "engine/render/sdl/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine
{

FramePacer::FramePacer()
    : FramePacer(
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); })
{}

FramePacer::FramePacer(std::function<double()> now, std::function<void(double)> sleepFor)
    : m_now(std::move(now)), m_sleep(std::move(sleepFor))
{}

double FramePacer::Wait(int fps)
{
    return Pace(fps, true);
}

double FramePacer::Cap(int fps)
{
    return Pace(fps, false);
}

double FramePacer::Pace(int fps, bool waitAfterStall)
{
    double t = m_now();
    if (m_last < 0.0)
    {
        m_last = t;
        m_next = t;
    }
    if (fps > 0)
    {
        double period = 1.0 / fps;
        // At 50 fps with m_next at 1.00 s, a call at 1.03 is past 1.02 and restarts; one at 1.01
        // keeps the count and sleeps until 1.02.
        const bool restart = fps != m_fps || t > m_next + period;
        if (restart)
            m_next = t; // new rate or a stall: count slots from now
        m_fps = fps;
        if (!restart || waitAfterStall)
        {
            m_next += period;
            if (m_next > t)
                m_sleep(m_next - t);
            // The clock is read again so that the returned time includes the sleep.
            t = std::max(m_now(), t);
        }
    }
    else
        m_fps = 0;
    double dt = std::clamp(t - m_last, 0.0, maxDelta);
    m_last = t;
    return dt;
}

} // namespace engine
