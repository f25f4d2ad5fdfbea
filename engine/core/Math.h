/*
 * Supplies plain value types whose arithmetic operators return new values, leaving only the
 * compound assignments to change an object in place. A Vector2 converts to a Vector3 implicitly
 * with z at 0, while the way back needs an explicit xy(). Equality compares the floats exactly,
 * with no tolerance, so computed results that differ by rounding are unequal. The Lerp functions
 * differ: the one in Mathf limits t to 0..1, those of Vector3 and Color do not.
 */
#pragma once
// Small value types of the engine: 2D/3D vectors, colours and rectangles, with the few helpers the game uses.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine
{

struct Vector2
{
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    // Skips the square root, so it is the cheaper choice for comparing lengths, provided the limit
    // is squared too: (3, 4) gives 25 where magnitude() gives 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector; a vector shorter than 1e-5 has no direction and gives zero.
    Vector2 normalized() const
    {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3
{
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 xy() const { return {x, y}; }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const
    {
        float m = magnitude();
        // Same cut-off as Vector2: a length of 1e-5 or less yields zero, which also keeps a zero
        // vector from being divided by its own length.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    // Multiplies component by component; Transform uses it to apply and combine scales.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not limited, so values outside 0..1 extrapolate: from x = 0 to x = 10, t = 2 gives 20.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
    static constexpr Vector3 zero() { return {}; }
};

// Colour with float channels in [0, 1].
struct Color
{
    // The defaults make a Color{} opaque white, not black or transparent.
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color FromRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        // Dividing by 255 maps both ends exactly: 0 gives 0 and 255 gives 1, while 128 gives about
        // 0.502.
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
    static bool TryParseHtml(const char* text, Color& out);
    static Color Lerp(Color a, Color b, float t)
    {
        // Alpha is blended like the other channels and t is not limited, so a t outside 0..1 can
        // push channels out of their range.
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Keeps the colour channels, unlike a blend towards clear(), whose channels are black: white
    // halfway to clear() is (0.5, 0.5, 0.5, 0.5), still white only with WithAlpha(0.5).
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
};

// Axis-aligned rectangle: x, y is the lower-left corner.
struct Rect
{
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Whether the two share some area (touching edges do not count).
    constexpr bool Overlaps(const Rect& o) const
    {
        // The strict comparisons exclude touching edges: with x = 0, width 10 against x = 10, the
        // test 10 < 10 fails.
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf
{
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
inline float Clamp01(float v)
{
    return std::clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t)
{
    // Limiting t first keeps the result between a and b: Lerp(0, 10, 1.5) gives 10, not 15.
    return a + (b - a) * Clamp01(t);
}
} // namespace Mathf

} // namespace engine
