/*
 * Fits a picture of fixed aspect into the centre of an output area, leaving bars on the cut sides,
 * and converts points between window, output and game screen. Fit must come first, as the
 * conversions use its offsets. Screen points count from the picture's bottom left with y up,
 * output points from the top left with y down.
 */
#include "engine/render/sdl/GameViewport.h"

#include <algorithm>
#include <cmath>

namespace engine
{

GameViewport GameViewport::Fit(int outputWidth, int outputHeight, float aspect, float pointScale)
{
    GameViewport v;
    v.m_outputWidth = std::max(0, outputWidth);
    v.m_outputHeight = std::max(0, outputHeight);
    v.m_pointScale = pointScale > 0.f ? pointScale : 1.f;
    // Written as a negation so that a NaN aspect is refused too.
    if (v.m_outputWidth == 0 || v.m_outputHeight == 0 || !(aspect > 0.f))
        return v;
    // Round the side that is cut so that a window of exactly the game's shape keeps every pixel.
    if (static_cast<float>(v.m_outputWidth) / static_cast<float>(v.m_outputHeight) > aspect)
    {
        v.m_height = v.m_outputHeight;
        // For 1920 × 1080 and aspect 0.5625, 607.5 rounds to 608, which puts m_x at 656.
        v.m_width = std::min(v.m_outputWidth, static_cast<int>(std::lround(v.m_outputHeight * aspect)));
    }
    else
    {
        v.m_width = v.m_outputWidth;
        v.m_height = std::min(v.m_outputHeight, static_cast<int>(std::lround(v.m_outputWidth / aspect)));
    }
    // An extreme aspect can round the cut side to 0, so it is raised to one pixel.
    v.m_width = std::max(1, v.m_width);
    v.m_height = std::max(1, v.m_height);
    v.m_x = (v.m_outputWidth - v.m_width) / 2;
    v.m_y = (v.m_outputHeight - v.m_height) / 2;
    return v;
}

Vector2 GameViewport::WindowPointToScreen(float windowX, float windowY) const
{
    float px = windowX * m_pointScale;
    float py = windowY * m_pointScale;
    // Points on the bars fall outside the picture's range; Contains tells them apart.
    return {px - static_cast<float>(m_x), static_cast<float>(m_y + m_height) - py};
}

Vector2 GameViewport::NormalizedToScreen(float fx, float fy) const
{
    float px = fx * static_cast<float>(m_outputWidth);
    float py = fy * static_cast<float>(m_outputHeight);
    return {px - static_cast<float>(m_x), static_cast<float>(m_y + m_height) - py};
}

Vector2 GameViewport::ScreenToOutput(Vector2 screen) const
{
    return {screen.x + static_cast<float>(m_x), static_cast<float>(m_y + m_height) - screen.y};
}

bool GameViewport::Contains(Vector2 screen) const
{
    return screen.x >= 0.f && screen.y >= 0.f && screen.x < static_cast<float>(m_width) &&
           screen.y < static_cast<float>(m_height);
}

} // namespace engine
