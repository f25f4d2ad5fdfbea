/*
 * Sums for the window's start size and loop speed, from plain numbers with no state kept.
 */
#include "engine/render/sdl/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine
{

WindowSize FitWindowToArea(int areaWidth, int areaHeight, int frameWidth, int frameHeight, float aspect,
                           WindowSize fallback)
{
    const int w = areaWidth - std::max(0, frameWidth);
    const int h = areaHeight - std::max(0, frameHeight);
    // Written as !(aspect > 0) so that NaN also takes the fallback.
    if (areaWidth <= 0 || areaHeight <= 0 || w <= 0 || h <= 0 || !(aspect > 0.f))
        return fallback;
    // Height leads: 1040 usable at aspect 0.5625 gives 585 wide. Only if that exceeds the usable
    // width does the width lead.
    WindowSize s{static_cast<int>(std::lround(static_cast<double>(h) * aspect)), h};
    if (s.width > w)
        s = {w, static_cast<int>(std::lround(static_cast<double>(w) / aspect))};
    return {std::max(1, s.width), std::max(1, s.height)};
}

int LoopFrameRate(int targetFrameRate, int displayRefreshRate, bool drawing)
{
    int fps = std::max(0, targetFrameRate);
    if (fps > 0 && displayRefreshRate > 0)
        fps = std::min(fps, displayRefreshRate);
    // An unlimited target becomes 30 here, and a target of 20 stays 20.
    if (!drawing)
        fps = fps <= 0 ? 30 : std::min(fps, 30);
    return fps;
}

} // namespace engine
