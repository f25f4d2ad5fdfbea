#pragma once
// Holds the loop to a target frame rate without vsync: each frame has a slot of 1/fps seconds, and the pacer
// sleeps until the next slot starts. Slots are counted from a fixed start so rounding in the sleeps does not
// drift the rate; after a stall longer than a slot (window dragged, debugger) the count starts again from now
// instead of racing to catch up.
#include <functional>

namespace engine
{

class FramePacer
{
public:
    // now(): seconds on a steady clock; sleepFor(s): waits about s seconds. Defaults: the machine's.
    FramePacer();
    FramePacer(std::function<double()> now, std::function<void(double)> sleepFor);

    // Waits for the next frame slot at fps frames per second (fps <= 0: no waiting) and returns the time since
    // the previous call, capped at maxDelta so one long stall does not become one giant frame.
    double Wait(int fps);
    // The same cap for a loop whose present already waits for the display (vsync): a frame that ends more than a
    // slot late starts the next one at once, so the pacer never adds a wait on top of the display's (at a target
    // of 300 and a display of 60 Hz every frame is late by that measure, and a wait of a slot after each would
    // make frames miss the next refresh). Frames that finish early still wait for their slot.
    double Cap(int fps);
    double maxDelta = 0.25; // seconds

private:
    double Pace(int fps, bool waitAfterStall);

    std::function<double()> m_now;
    std::function<void(double)> m_sleep;
    double m_last = -1.0;
    double m_next = -1.0;
    int m_fps = 0;
};

} // namespace engine
