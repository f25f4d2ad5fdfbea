#pragma once
// A small RGBA picture painted on the CPU: the generated art (balls, bricks, panels) is drawn here once and then
// uploaded as a texture. Shapes are drawn from signed distances, so their edges are anti-aliased at any size.
//
// Pixel coordinates: origin at the top-left, y down, pixel centres at +0.5. Colours keep straight (not
// premultiplied) alpha, which is what SDL's blend mode expects. No SDL here: the game paints its art through
// this class whether or not a display exists.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine
{

class PixelCanvas
{
public:
    PixelCanvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Color Get(int x, int y) const;
    void Set(int x, int y, Color c);
    // Paints c over the pixel, weighted by coverage 0..1 (source over destination).
    void Blend(int x, int y, Color c, float coverage);
    void Clear(Color c);

    void FillDisc(float cx, float cy, float radius, Color c);
    // A lit ball: the base colour with a soft highlight towards the upper left, a darker rim and a small
    // specular spot.
    void FillShadedDisc(float cx, float cy, float radius, Color base);
    void FillRing(float cx, float cy, float radius, float thickness, Color c);
    void FillRoundedRect(float x, float y, float w, float h, float radius, Color c);
    // Same, shaded from `top` at the upper edge to `bottom` at the lower edge.
    void FillRoundedRectGradient(float x, float y, float w, float h, float radius, Color top, Color bottom);
    // An outline of the given thickness inside the rectangle's edge.
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness, Color c);

    // Signed distance from (px, py) to the rounded rectangle's edge: negative inside.
    static float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float radius);

    // Pixels as 0xAARRGGBB words, rows top to bottom.
    std::vector<uint32_t> ToArgb8888() const;

private:
    int m_width;
    int m_height;
    std::vector<Color> m_pixels;
};

} // namespace engine
