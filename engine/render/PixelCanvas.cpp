/*
 * Paints shapes by testing pixel centres. A fill asks PixelsCovering for the box it can touch,
 * works out a signed distance from each centre to the shape's edge, turns that into a 0..1 weight
 * with Coverage and passes colour and weight to Blend. ClipToRoundedRect, EraseDisc and
 * ShadeVertical instead change the stored pixels in place, so they affect only what was painted
 * before them. Pixels lie row by row in one vector, at y * width + x.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Coverage of a pixel whose centre lies d pixels outside an edge (negative: inside).
float Coverage(float d)
{
    // A linear ramp one pixel wide, centred on the edge: d = -0.5 gives 1, d = 0 gives 0.5, d =
    // 0.25 gives 0.25, and 0.5 or more gives nothing.
    return std::clamp(0.5f - d, 0.f, 1.f);
}

uint32_t Pack(float v, int shift)
{
    // The clamp comes before the shift so that an out-of-range value cannot spill into the
    // neighbouring channel; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)) << shift;
}
} // namespace

// Negative sizes become 0 and give an empty canvas. The two sizes are declared before m_pixels, so
// they are already set when its length is computed; keep that order.
PixelCanvas::PixelCanvas(int width, int height)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), Color::clear())
{}

Color PixelCanvas::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color::clear();
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

PixelCanvas::PixelRange PixelCanvas::PixelsCovering(float left, float right, float bottom, float top) const
{
    // Both ends are inclusive. A shape beyond the canvas yields an empty range, so the callers'
    // loops do not run: on a canvas 10 wide, a span of 12 to 15 gives x0 = 12 and x1 = 9.
    return {std::max(0, static_cast<int>(std::floor(left))), std::min(m_width - 1, static_cast<int>(std::ceil(right))),
            std::max(0, static_cast<int>(std::floor(bottom))),
            std::min(m_height - 1, static_cast<int>(std::ceil(top)))};
}

PixelCanvas PixelCanvas::Shrunk(int width, int height) const
{
    width = std::clamp(width, 1, m_width);
    height = std::clamp(height, 1, m_height);
    PixelCanvas out(width, height);
    // Source pixels per new pixel, possibly fractional. Shrinking 5 columns to 2 gives 2.5, so new
    // column 0 takes source columns 0 and 1 whole and column 2 at weight 0.5.
    const float sx = static_cast<float>(m_width) / width, sy = static_cast<float>(m_height) / height;
    // How much of source pixel i the span [a, b) covers.
    auto overlap = [](int i, float a, float b) { return std::max(0.f, std::min(b, i + 1.f) - std::max(a, float(i))); };
    for (int y = 0; y < height; ++y)
    {
        const float y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < width; ++x)
        {
            const float x0 = x * sx, x1 = (x + 1) * sx;
            float r = 0.f, g = 0.f, b = 0.f, a = 0.f, area = 0.f;
            // The min with the canvas size keeps a span end that was rounded slightly past the
            // last row or column from reading outside the source.
            for (int j = static_cast<int>(y0); j < std::min(m_height, static_cast<int>(std::ceil(y1))); ++j)
                for (int i = static_cast<int>(x0); i < std::min(m_width, static_cast<int>(std::ceil(x1))); ++i)
                {
                    const float w = overlap(i, x0, x1) * overlap(j, y0, y1);
                    const Color& c = m_pixels[static_cast<size_t>(j) * m_width + i];
                    // Colour is summed multiplied by alpha and later divided by the summed alpha.
                    // An opaque red and a fully transparent pixel of equal weight thus give pure
                    // red at alpha 0.5, whatever colour the transparent one holds.
                    r += c.r * c.a * w, g += c.g * c.a * w, b += c.b * c.a * w, a += c.a * w;
                    area += w;
                }
            out.m_pixels[static_cast<size_t>(y) * width + x] =
                a > 0.f ? Color{r / a, g / a, b / a, area > 0.f ? a / area : 0.f} : Color::clear();
        }
    }
    return out;
}

void PixelCanvas::Set(int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[static_cast<size_t>(y) * m_width + x] = c;
}

void PixelCanvas::Blend(int x, int y, Color c, float coverage)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0.f)
        return;
    Color& d = m_pixels[static_cast<size_t>(y) * m_width + x];
    // White at coverage 0.5 over opaque black gives sa = 0.5, oa = 1 and a mid grey; over a clear
    // pixel it gives oa = 0.5 and stays pure white, since the division by oa undoes the weighting.
    float sa = c.a * std::min(coverage, 1.f);
    float oa = sa + d.a * (1.f - sa);
    // Both source and destination are transparent here, and dividing by oa would be a division by
    // zero.
    if (oa <= 0.f)
    {
        d = Color::clear();
        return;
    }
    d.r = (c.r * sa + d.r * d.a * (1.f - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1.f - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1.f - sa)) / oa;
    d.a = oa;
}

void PixelCanvas::Clear(Color c)
{
    std::fill(m_pixels.begin(), m_pixels.end(), c);
}

void PixelCanvas::FillDisc(float cx, float cy, float radius, Color c)
{
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel
    // beyond the radius.
    auto [x0, x1, y0, y1] = PixelsCovering(cx - radius - 1, cx + radius + 1, cy - radius - 1, cy + radius + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            Blend(x, y, c, Coverage(d));
        }
}

void PixelCanvas::FillShadedDisc(float cx, float cy, float radius, Color base)
{
    // The radius is a divisor below.
    if (radius <= 0.f)
        return;
    auto [x0, x1, y0, y1] = PixelsCovering(cx - radius - 1, cx + radius + 1, cy - radius - 1, cy + radius + 1);
    // Light from the upper left, towards the viewer.
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            // Offsets are measured in radii, so the ball becomes a unit sphere and (dx, dy, nz)
            // serves as its surface normal; the coverage line multiplies by radius to get back to
            // pixels.
            float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
            float rr = dx * dx + dy * dy;
            float cov = Coverage((std::sqrt(rr) - 1.f) * radius);
            if (cov <= 0.f)
                continue;
            // Height of the unit sphere above the picture plane. Edge pixels whose centres lie
            // just outside the circle get 0, as if on the rim.
            float nz = std::sqrt(std::max(0.f, 1.f - std::min(rr, 1.f)));
            float diffuse = std::max(0.f, dx * lx + dy * ly + nz * lz);
            // Runs from 0.55 where the light does not reach to about 1.15 facing it, which is why
            // the channels are capped at 1 further down.
            float shade = 0.55f + 0.6f * diffuse;
            // Specular spot: reflection of the light straight back at the viewer.
            float hx = lx, hy = ly, hz = lz + 1.f;
            float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            // The high power keeps the spot small: a cosine of 0.9 already falls to about 0.015
            // before the 0.55 factor.
            float specular = std::pow(std::max(0.f, (dx * hx + dy * hy + nz * hz) / hl), 40.f) * 0.55f;
            Color c{std::min(1.f, base.r * shade + specular), std::min(1.f, base.g * shade + specular),
                    std::min(1.f, base.b * shade + specular), base.a};
            Blend(x, y, c, cov);
        }
}

void PixelCanvas::FillRing(float cx, float cy, float radius, float thickness, Color c)
{
    auto [x0, x1, y0, y1] = PixelsCovering(cx - radius - 1, cx + radius + 1, cy - radius - 1, cy + radius + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // The larger of the distances to the outer and inner circles, so the band lies inwards
            // from radius. With radius 10 and thickness 2, r = 9 gives -1 (painted) and r = 7
            // gives 1 (not painted).
            float d = std::max(r - radius, radius - thickness - r);
            Blend(x, y, c, Coverage(d));
        }
}

float PixelCanvas::RoundedRectDistance(float px, float py, float x, float y, float w, float h, float radius)
{
    // A radius beyond half the shorter side is cut to it, which makes that side fully round.
    radius = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    float hx = w * 0.5f, hy = h * 0.5f;
    // How far the point lies beyond the inner box whose corners are the centres of the corner
    // arcs; the fabs folds all four quadrants into one.
    float qx = std::fabs(px - (x + hx)) - (hx - radius);
    float qy = std::fabs(py - (y + hy)) - (hy - radius);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    // The first term measures points beyond the inner box, the second those within it. For a 10 ×
    // 6 rectangle at the origin with radius 2, point (5, 0) gives 2 + 0 - 2 = 0, on the edge, and
    // the centre (5, 3) gives 0 - 1 - 2 = -3.
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

void PixelCanvas::FillRoundedRect(float x, float y, float w, float h, float radius, Color c)
{
    FillRoundedRectGradient(x, y, w, h, radius, c, c);
}

void PixelCanvas::FillRoundedRectGradient(float x, float y, float w, float h, float radius, Color top, Color bottom)
{
    // No margin is needed here: floor and ceil already take in every pixel whose centre is less
    // than half a pixel outside the rectangle.
    auto [x0, x1, y0, y1] = PixelsCovering(x, x + w, y, y + h);
    for (int py = y0; py <= y1; ++py)
    {
        // Taken at the row's centre: a rectangle 4 high at y = 0 gets 0.125, 0.375, 0.625 and
        // 0.875. The clamp serves edge rows whose centres fall outside the rectangle.
        float t = h > 0.f ? std::clamp((py + 0.5f - y) / h, 0.f, 1.f) : 0.f;
        Color c = Color::Lerp(top, bottom, t);
        for (int px = x0; px <= x1; ++px)
            Blend(px, py, c, Coverage(RoundedRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius)));
    }
}

void PixelCanvas::StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness, Color c)
{
    auto [x0, x1, y0, y1] = PixelsCovering(x, x + w, y, y + h);
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px)
        {
            float d = RoundedRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
            // The second distance turns positive deeper than thickness, which hollows out the
            // middle: with thickness 2, d = -1 gives -1 (painted) and d = -3 gives 1 (not
            // painted).
            Blend(px, py, c, Coverage(std::max(d, -thickness - d)));
        }
}

void PixelCanvas::FillPolygon(const Vector2* pts, size_t n, Color c)
{
    if (n < 3)
        return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (size_t i = 1; i < n; ++i)
    {
        minX = std::min(minX, pts[i].x), maxX = std::max(maxX, pts[i].x);
        minY = std::min(minY, pts[i].y), maxY = std::max(maxY, pts[i].y);
    }
    auto [x0, x1, y0, y1] = PixelsCovering(minX - 1, maxX + 1, minY - 1, maxY + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distance to the nearest edge, signed by the even-odd rule.
            float best = 1e30f;
            bool inside = false;
            // j trails i by one and starts at the last point, so the closing edge is included
            // without repeating the first point.
            for (size_t i = 0, j = n - 1; i < n; j = i++)
            {
                const Vector2 a = pts[j], b = pts[i];
                const float ex = b.x - a.x, ey = b.y - a.y;
                const float len2 = ex * ex + ey * ey;
                // A repeated point makes an edge of length zero; t = 0 then measures the distance
                // to the point itself.
                float t = len2 > 0.f ? ((px - a.x) * ex + (py - a.y) * ey) / len2 : 0.f;
                t = std::clamp(t, 0.f, 1.f);
                const float dx = px - (a.x + ex * t), dy = py - (a.y + ey * t);
                best = std::min(best, dx * dx + dy * dy);
                // Counts the edges crossed by a ray to the right. Comparing with > on both ends
                // counts a shared vertex once and rejects horizontal edges, so ey is not zero in
                // the division.
                if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * ex / ey)
                    inside = !inside;
            }
            const float d = std::sqrt(best);
            Blend(x, y, c, Coverage(inside ? -d : d));
        }
}

void PixelCanvas::FillCapsule(Vector2 a, Vector2 b, float radius, Color c)
{
    auto [x0, x1, y0, y1] = PixelsCovering(std::min(a.x, b.x) - radius - 1, std::max(a.x, b.x) + radius + 1,
                                           std::min(a.y, b.y) - radius - 1, std::max(a.y, b.y) + radius + 1);
    const float ex = b.x - a.x, ey = b.y - a.y, len2 = ex * ex + ey * ey;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            // Clamping t to the segment is what rounds the ends. When a equals b, t stays 0 and
            // the shape is a disc.
            float t = len2 > 0.f ? std::clamp(((px - a.x) * ex + (py - a.y) * ey) / len2, 0.f, 1.f) : 0.f;
            Blend(x, y, c, Coverage(std::hypot(px - (a.x + ex * t), py - (a.y + ey * t)) - radius));
        }
}

void PixelCanvas::FillEllipse(float cx, float cy, float rx, float ry, Color c)
{
    if (rx <= 0.f || ry <= 0.f)
        return;
    auto [x0, x1, y0, y1] = PixelsCovering(cx - rx - 1, cx + rx + 1, cy - ry - 1, cy + ry + 1);
    // Scales the relative distance back to pixels; the result is exact along the shorter axis.
    const float rmin = std::min(rx, ry);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // Close enough to the true distance for edges a pixel wide.
            Blend(x, y, c, Coverage((std::sqrt(dx * dx + dy * dy) - 1.f) * rmin));
        }
}

void PixelCanvas::FillRadialGradient(float cx, float cy, float radius, Color inner, Color outer)
{
    if (radius <= 0.f)
        return;
    auto [x0, x1, y0, y1] = PixelsCovering(cx - radius - 1, cx + radius + 1, cy - radius - 1, cy + radius + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Pixels up to half a pixel outside the rim are still painted, so r / radius can pass
            // 1 and is capped to keep them at the outer colour.
            const float cov = Coverage(r - radius);
            if (cov > 0.f)
                Blend(x, y, Color::Lerp(inner, outer, std::min(1.f, r / radius)), cov);
        }
}

void PixelCanvas::ClipToRoundedRect(float x, float y, float w, float h, float radius)
{
    // Walks the whole canvas rather than a covering box, because the pixels far from the rectangle
    // are the ones that must vanish.
    for (int py = 0; py < m_height; ++py)
        for (int px = 0; px < m_width; ++px)
        {
            const float cov = Coverage(RoundedRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius));
            m_pixels[static_cast<size_t>(py) * m_width + px].a *= cov;
        }
}

void PixelCanvas::EraseDisc(float cx, float cy, float radius)
{
    auto [x0, x1, y0, y1] = PixelsCovering(cx - radius - 1, cx + radius + 1, cy - radius - 1, cy + radius + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float cov = Coverage(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius);
            // Written without a bounds check, which relies on PixelsCovering having clamped the
            // range. Only alpha shrinks: coverage 0.25 leaves three quarters of it.
            Color& d = m_pixels[static_cast<size_t>(y) * m_width + x];
            d.a *= 1.f - cov;
        }
}

void PixelCanvas::ShadeVertical(float top, float bottom)
{
    for (int y = 0; y < m_height; ++y)
    {
        // The first row gets exactly top and the last exactly bottom: 5 rows from 1.2 to 0.8 give
        // 1.0 in the middle row. A single row takes top, which avoids dividing by zero.
        const float f = m_height > 1 ? top + (bottom - top) * y / static_cast<float>(m_height - 1) : top;
        for (int x = 0; x < m_width; ++x)
        {
            Color& d = m_pixels[static_cast<size_t>(y) * m_width + x];
            d.r = std::clamp(d.r * f, 0.f, 1.f);
            d.g = std::clamp(d.g * f, 0.f, 1.f);
            d.b = std::clamp(d.b * f, 0.f, 1.f);
        }
    }
}

std::vector<uint32_t> PixelCanvas::ToArgb8888() const
{
    std::vector<uint32_t> out(m_pixels.size());
    for (size_t i = 0; i < m_pixels.size(); ++i)
    {
        const Color& c = m_pixels[i];
        // Opaque red becomes 0xFFFF0000. The order holds for the word's value; its bytes in memory
        // follow the machine's endianness.
        out[i] = Pack(c.a, 24) | Pack(c.r, 16) | Pack(c.g, 8) | Pack(c.b, 0);
    }
    return out;
}

} // namespace engine
