#pragma once
// The game's pictures, all painted by code at start (no art files): one palette of deep navy panels with bright
// accents. Balls are shaded discs in a colour per kind, bricks rounded tiles tinted by their hit points, the gold
// and boss bricks, the field's backdrop, the UI's rounded panels, boss portraits, boss skill and power-up icons.
//
// Pictures are named sprites of SpriteFactory: defining one costs nothing until a drawing back end first shows
// it, and a headless run never paints at all. Asking again for a name returns the same sprite, so a rebuilt
// scene reuses the textures it already has.
#include "engine/core/Math.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "game/Core/GameEnums.h"

#include <vector>

class GameManager;
class GamePlayManager;

class GameArt
{
public:
    // Palette shared by the field and the screens.
    static constexpr engine::Color kNight = engine::Color::FromRGBA(16, 18, 32);        // behind everything
    static constexpr engine::Color kPanel = engine::Color::FromRGBA(28, 32, 58);        // bars and cards
    static constexpr engine::Color kPanelLight = engine::Color::FromRGBA(46, 53, 92);   // raised cards
    static constexpr engine::Color kPanelEdge = engine::Color::FromRGBA(86, 98, 160);   // frames, rims
    static constexpr engine::Color kAccentBlue = engine::Color::FromRGBA(64, 124, 232); // feature buttons
    static constexpr engine::Color kGold = engine::Color::FromRGBA(255, 206, 72);
    static constexpr engine::Color kMoney = engine::Color::FromRGBA(120, 232, 110);
    static constexpr engine::Color kBlackBrickInk = engine::Color::FromRGBA(196, 176, 255);
    static constexpr engine::Color kSoftText = engine::Color::FromRGBA(206, 212, 238);
    static constexpr engine::Color kBuyGreen = engine::Color::FromRGBA(62, 186, 88);
    static constexpr engine::Color kBuyGrey = engine::Color::FromRGBA(84, 92, 124);
    static constexpr engine::Color kAlarmRed = engine::Color::FromRGBA(240, 84, 84);

    // Face colour of a ball kind (its BallCatalogue look); white for a value without a row.
    static engine::Color BallColor(BallType type);
    // The ten tints of normal bricks, picked bright enough for their black numbers (index = hit points mod 10).
    static std::vector<engine::Color> BrickTints();

    // Makes the playfield's pictures and hands them to the managers: ball faces, brick faces, trail colours,
    // boss portraits and boss skill icons.
    static void Apply(GamePlayManager* gpm, GameManager* gm);

    static engine::Sprite Ball(BallType type);
    static engine::Sprite ExtraBall();
    static engine::Sprite SnowBall();
    static engine::Sprite BrickNormal();
    static engine::Sprite BrickBlack();
    static engine::Sprite BrickGold();
    static engine::Sprite BrickBoss();
    static engine::Sprite Bumper();
    static engine::Sprite PlasmaSplash();
    // The field's effects, white to be tinted: the flash over a hit brick (the brick's outline) and one piece of
    // a broken brick.
    static engine::Sprite BrickFlash();
    static engine::Sprite BrickPiece();
    static engine::Sprite Wall();
    // The field's floor: a dark gradient with a faint dot at every cell corner of the 15 x 20 grid.
    static engine::Sprite FieldBackdrop();

    // UI pieces, white so that an Image's colour tints them; all nine-sliced.
    static engine::Sprite UiRounded();      // cards, buttons, pop-ups (corner radius 22)
    static engine::Sprite UiRoundedSmall(); // chips and price tags (radius 12)
    static engine::Sprite UiPill();         // fully rounded ends
    static engine::Sprite UiFrame();        // an outline only: the field's border
    static engine::Sprite UiBarShade();     // vertical ramp, light at the top: bars
    static engine::Sprite UiPointer();      // a downward triangle: the hint's pointer
    static engine::Sprite UiGlow();         // a soft round glow, opaque in the middle

    // A character of the fonts as a picture: colour emoji icons ("\U0001F3C6"), or a white symbol ("?").
    static engine::Sprite Emoji(char32_t cp);

    static engine::Sprite BossPortrait(BossType boss);
    static engine::Sprite BossSkillIcon(BossSkillType skill);
    static engine::Sprite PowerUpIcon(PowerUpType powerUp);
    // The colour emoji of a power-up (its chip on the main panel).
    static char32_t PowerUpEmoji(PowerUpType powerUp);

    // The application's icon, size × size pixels: a night-blue rounded square with two rows of bricks and a ball
    // on its way up, painted from the same tiles and balls as the field at the icon's own size.
    static engine::PixelCanvas AppIcon(int size);
};
