#pragma once
// Named pictures made by code: the game defines "ball_BASIC", "brick" and so on with a painting function, gets a
// Sprite back at once, and the picture is painted only when a drawing back end first needs it (never, headless).
// No SDL here, so game code may define its art.
//
//     Sprite ball = SpriteFactory::Make({"ball_BASIC", 64, 64, 200.f},
//                                       [](PixelCanvas& c) { c.FillShadedDisc(32, 32, 30, kBasicBlue); });
//     Sprite same = SpriteFactory::Find("ball_BASIC");
//
// Defining a name again replaces its painting (same texture id, new revision, so back ends repaint it).
#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine
{

using SpritePainter = std::function<void(PixelCanvas&)>;

struct SpriteDef
{
    std::string name;
    int width = 64;  // pixels
    int height = 64; // pixels
    float pixelsPerUnit = 100.f;
    // Nine-slice border in pixels (rounded panels keep their corners when stretched).
    float borderLeft = 0.f;
    float borderBottom = 0.f;
    float borderRight = 0.f;
    float borderTop = 0.f;
};

class SpriteFactory
{
public:
    static Sprite Make(const SpriteDef& def, SpritePainter paint);
    // The sprite of that name, or an invalid Sprite (textureId 0) when none was made.
    static Sprite Find(std::string_view name);

    // A disc filling the picture; shaded: lit like a ball.
    static Sprite Disc(const std::string& name, int diameter, Color color, bool shaded, float pixelsPerUnit = 100.f);
    // A rounded tile with a light top edge and a darker rim (bricks, panels). With a border equal to the radius,
    // so it stretches cleanly as a sliced UI image.
    static Sprite RoundedTile(const std::string& name, int width, int height, float radius, Color color,
                              float pixelsPerUnit = 100.f);

    // A picture of one character of the fonts (a colour emoji as an icon): `under` paints first (a badge, or
    // nothing), then the character is drawn on top, as large as fits inside `padding`. The drawing back end
    // supplies the fonts (SetGlyphPainter); without one the picture holds only what `under` paints.
    static Sprite Glyph(const std::string& name, char32_t cp, int size, float padding = 0.f, SpritePainter under = {});
    using GlyphPainter = std::function<bool(char32_t cp, PixelCanvas& out, float padding)>;
    // Installed by a drawing back end while it lives (nullptr to remove).
    static void SetGlyphPainter(GlyphPainter painter);

    // Back-end side: paints the picture of textureId into a new canvas; false for an unknown id.
    static bool Paint(int textureId, PixelCanvas& out);
    // Goes up each time the picture of textureId is redefined (0 for an unknown id).
    static uint32_t Revision(int textureId);
    static size_t Count();
};

} // namespace engine
