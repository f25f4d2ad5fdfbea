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
    void FillRect(float x, float y, float w, float h, Color c) { FillRoundedRect(x, y, w, h, 0.f, c); }
    // Same, shaded from `top` at the upper edge to `bottom` at the lower edge.
    void FillRoundedRectGradient(float x, float y, float w, float h, float radius, Color top, Color bottom);
    // An outline of the given thickness inside the rectangle's edge.
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness, Color c);
    // A polygon (any winding, may be concave; even-odd fill) with anti-aliased edges; points as x, y pairs.
    void FillPolygon(const Vector2* points, size_t n, Color c);
    // A thick line with round ends: every point within radius of the segment a-b.
    void FillCapsule(Vector2 a, Vector2 b, float radius, Color c);
    void FillEllipse(float cx, float cy, float rx, float ry, Color c);
    // A disc fading from inner (at the centre) to outer (at the rim); glows and soft shadows.
    void FillRadialGradient(float cx, float cy, float radius, Color inner, Color outer);
    // Fades out everything outside the rounded rectangle (by coverage): keeps shines and patterns on a tile.
    void ClipToRoundedRect(float x, float y, float w, float h, float radius);
    // Makes pixels transparent where the shape covers them (holes: eyes, cut-outs), by coverage.
    void EraseDisc(float cx, float cy, float radius);
    // Multiplies colours (not alpha) by a vertical ramp from `top` to `bottom` factors, inside the canvas;
    // gives flat shapes a lit-from-above look.
    void ShadeVertical(float top, float bottom);

    // Signed distance from (px, py) to the rounded rectangle's edge: negative inside.
    static float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float radius);

    // The picture shrunk to width × height (each no larger than this one's): every new pixel is the average of
    // the area it covers, weighted by alpha so that a transparent surround does not darken the edges.
    PixelCanvas Shrunk(int width, int height) const;
    // Pixels as 0xAARRGGBB words, rows top to bottom.
    std::vector<uint32_t> ToArgb8888() const;

private:
    // The pixels (inclusive, clamped to the canvas) a shape between these coordinates can touch.
    struct PixelRange
    {
        int x0, x1, y0, y1;
    };
    PixelRange PixelsCovering(float left, float right, float bottom, float top) const;

    int m_width;
    int m_height;
    std::vector<Color> m_pixels;
};

} // namespace engine
