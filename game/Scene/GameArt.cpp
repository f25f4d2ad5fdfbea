/*
 * Paints the game's pictures in code and hands them out as sprites. A public getter names a
 * picture and gives a painter; Once looks the name up in SpriteFactory and makes the sprite when
 * it is not there yet, so the name is the key that all callers share. The painters draw on a
 * PixelCanvas whose y axis points down, later shapes covering earlier ones, which makes the order
 * of calls part of each picture. Apply fills the two managers with the finished sprites and
 * colours, while AppIcon reuses the tile and ball painters on a canvas of its own, without the
 * factory.
 */
#include "game/Scene/GameArt.h"

#include "engine/render/SpriteFactory.h" // no SDL inside: pictures painted by code, only when drawn
#include "game/Core/BallCatalogue.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

// Sections: helpers · balls · bricks and field · UI pieces · boss portraits · icons · Apply.

namespace
{
using engine::Color;
using engine::PixelCanvas;
using engine::Sprite;
using engine::SpriteFactory;
using engine::Vector2;

constexpr float kPi = 3.14159265f;

// One definition per name: a scene built again gets the sprites (and textures) it had.
Sprite Once(const engine::SpriteDef& def, engine::SpritePainter paint)
{
    // The name alone decides: if it is known, the size, borders and painter passed in are ignored.
    // Two different pictures must therefore never share a name, and anything that changes a
    // picture has to show in its name.
    Sprite s = SpriteFactory::Find(def.name);
    return s.valid() ? s : SpriteFactory::Make(def, std::move(paint));
}

// A square sprite with the same border on all four sides, for stretching to any size while the
// corners keep their shape. The border should cover the corner radius the painter uses, and twice
// the border must stay below the size, or no middle is left to stretch.
Sprite Sliced(const std::string& name, int size, float border, engine::SpritePainter paint)
{
    return Once({name, size, size, 100.f, border, border, border, border}, std::move(paint));
}

// Brightens or darkens while keeping alpha. Channels are capped at 1, so 0.97 scaled by 1.08 gives
// 1 and not 1.0476; there is no lower bound, so f must not be negative.
Color Scale(Color c, float f)
{
    return {std::min(1.f, c.r * f), std::min(1.f, c.g * f), std::min(1.f, c.b * f), c.a};
}

Color Mix(Color a, Color b, float t)
{
    return Color::Lerp(a, b, t);
}

void Polygon(PixelCanvas& c, std::initializer_list<Vector2> pts, Color k)
{
    c.FillPolygon(pts.begin(), pts.size(), k);
}

// A five-pointed star (sparkles, rewards).
void Star(PixelCanvas& c, float cx, float cy, float outer, float inner, Color k, int points = 5)
{
    // Room for 10 points of two corners each, which is why points is capped at 10 below. A
    // negative count must not be passed.
    Vector2 pts[20];
    const int n = std::min(points, 10) * 2;
    for (int i = 0; i < n; ++i)
    {
        // Starts straight up and goes round in equal steps, taking the outer and inner radius in
        // turn. With 5 points n is 10 and a step is 36 degrees: the outer tip at -90, the inner
        // corner at -54, and so on.
        const float a = -kPi / 2.f + kPi * i / (n / 2);
        const float r = i % 2 == 0 ? outer : inner;
        pts[i] = {cx + std::cos(a) * r, cy + std::sin(a) * r};
    }
    c.FillPolygon(pts, static_cast<size_t>(n), k);
}

void Snowflake(PixelCanvas& c, float cx, float cy, float r, float thick, Color k)
{
    // Three bars through the centre, 60 degrees apart, make the six arms.
    for (int i = 0; i < 3; ++i)
    {
        const float a = kPi / 2.f + i * kPi / 3.f;
        const Vector2 d{std::cos(a) * r, std::sin(a) * r};
        c.FillCapsule({cx - d.x, cy - d.y}, {cx + d.x, cy + d.y}, thick, k);
        for (float s : {-1.f, 1.f})
        {
            // Small ticks near each arm's end.
            const Vector2 tip{cx + s * d.x * 0.62f, cy + s * d.y * 0.62f};
            for (float side : {-1.f, 1.f})
            {
                // Each tick leans 0.7 radians, about 40 degrees, off its arm. On the half where s
                // is negative the arm points the other way, so half a turn is added to keep the
                // ticks pointing outwards.
                const float b = a + side * 0.7f + (s < 0 ? kPi : 0.f);
                c.FillCapsule(tip, {tip.x + std::cos(b) * r * 0.3f, tip.y + std::sin(b) * r * 0.3f}, thick * 0.8f, k);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Balls

void PaintBall(PixelCanvas& c, BallType type, float radiusFraction)
{
    // Measured from the width alone, so the canvas must be square for the ball to sit in its
    // middle. One pixel is kept free round the edge: a 128 pixel canvas with radiusFraction 1
    // gives r = 63.
    const float size = static_cast<float>(c.width());
    const float cx = size / 2.f, cy = size / 2.f;
    const float r = size / 2.f * radiusFraction - 1.f;
    const Color base = GameArt::BallColor(type);
    // A dark rim keeps light balls visible on light bricks and dark balls on the dark floor.
    c.FillDisc(cx, cy, r, Scale(base, 0.35f).WithAlpha(1.f));
    // Covers all but the outer 7 percent of the dark disc; at r = 63 a rim of about 4.4 pixels
    // stays visible.
    c.FillShadedDisc(cx, cy, r * 0.93f, base);
    const BallKindDef* kind = BallCatalogue::Find(type);
    // A type the catalogue does not know gets no mark, and BallColor makes it white, so it still
    // comes out as a plain ball.
    switch (kind ? kind->look.mark : BallMark::Plain)
    {
    case BallMark::Glow:
        c.FillRadialGradient(cx, cy, r * 0.55f, Color(1.f, 0.92f, 1.f, 0.85f), Color(0.8f, 0.5f, 1.f, 0.f));
        break;
    case BallMark::Scope:
        c.FillRing(cx, cy, r * 0.56f, r * 0.1f, Color(1.f, 1.f, 1.f, 0.8f));
        c.FillDisc(cx, cy, r * 0.14f, Color(1.f, 1.f, 1.f, 0.9f));
        break;
    case BallMark::Seeds:
        for (int i = 0; i < 3; ++i)
        {
            // Three dots 120 degrees apart, the first one at the top.
            const float a = -kPi / 2.f + i * 2.f * kPi / 3.f;
            c.FillDisc(cx + std::cos(a) * r * 0.42f, cy + std::sin(a) * r * 0.42f, r * 0.16f,
                       Color(0.75f, 0.42f, 0.02f, 0.85f));
        }
        break;
    case BallMark::Rivets:
        c.FillRing(cx, cy, r * 0.62f, r * 0.12f, Color(0.12f, 0.14f, 0.18f, 0.75f));
        for (int i = 0; i < 4; ++i)
        {
            // The 45 degree offset puts the four dots on the diagonals.
            const float a = kPi / 4.f + i * kPi / 2.f;
            c.FillDisc(cx + std::cos(a) * r * 0.56f, cy + std::sin(a) * r * 0.56f, r * 0.08f,
                       Color(0.85f, 0.88f, 0.92f, 0.9f));
        }
        break;
    case BallMark::Bubbles:
        c.FillDisc(cx + r * 0.28f, cy + r * 0.22f, r * 0.2f, Color(0.85f, 1.f, 0.6f, 0.7f));
        c.FillDisc(cx - r * 0.18f, cy + r * 0.42f, r * 0.12f, Color(0.85f, 1.f, 0.6f, 0.7f));
        c.FillDisc(cx + r * 0.05f, cy - r * 0.05f, r * 0.09f, Color(0.85f, 1.f, 0.6f, 0.6f));
        break;
    case BallMark::Snowflake:
        // The lower limit of 1 takes over below r of about 17, where the arms would otherwise
        // become too thin to see.
        Snowflake(c, cx, cy, r * 0.6f, std::max(1.f, r * 0.06f), Color(1.f, 1.f, 1.f, 0.9f));
        break;
    case BallMark::Plain:
        break;
    }
}

Sprite BallSprite(const std::string& name, BallType type, float radiusFraction)
{
    // The captures are by value because the picture may be painted long after this call has
    // returned. The name has to stand for both type and radiusFraction, since neither is part of
    // the lookup.
    return Once({name, 128, 128, 100.f},
                [type, radiusFraction](PixelCanvas& c) { PaintBall(c, type, radiusFraction); });
}

// ---------------------------------------------------------------------------------------------------------------
// Bricks and field

// A bevelled tile in greys, for tinting: light face, gloss on the upper half, darker lower lip and rim.
void PaintTile(PixelCanvas& c, float margin, float radius, Color face, Color rim, float rimWidth)
{
    // The margin comes off both sides: a 96 x 88 canvas with margin 3 leaves a tile of 90 x 82.
    const float w = static_cast<float>(c.width()) - 2.f * margin, h = static_cast<float>(c.height()) - 2.f * margin;
    const float x = margin, y = margin;
    c.FillRoundedRect(x, y, w, h, radius, rim);
    // The face is inset by rimWidth at the left, right and top, but its height is cut by 3.6 times
    // rimWidth. With a rim of 4 and a height of 82 the face is 67.6 high, so 10.4 pixels of rim
    // colour remain below it and form the lower lip.
    c.FillRoundedRectGradient(x + rimWidth, y + rimWidth, w - 2.f * rimWidth, h - 2.f * rimWidth * 1.8f,
                              std::max(1.f, radius - rimWidth), Scale(face, 1.08f), Scale(face, 0.9f));
    // Gloss: a soft light band over the upper part.
    c.FillRoundedRectGradient(x + rimWidth * 2.f, y + rimWidth * 1.6f, w - 4.f * rimWidth, h * 0.36f,
                              std::max(1.f, radius - 2.f * rimWidth), Color(1.f, 1.f, 1.f, 0.42f),
                              Color(1.f, 1.f, 1.f, 0.05f));
}

Sprite BrickNormalSprite()
{
    return Once({"brick", 96, 88, 100.f}, [](PixelCanvas& c) {
        // AppIcon multiplies its tints by the same 0.97 for the face and 0.62 for the rim to
        // imitate this sprite once tinted. Change these greys in both places.
        PaintTile(c, 3.f, 16.f, Color(0.97f, 0.97f, 0.97f), Color(0.62f, 0.62f, 0.64f), 4.f);
    });
}

Sprite BrickBlackSprite()
{
    return Once({"brick_black", 96, 88, 100.f}, [](PixelCanvas& c) {
        // A glowing violet rim sets black bricks apart from the dark floor and from every tint.
        c.FillRoundedRect(1.f, 1.f, 94.f, 86.f, 18.f, GameArt::kBlackBrickInk.WithAlpha(0.35f));
        // The tile's margin of 3 leaves a band 2 pixels wide of the halo showing, as the halo
        // starts 1 pixel from the edge. The colours are painted in here, unlike the grey tile made
        // for tinting.
        PaintTile(c, 3.f, 16.f, Color(0.16f, 0.15f, 0.22f), Color(0.60f, 0.46f, 0.98f), 4.f);
        c.FillRoundedRectGradient(8.f, 8.f, 80.f, 28.f, 10.f, Color(0.75f, 0.65f, 1.f, 0.18f),
                                  Color(0.75f, 0.65f, 1.f, 0.f));
    });
}

Sprite BrickGoldSprite()
{
    // Twice the normal brick's 96 x 88 pixels in each direction.
    return Once({"brick_gold", 192, 176, 100.f}, [](PixelCanvas& c) {
        c.FillRoundedRect(2.f, 2.f, 188.f, 172.f, 26.f, Color(0.62f, 0.40f, 0.04f));
        // Inset by 5 pixels at the top and sides but 9 at the bottom, so the darker gold shows as
        // a lip, as on the normal tile.
        c.FillRoundedRectGradient(7.f, 7.f, 178.f, 158.f, 22.f, Color(1.f, 0.90f, 0.45f), Color(0.92f, 0.64f, 0.12f));
        c.StrokeRoundedRect(16.f, 16.f, 160.f, 140.f, 16.f, 3.f, Color(1.f, 0.97f, 0.75f, 0.55f));
        // Diagonal shine across the face.
        Polygon(c, {{40.f, 7.f}, {92.f, 7.f}, {36.f, 165.f}, {-16.f, 165.f}}, Color(1.f, 1.f, 1.f, 0.22f));
        Polygon(c, {{104.f, 7.f}, {122.f, 7.f}, {66.f, 165.f}, {48.f, 165.f}}, Color(1.f, 1.f, 1.f, 0.16f));
        // The first shine reaches x = -16, beyond the body's left edge at 2. The clip repeats the
        // body's rectangle and radius of 26, so the two must be changed together.
        c.ClipToRoundedRect(2.f, 2.f, 188.f, 172.f, 26.f);
        Star(c, 160.f, 32.f, 13.f, 4.f, Color(1.f, 1.f, 0.95f, 0.95f), 4);
        Star(c, 30.f, 140.f, 9.f, 3.f, Color(1.f, 1.f, 0.95f, 0.85f), 4);
    });
}

Sprite BrickBossSprite()
{
    return Once({"brick_boss", 160, 224, 100.f}, [](PixelCanvas& c) {
        c.FillRoundedRect(2.f, 2.f, 156.f, 220.f, 24.f, Color(0.95f, 0.32f, 0.42f));
        // Leaves 6 pixels of the red body visible on all four sides as the frame.
        c.FillRoundedRectGradient(8.f, 8.f, 144.f, 208.f, 19.f, Color(0.36f, 0.12f, 0.24f), Color(0.16f, 0.05f, 0.12f));
        // A horned crest: who sits here is the boss of the level.
        Polygon(c, {{40.f, 60.f}, {28.f, 22.f}, {62.f, 48.f}}, Color(1.f, 0.55f, 0.6f, 0.5f));
        Polygon(c, {{120.f, 60.f}, {132.f, 22.f}, {98.f, 48.f}}, Color(1.f, 0.55f, 0.6f, 0.5f));
        c.FillRoundedRectGradient(16.f, 14.f, 128.f, 40.f, 14.f, Color(1.f, 1.f, 1.f, 0.16f),
                                  Color(1.f, 1.f, 1.f, 0.f));
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Boss portraits: a framed face per boss, each in its own colours.

void Frame(PixelCanvas& c, Color top, Color bottom)
{
    // Made for the 160 x 160 canvas of BossPortrait, as are the coordinates in PaintBoss. It fills
    // nearly the whole canvas, so it has to come before the face.
    c.FillRoundedRectGradient(2.f, 2.f, 156.f, 156.f, 30.f, top, bottom);
    c.StrokeRoundedRect(2.f, 2.f, 156.f, 156.f, 30.f, 5.f, Color(1.f, 1.f, 1.f, 0.35f));
}

// Draws a pair mirrored about cx, gap being the distance from cx to each eye's centre. look moves
// pupils and highlights sideways, positive to the right; beyond about 0.45 of r the pupil would
// leave the white.
void Eyes(PixelCanvas& c, float cx, float cy, float gap, float r, Color pupil, float look = 0.f)
{
    for (float s : {-1.f, 1.f})
    {
        c.FillDisc(cx + s * gap, cy, r, Color::white());
        c.FillDisc(cx + s * gap + look, cy + r * 0.1f, r * 0.55f, pupil);
        c.FillDisc(cx + s * gap + look - r * 0.22f, cy - r * 0.2f, r * 0.18f, Color::white());
    }
}

// tilt moves the inner ends up and the outer ends down by that many pixels. A negative value
// lowers the inner ends for a stern look, a positive one raises them for a worried one.
void Brows(PixelCanvas& c, float cx, float cy, float gap, float len, float tilt, Color k)
{
    for (float s : {-1.f, 1.f})
        c.FillCapsule({cx + s * (gap - len), cy - tilt}, {cx + s * (gap + len), cy + tilt}, 3.5f, k);
}

// Eight short strokes follow the lower part of an ellipse from 27 to 153 degrees, and as y points
// down they curve like a smile. Neighbouring strokes share an end point, so the line has no gaps.
// The lowest point is half of w below cy.
void Smile(PixelCanvas& c, float cx, float cy, float w, Color k)
{
    for (int i = 0; i < 8; ++i)
    {
        const float a0 = kPi * (0.15f + 0.7f * i / 8.f), a1 = kPi * (0.15f + 0.7f * (i + 1) / 8.f);
        c.FillCapsule({cx + std::cos(a0) * w, cy + std::sin(a0) * w * 0.5f},
                      {cx + std::cos(a1) * w, cy + std::sin(a1) * w * 0.5f}, 3.5f, k);
    }
}

// Smile's arc on the upper half of the ellipse, from 207 to 333 degrees. The extra half of w in y
// moves the arc down so that its highest point lies at cy and the corners hang below.
void Frown(PixelCanvas& c, float cx, float cy, float w, Color k)
{
    for (int i = 0; i < 8; ++i)
    {
        const float a0 = kPi * (1.15f + 0.7f * i / 8.f), a1 = kPi * (1.15f + 0.7f * (i + 1) / 8.f);
        c.FillCapsule({cx + std::cos(a0) * w, cy + w * 0.5f + std::sin(a0) * w * 0.5f},
                      {cx + std::cos(a1) * w, cy + w * 0.5f + std::sin(a1) * w * 0.5f}, 3.5f, k);
    }
}

// cy is the upper edge; the tips point down 12 pixels below it.
void Fangs(PixelCanvas& c, float cx, float cy, float gap)
{
    for (float s : {-1.f, 1.f})
        Polygon(c, {{cx + s * gap - 5.f, cy}, {cx + s * gap + 5.f, cy}, {cx + s * gap, cy + 12.f}}, Color::white());
}

void Block(PixelCanvas& c, float x, float y, float s, Color k)
{
    c.FillRoundedRect(x, y, s, s, 8.f, Scale(k, 0.6f));
    // One pixel less in height than in width, so the dark edge is 3 pixels at the top and sides
    // and 4 at the bottom. For s = 92 the face is 86 x 85.
    c.FillRoundedRectGradient(x + 3.f, y + 3.f, s - 6.f, s - 7.f, 6.f, Scale(k, 1.12f), Scale(k, 0.92f));
}

void PaintBoss(PixelCanvas& c, BossType boss)
{
    const Color ink(0.12f, 0.10f, 0.14f);
    const Color skin(1.f, 0.82f, 0.66f);
    const Color pale(0.90f, 0.90f, 0.96f);
    // Each case paints from back to front: frame, then head or body, then the features on it.
    // Swapping calls within a case can hide parts of the face.
    switch (boss)
    {
    case BossType::BlockHero:
        Frame(c, Color(0.30f, 0.55f, 1.f), Color(0.12f, 0.24f, 0.62f));
        Block(c, 34.f, 36.f, 92.f, Color(1.f, 0.78f, 0.36f));
        c.FillRect(34.f, 46.f, 92.f, 14.f, Color(0.9f, 0.18f, 0.2f)); // headband
        c.FillCapsule({126.f, 52.f}, {146.f, 66.f}, 5.f, Color(0.9f, 0.18f, 0.2f));
        c.FillCapsule({126.f, 52.f}, {142.f, 80.f}, 5.f, Color(0.9f, 0.18f, 0.2f));
        Eyes(c, 80.f, 82.f, 18.f, 9.f, ink);
        // A tilt of -3 puts the inner ends at y = 71 and the outer ends at 65, which gives a
        // determined look.
        Brows(c, 80.f, 68.f, 18.f, 9.f, -3.f, ink);
        Smile(c, 80.f, 100.f, 18.f, ink);
        break;
    case BossType::Octopus:
        Frame(c, Color(0.20f, 0.72f, 0.72f), Color(0.06f, 0.32f, 0.40f));
        // The arms come before the head, which then covers the upper ends of the middle ones. Even
        // arms bend left and odd ones right: the first runs from x = 40 to 34, the second from 60
        // to 66, each with a disc as its curled tip.
        for (int i = 0; i < 5; ++i)
        {
            const float x = 40.f + i * 20.f;
            c.FillCapsule({x, 96.f}, {x + (i % 2 ? 6.f : -6.f), 136.f}, 8.f, Color(0.72f, 0.36f, 0.86f));
            c.FillDisc(x + (i % 2 ? 10.f : -10.f), 138.f, 6.f, Color(0.72f, 0.36f, 0.86f));
        }
        c.FillEllipse(80.f, 72.f, 46.f, 44.f, Color(0.78f, 0.42f, 0.92f));
        c.FillEllipse(66.f, 52.f, 14.f, 9.f, Color(1.f, 1.f, 1.f, 0.3f));
        // The look of 2 turns both pupils slightly to the right.
        Eyes(c, 80.f, 80.f, 18.f, 11.f, ink, 2.f);
        break;
    case BossType::Dinosaur:
        Frame(c, Color(1.f, 0.66f, 0.30f), Color(0.70f, 0.30f, 0.10f));
        // Spikes before the head: the head begins at y = 38 and runs over their feet at 44, so
        // they seem to grow from behind it.
        for (int i = 0; i < 4; ++i)
            Polygon(c, {{44.f + i * 22.f, 44.f}, {55.f + i * 22.f, 20.f}, {66.f + i * 22.f, 44.f}},
                    Color(0.95f, 0.85f, 0.3f));
        c.FillRoundedRectGradient(30.f, 38.f, 100.f, 90.f, 30.f, Color(0.46f, 0.82f, 0.36f),
                                  Color(0.26f, 0.58f, 0.22f));
        Eyes(c, 80.f, 70.f, 20.f, 9.f, ink);
        Brows(c, 80.f, 56.f, 20.f, 9.f, -4.f, ink);
        c.FillRoundedRect(44.f, 94.f, 72.f, 22.f, 10.f, Color(0.35f, 0.08f, 0.08f));
        // Teeth 12 wide at steps of 13 run from x = 48 to 112, inside the mouth's 44 to 116.
        for (int i = 0; i < 5; ++i)
            Polygon(c, {{48.f + i * 13.f, 94.f}, {60.f + i * 13.f, 94.f}, {54.f + i * 13.f, 104.f}}, Color::white());
        break;
    case BossType::IronBrick:
        Frame(c, Color(0.45f, 0.50f, 0.58f), Color(0.18f, 0.20f, 0.26f));
        Block(c, 30.f, 34.f, 100.f, Color(0.70f, 0.74f, 0.80f));
        // The two loops give the four corners of the block, each rivet's centre 12 pixels in from
        // the sides.
        for (float x : {42.f, 118.f})
            for (float y : {46.f, 122.f})
                c.FillShadedDisc(x, y, 5.f, Color(0.85f, 0.87f, 0.92f));
        c.FillRoundedRect(46.f, 70.f, 68.f, 18.f, 8.f, ink);
        c.FillRoundedRect(52.f, 75.f, 22.f, 8.f, 4.f, Color(1.f, 0.25f, 0.2f));
        c.FillRoundedRect(86.f, 75.f, 22.f, 8.f, 4.f, Color(1.f, 0.25f, 0.2f));
        c.FillRect(56.f, 104.f, 48.f, 6.f, ink);
        break;
    case BossType::Cock:
        Frame(c, Color(0.50f, 0.80f, 1.f), Color(0.20f, 0.50f, 0.86f));
        // The comb is three discs with the middle one 6 pixels higher; the head painted next
        // covers their lower parts.
        for (int i = 0; i < 3; ++i)
            c.FillDisc(62.f + i * 16.f, 36.f - (i == 1 ? 6.f : 0.f), 12.f, Color(0.92f, 0.16f, 0.18f));
        c.FillEllipse(80.f, 82.f, 44.f, 46.f, Color(0.98f, 0.96f, 0.92f));
        Eyes(c, 80.f, 72.f, 18.f, 8.f, ink);
        Polygon(c, {{66.f, 90.f}, {94.f, 90.f}, {80.f, 112.f}}, Color(1.f, 0.72f, 0.12f));
        c.FillEllipse(80.f, 120.f, 8.f, 12.f, Color(0.92f, 0.16f, 0.18f));
        break;
    case BossType::IceBrick:
        Frame(c, Color(0.20f, 0.30f, 0.62f), Color(0.08f, 0.12f, 0.32f));
        Block(c, 30.f, 34.f, 100.f, Color(0.62f, 0.90f, 1.f));
        Polygon(c, {{38.f, 44.f}, {78.f, 44.f}, {40.f, 84.f}}, Color(1.f, 1.f, 1.f, 0.45f));
        Polygon(c, {{122.f, 96.f}, {122.f, 124.f}, {96.f, 124.f}}, Color(1.f, 1.f, 1.f, 0.3f));
        Eyes(c, 80.f, 80.f, 20.f, 9.f, Color(0.1f, 0.3f, 0.7f));
        // Here the tilt is positive: the inner ends rise to y = 63 and the outer ones sink to 69,
        // a worried look that goes with the frown.
        Brows(c, 80.f, 66.f, 20.f, 9.f, 3.f, Color(0.1f, 0.3f, 0.6f));
        Frown(c, 80.f, 100.f, 16.f, Color(0.1f, 0.3f, 0.6f));
        break;
    case BossType::Tauren:
        Frame(c, Color(0.78f, 0.34f, 0.22f), Color(0.42f, 0.14f, 0.08f));
        // The horns mirror each other about x = 80, so matching x values add up to 160, as 14 and
        // 146 do. They come before the head, which hides their roots.
        Polygon(c, {{42.f, 62.f}, {14.f, 20.f}, {30.f, 30.f}, {58.f, 52.f}}, Color(0.96f, 0.92f, 0.80f));
        Polygon(c, {{118.f, 62.f}, {146.f, 20.f}, {130.f, 30.f}, {102.f, 52.f}}, Color(0.96f, 0.92f, 0.80f));
        c.FillRoundedRectGradient(36.f, 40.f, 88.f, 96.f, 34.f, Color(0.62f, 0.40f, 0.26f), Color(0.44f, 0.26f, 0.16f));
        c.FillEllipse(80.f, 112.f, 30.f, 18.f, Color(0.86f, 0.64f, 0.52f));
        c.FillDisc(70.f, 112.f, 4.f, ink);
        c.FillDisc(90.f, 112.f, 4.f, ink);
        c.FillRing(80.f, 126.f, 10.f, 3.f, Color(1.f, 0.84f, 0.2f));
        Eyes(c, 80.f, 80.f, 18.f, 8.f, Color(0.7f, 0.1f, 0.1f));
        Brows(c, 80.f, 66.f, 18.f, 10.f, -5.f, ink);
        break;
    case BossType::MissVampire:
        Frame(c, Color(0.56f, 0.26f, 0.70f), Color(0.24f, 0.08f, 0.34f));
        // The hair goes behind the face as one large shape, and the polygon after the face adds
        // the fringe over the forehead.
        c.FillRoundedRect(30.f, 30.f, 100.f, 116.f, 40.f, Color(0.12f, 0.08f, 0.14f)); // hair
        c.FillEllipse(80.f, 86.f, 36.f, 42.f, pale);
        Polygon(c, {{44.f, 56.f}, {80.f, 44.f}, {116.f, 56.f}, {116.f, 40.f}, {44.f, 40.f}},
                Color(0.12f, 0.08f, 0.14f));
        Eyes(c, 80.f, 80.f, 15.f, 7.f, Color(0.8f, 0.05f, 0.15f));
        c.FillEllipse(80.f, 108.f, 11.f, 6.f, Color(0.85f, 0.08f, 0.2f));
        Fangs(c, 80.f, 110.f, 6.f);
        break;
    case BossType::Nurse:
        Frame(c, Color(1.f, 0.62f, 0.76f), Color(0.82f, 0.32f, 0.50f));
        c.FillEllipse(80.f, 88.f, 40.f, 44.f, skin);
        c.FillRoundedRect(40.f, 26.f, 80.f, 34.f, 10.f, Color::white());
        // The two bars of the cross share the centre (80, 43), which is also the middle of the
        // cap.
        c.FillRect(75.f, 31.f, 10.f, 24.f, Color(0.92f, 0.16f, 0.2f));
        c.FillRect(68.f, 38.f, 24.f, 10.f, Color(0.92f, 0.16f, 0.2f));
        Eyes(c, 80.f, 86.f, 16.f, 7.f, Color(0.25f, 0.45f, 0.8f));
        Smile(c, 80.f, 104.f, 14.f, Color(0.8f, 0.25f, 0.35f));
        c.FillDisc(56.f, 102.f, 6.f, Color(1.f, 0.5f, 0.55f, 0.5f));
        c.FillDisc(104.f, 102.f, 6.f, Color(1.f, 0.5f, 0.55f, 0.5f));
        break;
    case BossType::Pirate:
        Frame(c, Color(0.18f, 0.52f, 0.80f), Color(0.06f, 0.22f, 0.44f));
        c.FillEllipse(80.f, 88.f, 40.f, 44.f, skin);
        c.FillRoundedRect(40.f, 118.f, 80.f, 26.f, 12.f, Color(0.36f, 0.22f, 0.12f)); // beard
        c.FillRoundedRect(38.f, 40.f, 84.f, 28.f, 12.f, Color(0.86f, 0.14f, 0.16f));  // bandana
        for (int i = 0; i < 3; ++i)
            c.FillDisc(54.f + i * 26.f, 50.f, 4.f, Color::white());
        // The strap passes x = 96 at y = 84, so the patch painted next sits on it.
        c.FillCapsule({40.f, 70.f}, {120.f, 90.f}, 2.5f, ink);
        c.FillDisc(96.f, 86.f, 11.f, ink); // eye patch
        // The one open eye is painted by hand, since Eyes draws a pair.
        c.FillDisc(64.f, 86.f, 8.f, Color::white());
        c.FillDisc(65.f, 87.f, 4.5f, ink);
        Smile(c, 80.f, 108.f, 14.f, ink);
        break;
    case BossType::LBlock:
        Frame(c, Color(1.f, 0.70f, 0.32f), Color(0.78f, 0.38f, 0.10f));
        // Blocks of 38 at steps of 38 touch without a gap: three in a column, and a fourth whose
        // left edge is the column's right edge, 42 + 38 = 80. The eye pairs are centred on the
        // middle block and on the foot.
        for (float y : {22.f, 60.f, 98.f})
            Block(c, 42.f, y, 38.f, Color(1.f, 0.56f, 0.16f));
        Block(c, 80.f, 98.f, 38.f, Color(1.f, 0.56f, 0.16f));
        Eyes(c, 61.f, 76.f, 8.f, 6.f, ink);
        Eyes(c, 99.f, 114.f, 8.f, 5.f, ink);
        break;
    case BossType::MrVampire:
        Frame(c, Color(0.60f, 0.10f, 0.16f), Color(0.26f, 0.02f, 0.06f));
        Polygon(c, {{20.f, 150.f}, {40.f, 96.f}, {80.f, 130.f}, {120.f, 96.f}, {140.f, 150.f}},
                Color(0.8f, 0.1f, 0.14f));
        c.FillEllipse(80.f, 84.f, 36.f, 44.f, pale);
        // The outline dips to y = 56 in the middle, which gives the pointed hairline over the pale
        // face.
        Polygon(c, {{42.f, 70.f}, {46.f, 40.f}, {80.f, 32.f}, {114.f, 40.f}, {118.f, 70.f}, {80.f, 56.f}}, ink);
        Eyes(c, 80.f, 82.f, 15.f, 7.f, Color(0.85f, 0.05f, 0.1f));
        Brows(c, 80.f, 70.f, 15.f, 8.f, -4.f, ink);
        c.FillRect(66.f, 106.f, 28.f, 4.f, ink);
        // The fangs start at y = 109, inside the mouth line that covers 106 to 110, so they hang
        // from it without a gap.
        Fangs(c, 80.f, 109.f, 8.f);
        break;
    case BossType::TBlock:
        Frame(c, Color(0.62f, 0.40f, 0.96f), Color(0.30f, 0.16f, 0.58f));
        // Three blocks from x = 23 to 137 form the bar, centred on 80, and the stem below starts
        // at y = 84 where the bar ends.
        for (float x : {23.f, 61.f, 99.f})
            Block(c, x, 46.f, 38.f, Color(0.66f, 0.36f, 0.96f));
        Block(c, 61.f, 84.f, 38.f, Color(0.66f, 0.36f, 0.96f));
        Eyes(c, 80.f, 64.f, 9.f, 6.f, ink);
        Smile(c, 80.f, 100.f, 9.f, ink);
        break;
    case BossType::Robot:
        Frame(c, Color(0.40f, 0.62f, 0.66f), Color(0.14f, 0.28f, 0.32f));
        // The antenna's rod ends at the top edge of the head, and the lamp covers its upper end.
        c.FillCapsule({80.f, 38.f}, {80.f, 18.f}, 3.f, Color(0.7f, 0.74f, 0.8f));
        c.FillShadedDisc(80.f, 18.f, 8.f, Color(1.f, 0.3f, 0.3f));
        c.FillRoundedRectGradient(32.f, 38.f, 96.f, 92.f, 16.f, Color(0.80f, 0.84f, 0.90f), Color(0.56f, 0.60f, 0.68f));
        c.FillRoundedRect(44.f, 56.f, 72.f, 32.f, 10.f, Color(0.10f, 0.14f, 0.20f));
        c.FillRoundedRect(52.f, 64.f, 20.f, 16.f, 5.f, Color(0.3f, 1.f, 0.95f));
        c.FillRoundedRect(88.f, 64.f, 20.f, 16.f, 5.f, Color(0.3f, 1.f, 0.95f));
        for (int i = 0; i < 5; ++i)
            c.FillRect(52.f + i * 12.f, 102.f, 6.f, 16.f, Color(0.26f, 0.30f, 0.38f));
        break;
    case BossType::Cowboy:
        Frame(c, Color(0.96f, 0.80f, 0.50f), Color(0.74f, 0.52f, 0.26f));
        c.FillEllipse(80.f, 94.f, 36.f, 40.f, skin);
        // The order builds the hat: the brim covers the top of the face, the crown stands on the
        // brim, and the dark band lies across the crown.
        c.FillEllipse(80.f, 58.f, 66.f, 12.f, Color(0.46f, 0.28f, 0.14f)); // brim
        c.FillRoundedRect(50.f, 18.f, 60.f, 42.f, 14.f, Color(0.54f, 0.34f, 0.18f));
        c.FillRect(50.f, 46.f, 60.f, 7.f, Color(0.24f, 0.14f, 0.06f));
        Eyes(c, 80.f, 88.f, 14.f, 6.f, ink);
        c.FillEllipse(70.f, 108.f, 12.f, 5.f, Color(0.36f, 0.22f, 0.12f));
        c.FillEllipse(90.f, 108.f, 12.f, 5.f, Color(0.36f, 0.22f, 0.12f));
        break;
    case BossType::MasterMind:
        Frame(c, Color(0.36f, 0.16f, 0.52f), Color(0.10f, 0.04f, 0.20f));
        // The glow is painted first so that it shines out from behind the brain.
        c.FillRadialGradient(80.f, 64.f, 70.f, Color(1.f, 0.5f, 0.9f, 0.35f), Color(1.f, 0.5f, 0.9f, 0.f));
        // Six overlapping shaded discs make the lobes of the brain; the line after them splits it
        // into halves, and the face then covers the lower part.
        for (Vector2 p : {Vector2{56.f, 52.f}, Vector2{80.f, 40.f}, Vector2{104.f, 52.f}, Vector2{64.f, 72.f},
                          Vector2{96.f, 72.f}, Vector2{80.f, 60.f}})
            c.FillShadedDisc(p.x, p.y, 22.f, Color(1.f, 0.62f, 0.80f));
        c.FillCapsule({80.f, 30.f}, {80.f, 84.f}, 2.f, Color(0.7f, 0.3f, 0.5f));
        c.FillEllipse(80.f, 112.f, 30.f, 26.f, Color(0.62f, 0.86f, 0.66f));
        Eyes(c, 80.f, 110.f, 12.f, 6.f, Color(0.9f, 0.1f, 0.5f));
        Brows(c, 80.f, 100.f, 12.f, 7.f, -3.f, ink);
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Icons: a coloured badge with a white symbol.

void Badge(PixelCanvas& c, Color k)
{
    // A darker disc under a shaded one that is 3 pixels smaller. On the 96 pixel icons the radii
    // are 47 and 44.
    const float s = static_cast<float>(c.width());
    c.FillDisc(s / 2.f, s / 2.f, s / 2.f - 1.f, Scale(k, 0.55f));
    c.FillShadedDisc(s / 2.f, s / 2.f, s / 2.f - 4.f, k);
}

void PaintSkillIcon(PixelCanvas& c, BossSkillType skill)
{
    // The symbols use fixed coordinates for a 96 x 96 canvas with its centre at (48, 48), so a new
    // icon size would need new numbers here and in PaintPowerUpIcon.
    const Color w(1.f, 1.f, 1.f, 0.95f);
    switch (skill)
    {
    case BossSkillType::RestoresHp:
        Badge(c, Color(0.30f, 0.78f, 0.40f));
        c.FillRoundedRect(41.f, 22.f, 14.f, 52.f, 4.f, w);
        c.FillRoundedRect(22.f, 41.f, 52.f, 14.f, 4.f, w);
        break;
    case BossSkillType::HalfDamage:
        Badge(c, Color(0.30f, 0.52f, 0.92f));
        c.FillRoundedRect(40.f, 18.f, 16.f, 34.f, 4.f, w);
        Polygon(c, {{24.f, 48.f}, {72.f, 48.f}, {48.f, 78.f}}, w);
        break;
    case BossSkillType::DoubleDamage:
        Badge(c, Color(0.92f, 0.30f, 0.30f));
        // The same upward chevron twice, 24 pixels apart.
        for (float y : {22.f, 46.f})
            Polygon(
                c,
                {{22.f, y + 22.f}, {48.f, y}, {74.f, y + 22.f}, {74.f, y + 32.f}, {48.f, y + 12.f}, {22.f, y + 32.f}},
                w);
        break;
    case BossSkillType::TimeLimit:
        Badge(c, Color(0.96f, 0.66f, 0.18f));
        c.FillRing(48.f, 48.f, 28.f, 6.f, w);
        c.FillCapsule({48.f, 48.f}, {48.f, 30.f}, 3.5f, w);
        c.FillCapsule({48.f, 48.f}, {62.f, 54.f}, 3.5f, w);
        break;
    case BossSkillType::FreezesSniperBall:
        Badge(c, Color(0.36f, 0.76f, 0.96f));
        Snowflake(c, 48.f, 48.f, 28.f, 3.5f, w);
        break;
    case BossSkillType::FreezesBallsInTarget:
        Badge(c, Color(0.20f, 0.66f, 0.70f));
        c.FillRing(48.f, 48.f, 30.f, 5.f, w);
        c.FillRing(48.f, 48.f, 18.f, 5.f, w);
        c.FillDisc(48.f, 48.f, 6.f, w);
        break;
    case BossSkillType::Shield:
        Badge(c, Color(0.50f, 0.56f, 0.74f));
        Polygon(c, {{48.f, 18.f}, {74.f, 28.f}, {70.f, 56.f}, {48.f, 80.f}, {26.f, 56.f}, {22.f, 28.f}}, w);
        // The badge's own colour at half alpha over the white shield, so that the inner area reads
        // as a tinted field with a white edge.
        Polygon(c, {{48.f, 28.f}, {64.f, 34.f}, {62.f, 54.f}, {48.f, 70.f}}, Color(0.5f, 0.56f, 0.74f, 0.5f));
        break;
    }
}

void PaintPowerUpIcon(PixelCanvas& c, PowerUpType powerUp)
{
    const Color w(1.f, 1.f, 1.f, 0.95f);
    switch (powerUp)
    {
    case PowerUpType::CashedUp:
        Badge(c, Color(0.30f, 0.76f, 0.36f));
        // Coins are stacked from the bottom up, at y = 64, 50 and 36, so each one overlaps the one
        // below. The darker ellipse 4 pixels lower is painted first and shows as the coin's edge.
        for (int i = 0; i < 3; ++i)
        {
            const float y = 64.f - i * 14.f;
            c.FillEllipse(48.f, y + 4.f, 24.f, 9.f, Color(0.8f, 0.6f, 0.1f));
            c.FillEllipse(48.f, y, 24.f, 9.f, Color(1.f, 0.86f, 0.3f));
        }
        break;
    case PowerUpType::ClickFrenzy:
        Badge(c, Color(0.96f, 0.52f, 0.20f));
        Polygon(c, {{34.f, 20.f}, {70.f, 52.f}, {54.f, 54.f}, {64.f, 76.f}, {56.f, 80.f}, {46.f, 58.f}, {34.f, 68.f}},
                w);
        break;
    case PowerUpType::DemonCore:
        Badge(c, Color(0.86f, 0.20f, 0.30f));
        c.FillRadialGradient(48.f, 48.f, 30.f, Color(1.f, 0.95f, 0.6f, 1.f), Color(1.f, 0.4f, 0.2f, 0.f));
        c.FillShadedDisc(48.f, 48.f, 13.f, Color(1.f, 0.8f, 0.4f));
        break;
    case PowerUpType::SnowBall:
        Badge(c, Color(0.36f, 0.72f, 0.96f));
        Snowflake(c, 48.f, 48.f, 28.f, 3.5f, w);
        break;
    case PowerUpType::GoldX2:
        Badge(c, Color(0.96f, 0.74f, 0.16f));
        Star(c, 48.f, 50.f, 28.f, 12.f, w);
        break;
    }
}

} // namespace

engine::Color GameArt::BallColor(BallType type)
{
    // White stands in for a type that is not in the catalogue, so callers get a usable colour
    // without a check.
    const BallKindDef* kind = BallCatalogue::Find(type);
    return kind ? kind->look.face : Color::white();
}

// The order matters: AppIcon picks its bricks' colours by position in this list.
std::vector<engine::Color> GameArt::BrickTints()
{
    // Light and mid tones only: every one of them keeps a black number readable (contrast 5:1 or better).
    return {
        Color::FromRGBA(239, 118, 122), Color::FromRGBA(255, 146, 102), Color::FromRGBA(255, 202, 58),
        Color::FromRGBA(214, 226, 94),  Color::FromRGBA(112, 200, 118), Color::FromRGBA(64, 208, 214),
        Color::FromRGBA(92, 176, 246),  Color::FromRGBA(150, 136, 240), Color::FromRGBA(196, 120, 222),
        Color::FromRGBA(246, 120, 170),
    };
}

Sprite GameArt::Ball(BallType type)
{
    // The type's name goes into the sprite's name, so ToString has to give a different text for
    // each type; otherwise two balls would share the picture made first.
    return BallSprite("ball_" + std::string(ToString(type)), type, 1.f);
}

Sprite GameArt::ExtraBall()
{
    // Extra balls share the ball's body; a smaller disc inside the same picture makes them read as small.
    return Once({"ball_extra", 128, 128, 100.f}, [](PixelCanvas& c) {
        // A radius of 44 against 63 for a full ball, so the extra ball looks about 70 percent as
        // wide in a picture of the same size.
        c.FillDisc(64.f, 64.f, 44.f, Color(0.45f, 0.32f, 0.05f));
        c.FillShadedDisc(64.f, 64.f, 41.f, Color(1.f, 0.90f, 0.55f));
    });
}

Sprite GameArt::SnowBall()
{
    // The name has the form that Ball builds. Should both give the same text they share one
    // sprite, which fits, as type and radius are the same too.
    return BallSprite("ball_SnowBall", BallType::SnowBall, 1.f);
}

Sprite GameArt::BrickNormal()
{
    return BrickNormalSprite();
}

Sprite GameArt::BrickBlack()
{
    return BrickBlackSprite();
}

Sprite GameArt::BrickGold()
{
    return BrickGoldSprite();
}

Sprite GameArt::BrickBoss()
{
    return BrickBossSprite();
}

Sprite GameArt::Bumper()
{
    return Once({"bumper", 48, 48, 100.f}, [](PixelCanvas& c) {
        c.FillDisc(24.f, 24.f, 23.f, Color(0.10f, 0.12f, 0.22f));
        c.FillShadedDisc(24.f, 24.f, 20.f, Color(0.44f, 0.50f, 0.76f));
        c.FillDisc(24.f, 24.f, 6.f, Color(0.70f, 0.78f, 1.f, 0.8f));
    });
}

Sprite GameArt::BrickFlash()
{
    // The same canvas, margin and radius as the normal brick's tile, so the white shape covers the
    // tile exactly. Keep the two in step.
    return Once({"brick_flash", 96, 88, 100.f},
                [](PixelCanvas& c) { c.FillRoundedRect(3.f, 3.f, 90.f, 82.f, 16.f, Color::white()); });
}

Sprite GameArt::BrickPiece()
{
    return Once({"brick_piece", 32, 32, 100.f}, [](PixelCanvas& c) {
        c.FillRoundedRect(2.f, 2.f, 28.f, 28.f, 6.f, Color::white());
        c.ShadeVertical(1.f, 0.68f);
    });
}

Sprite GameArt::PlasmaSplash()
{
    return Once({"plasma_splash", 128, 128, 100.f}, [](PixelCanvas& c) {
        // The gradient is the reverse of a glow: faint in the middle at alpha 0.15 and stronger
        // towards the edge at 0.55, which leaves what lies under the centre visible.
        c.FillRadialGradient(64.f, 64.f, 63.f, Color(0.85f, 0.65f, 1.f, 0.15f), Color(0.70f, 0.40f, 1.f, 0.55f));
        c.FillRing(64.f, 64.f, 63.f, 4.f, Color(0.92f, 0.80f, 1.f, 0.8f));
    });
}

Sprite GameArt::Wall()
{
    // The corner radius of 10 lies inside the border of 12, so the corners keep their shape when a
    // wall is stretched.
    return Sliced("wall", 48, 12.f, [](PixelCanvas& c) {
        c.FillRoundedRectGradient(0.f, 0.f, 48.f, 48.f, 10.f, Color(0.26f, 0.30f, 0.50f), Color(0.16f, 0.18f, 0.32f));
    });
}

Sprite GameArt::FieldBackdrop()
{
    // Half the field's pixel size; the floor is soft, so the upscale does not show.
    return Once({"field_backdrop", 540, 720, 100.f}, [](PixelCanvas& c) {
        const int w = c.width(), h = c.height();
        for (int y = 0; y < h; ++y)
        {
            // Divided by h - 1 so that the last row gets exactly the lower colour.
            const float t = y / static_cast<float>(h - 1);
            const Color row = Mix(Color::FromRGBA(30, 36, 68), Color::FromRGBA(14, 16, 30), t);
            for (int x = 0; x < w; ++x)
            {
                // Vignette: the corners a little darker than the middle.
                const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
                // The darkening grows with the squared distance from the centre. The middle keeps
                // factor 1, the middle of a side gets 1 - 0.5 x 0.4 = 0.8, and a corner 1 - 0.5 x
                // 0.8 = 0.6.
                const float v = 1.f - 0.5f * std::min(1.f, (dx * dx + dy * dy) * 1.6f);
                c.Set(x, y, Scale(row, v));
            }
        }
        // Faint dots where the cells of the 15 x 20 field meet. Both loops skip the outer edge,
        // and a cell is 540 / 15 = 720 / 20 = 36 pixels, so the dots are evenly spaced both ways.
        for (int col = 1; col < 15; ++col)
            for (int row = 1; row < 20; ++row)
                c.FillDisc(col * w / 15.f, row * h / 20.f, 1.6f, Color(0.6f, 0.7f, 1.f, 0.16f));
    });
}

Sprite GameArt::UiRounded()
{
    return Sliced("ui_rounded", 64, 24.f, [](PixelCanvas& c) {
        c.FillRoundedRectGradient(0.f, 0.f, 64.f, 64.f, 22.f, Color(1.f, 1.f, 1.f), Color(0.88f, 0.88f, 0.9f));
        c.StrokeRoundedRect(0.f, 0.f, 64.f, 64.f, 22.f, 2.f, Color(1.f, 1.f, 1.f, 0.6f));
    });
}

Sprite GameArt::UiRoundedSmall()
{
    return Sliced("ui_rounded_small", 32, 13.f, [](PixelCanvas& c) {
        c.FillRoundedRectGradient(0.f, 0.f, 32.f, 32.f, 12.f, Color(1.f, 1.f, 1.f), Color(0.86f, 0.86f, 0.88f));
    });
}

Sprite GameArt::UiPill()
{
    // A radius of 32 on 64 pixels makes the ends full half circles. Borders of 31 on both sides
    // leave a strip of 2 pixels in the middle to stretch.
    return Sliced("ui_pill", 64, 31.f, [](PixelCanvas& c) {
        c.FillRoundedRectGradient(0.f, 0.f, 64.f, 64.f, 32.f, Color(1.f, 1.f, 1.f), Color(0.86f, 0.86f, 0.9f));
    });
}

Sprite GameArt::UiFrame()
{
    return Sliced("ui_frame", 64, 26.f, [](PixelCanvas& c) {
        c.StrokeRoundedRect(0.f, 0.f, 64.f, 64.f, 20.f, 5.f, Color::white());
        // The inner line is inset by the outer one's width of 5, and its radius is smaller by the
        // same 5, so both curves run parallel.
        c.StrokeRoundedRect(5.f, 5.f, 54.f, 54.f, 15.f, 3.f, Color(1.f, 1.f, 1.f, 0.25f));
    });
}

Sprite GameArt::UiBarShade()
{
    return Once({"ui_bar_shade", 4, 64, 100.f}, [](PixelCanvas& c) {
        // Every column is the same, so a width of 4 is enough. Dividing by 63 lets the last row
        // reach the darker end exactly.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 4; ++x)
                c.Set(x, y, Color::Lerp(Color(1.f, 1.f, 1.f), Color(0.72f, 0.72f, 0.78f), y / 63.f));
    });
}

Sprite GameArt::UiPointer()
{
    return Once({"ui_pointer", 48, 40, 100.f}, [](PixelCanvas& c) {
        // The tip is at the bottom, so the pointer points down unless it is turned.
        Polygon(c, {{2.f, 2.f}, {46.f, 2.f}, {24.f, 38.f}}, Color::white());
    });
}

Sprite GameArt::UiGlow()
{
    return Once({"ui_glow", 96, 96, 100.f}, [](PixelCanvas& c) {
        c.FillRadialGradient(48.f, 48.f, 47.f, Color(1.f, 1.f, 1.f, 0.9f), Color(1.f, 1.f, 1.f, 0.f));
    });
}

Sprite GameArt::BossPortrait(BossType boss)
{
    // The prefix keeps these names apart from those of the skill and power-up icons, as all
    // sprites here are looked up by name in one factory. The canvas must stay at 160 x 160 for
    // PaintBoss.
    return Once({"boss_" + std::string(ToString(boss)), 160, 160, 100.f},
                [boss](PixelCanvas& c) { PaintBoss(c, boss); });
}

Sprite GameArt::BossSkillIcon(BossSkillType skill)
{
    return Once({"bossSkill_" + std::string(ToString(skill)), 96, 96, 100.f},
                [skill](PixelCanvas& c) { PaintSkillIcon(c, skill); });
}

Sprite GameArt::PowerUpIcon(PowerUpType powerUp)
{
    return Once({"powerUp_" + std::string(ToString(powerUp)), 96, 96, 100.f},
                [powerUp](PixelCanvas& c) { PaintPowerUpIcon(c, powerUp); });
}

char32_t GameArt::PowerUpEmoji(PowerUpType powerUp)
{
    switch (powerUp)
    {
    case PowerUpType::CashedUp:
        return U'\U0001F4B0'; // money bag
    case PowerUpType::ClickFrenzy:
        return U'\U0001F446'; // pointing finger
    case PowerUpType::DemonCore:
        return U'\U0001F525'; // fire
    case PowerUpType::SnowBall:
        return U'\u2744'; // snowflake
    case PowerUpType::GoldX2:
        return U'\U0001FA99'; // coin
    }
    // Reached when the value matches none of the cases, such as a power-up added to the enum but
    // not to this switch.
    return U'?';
}

Sprite GameArt::Emoji(char32_t cp)
{
    // The code point in decimal makes the name unique per character: the snowflake U+2744 becomes
    // glyph_10052. Once cannot be used here because Glyph makes the sprite without a painter, so
    // the lookup is repeated by hand.
    const std::string name = "glyph_" + std::to_string(static_cast<uint32_t>(cp));
    Sprite s = SpriteFactory::Find(name);
    return s.valid() ? s : SpriteFactory::Glyph(name, cp, 96, 2.f);
}

// Either manager may be null, and its part is then skipped. The lists are emptied before they are
// filled, so calling this again replaces the entries instead of doubling them.
void GameArt::Apply(GamePlayManager* gpm, GameManager* gm)
{
    if (gpm != nullptr)
    {
        gpm->brickNormalSprite = BrickNormal();
        gpm->brickBlackSprite = BrickBlack();
        gpm->ballSprite.clear();
        // The sprites follow the order of Buyable, here and in the other manager's list below, so
        // an index means the same ball in both.
        for (const BallKindDef& kind : BallCatalogue::Buyable())
            gpm->ballSprite.push_back(Ball(kind.kind));
        gpm->extraBallSprite = ExtraBall();
        gpm->brickColorList = BrickTints();
    }
    if (gm == nullptr)
        return;
    gm->ballSprite.clear();
    gm->ballTrailColorList.clear();
    for (const BallKindDef& kind : BallCatalogue::Buyable())
    {
        gm->ballSprite.push_back(Ball(kind.kind));
        const Color k = kind.look.face;
        // The trail takes the colour of the ball's face and fades from alpha 0.55 to nothing.
        gm->ballTrailColorList.push_back({kind.kind, k.WithAlpha(0.55f), k.WithAlpha(0.f)});
    }
    // The loop below turns positions 0 to 15 into BossType values, so this table must follow the
    // order of the enum. A boss inserted in the middle would shift every portrait after it; a new
    // one needs an entry here and a higher loop count.
    engine::Sprite* portraits[] = {
        &gm->iconBlockHero, &gm->iconOctopus,  &gm->iconDinosaur, &gm->iconIronBrick,
        &gm->iconCock,      &gm->iconIceBrick, &gm->iconTauren,   &gm->iconMissVampire,
        &gm->iconNurse,     &gm->iconPirate,   &gm->iconLBlock,   &gm->iconMrVampire,
        &gm->iconTBlock,    &gm->iconRobot,    &gm->iconCowboy,   &gm->iconMasterMind,
    };
    for (int i = 0; i < 16; ++i)
        *portraits[i] = BossPortrait(static_cast<BossType>(i));
    // Tied to BossSkillType in the same way, with positions 0 to 6.
    engine::Sprite* skills[] = {
        &gm->bossSkillIconRestoresHp, &gm->bossSkillIconHalfDamage,        &gm->bossSkillIconDoubleDamage,
        &gm->bossSkillIconTimeLimit,  &gm->bossSkillIconFreezesSniperBall, &gm->bossSkillIconFreezesBallsInTarget,
        &gm->bossSkillIconShield,
    };
    for (int i = 0; i < 7; ++i)
        *skills[i] = BossSkillIcon(static_cast<BossSkillType>(i));
}

namespace
{
// Paints src over dst with its upper-left corner at (x, y), pixel for pixel.
void Stamp(PixelCanvas& dst, const PixelCanvas& src, int x, int y)
{
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx)
        {
            const int dx = x + sx, dy = y + sy;
            // Pixels that fall outside dst are dropped, so a stamp may hang over the edge.
            // Blending rather than copying lets the background show through the transparent
            // corners of src.
            if (dx >= 0 && dy >= 0 && dx < dst.width() && dy < dst.height())
                dst.Blend(dx, dy, src.Get(sx, sy), 1.f);
        }
}
} // namespace

engine::PixelCanvas GameArt::AppIcon(int size)
{
    // At the lower limit of 8 the corner radius is 1.6 and the rim 1, so the inner radius is still
    // positive at 0.6. Below 5 pixels it would turn negative.
    size = std::max(8, size);
    const float s = static_cast<float>(size);
    PixelCanvas icon(size, size);
    icon.Clear(Color(0.f, 0.f, 0.f, 0.f));
    const float radius = s * 0.2f;
    icon.FillRoundedRect(0.f, 0.f, s, s, radius, kPanelEdge);
    const float rim = std::max(1.f, s * 0.03f);
    icon.FillRoundedRectGradient(rim, rim, s - 2.f * rim, s - 2.f * rim, radius - rim, kPanelLight, kNight);

    // Bricks as the field tints them: the tile painted in the tint's shades (the sprite is white, tinted on draw).
    const std::vector<Color> tints = BrickTints();
    // Positions in BrickTints, one for each brick in two rows of three.
    const int tintOf[2][3] = {{0, 2, 6}, {4, 7, 9}};
    const float gap = s * 0.035f;
    // Three bricks and two gaps fill 72 percent of the width. For a size of 256 the gap is 8.96, a
    // brick is about 55.5 wide and 50.8 high, and the row starts at 35.84, leaving equal space on
    // both sides.
    const float bw = (s * 0.72f - 2.f * gap) / 3.f;
    const float bh = bw * 88.f / 96.f;
    const float left = (s - 3.f * bw - 2.f * gap) / 2.f;
    const float top = s * 0.15f;
    const float k = bw / 96.f; // the brick sprite is 96 pixels wide
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
        {
            // Canvas sizes are whole pixels, so they are rounded, and the limit of 2 keeps a tile
            // from vanishing in tiny icons: at size 8 a brick would be 1.73 x 1.59.
            PixelCanvas brick(std::max(2, static_cast<int>(std::lround(bw))),
                              std::max(2, static_cast<int>(std::lround(bh))));
            // The remainder keeps the index in range if the list of tints gets shorter; the list
            // must not be empty.
            const Color tint = tints[static_cast<size_t>(tintOf[row][col]) % tints.size()];
            // Margin, radius and rim are the brick sprite's 3, 16 and 4 scaled by k, so the small
            // tile keeps its proportions. The rim is held at 0.6 or more so that it can still be
            // seen.
            PaintTile(brick, 3.f * k, 16.f * k, Scale(tint, 0.97f), Scale(tint, 0.62f), std::max(0.6f, 4.f * k));
            Stamp(icon, brick, static_cast<int>(std::lround(left + col * (bw + gap))),
                  static_cast<int>(std::lround(top + row * (bh + gap))));
        }

    // The ball, with a fading trail behind it towards the lower left; at the smallest sizes a larger ball alone,
    // which still reads as one.
    const bool small = size < 32;
    const float d = s * (small ? 0.34f : 0.24f);
    const float cx = s * 0.6f, cy = s * 0.72f;
    const Color ballColor = BallColor(BallType::BASIC);
    // Runs from the far end towards the ball, so nearer and stronger discs cover farther ones. For
    // i = 3, t is 0.75 and alpha about 0.11; for i = 1, t is 0.25 and alpha about 0.34. A small
    // icon starts at 0, so the loop does not run.
    for (int i = small ? 0 : 3; i >= 1; --i)
    {
        const float t = static_cast<float>(i) / 4.f;
        icon.FillDisc(cx - t * s * 0.3f, cy + t * s * 0.16f, d * 0.5f * (1.f - t * 0.55f),
                      ballColor.WithAlpha(0.45f * (1.f - t)));
    }
    // PaintBall takes one pixel off half the width, so a canvas of 2 gives radius 0; the limit
    // keeps the radius from going negative.
    PixelCanvas ball(std::max(2, static_cast<int>(std::lround(d))), std::max(2, static_cast<int>(std::lround(d))));
    PaintBall(ball, BallType::BASIC, 1.f);
    // Stamp wants the upper-left corner, hence half the diameter off the centre. The ball is
    // stamped last, so it lies over both the trail and the bricks.
    Stamp(icon, ball, static_cast<int>(std::lround(cx - d / 2.f)), static_cast<int>(std::lround(cy - d / 2.f)));
    return icon;
}
