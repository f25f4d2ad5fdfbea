#pragma once
// Where the 9:16 game area sits in the window, and how window coordinates map into the engine's screen space.
//
// The game area is the largest rectangle of the game's aspect ratio centred in the renderer output (letterbox
// bars on the long side). Engine screen coordinates are pixels of that area with the origin at its lower-left
// corner, y up; SDL's are pixels of the whole output with the origin at the top-left, y down. Window events
// arrive in window points, which differ from output pixels on high-DPI screens by pointScale.
#include "engine/core/Math.h"

namespace engine
{

class GameViewport
{
public:
    GameViewport() = default;
    // outputWidth/Height in pixels; aspect is width / height of the game (9 / 16); pointScale is output
    // pixels per window point.
    static GameViewport Fit(int outputWidth, int outputHeight, float aspect, float pointScale = 1.f);

    // The game area in output pixels, SDL convention: x, y is the top-left corner.
    int x() const { return m_x; }
    int y() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int outputWidth() const { return m_outputWidth; }
    int outputHeight() const { return m_outputHeight; }
    float pointScale() const { return m_pointScale; }

    // A point in window points (top-left origin) as engine screen pixels (lower-left of the game area, y up).
    Vector2 WindowPointToScreen(float windowX, float windowY) const;
    // A point given as fractions of the window (touch events), same result space.
    Vector2 NormalizedToScreen(float fx, float fy) const;
    // Engine screen pixels to output pixels (top-left origin).
    Vector2 ScreenToOutput(Vector2 screen) const;
    // Whether an engine screen point lies on the game area.
    bool Contains(Vector2 screen) const;

private:
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    int m_outputWidth = 0, m_outputHeight = 0;
    float m_pointScale = 1.f;
};

} // namespace engine
