#include "game/Scene/LaserScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteFactory.h" // no SDL inside: pictures painted by code, only when drawn
#include "engine/render/SpriteRenderer.h"
#include "game/Core/LaserManager.h"
#include "game/Misc/Laser.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using engine::Color;
using engine::PixelCanvas;
using engine::Sprite;
using engine::SpriteFactory;

// Over the balls and splashes: a beam crosses everything on its line.
constexpr int kOrderBeam = 6;
constexpr int kOrderBody = 7;
constexpr int kOrderLens = 8;

// The lens is drawn at this size before centerObj's scale (twice the emitter's depth).
constexpr float kLensSize = 0.3f;

constexpr Color kSteelTop = Color::FromRGBA(118, 128, 168);
constexpr Color kSteelBottom = Color::FromRGBA(52, 58, 92);
constexpr Color kSteelRim = Color::FromRGBA(22, 24, 44);
constexpr Color kLaserGlow = Color::FromRGBA(255, 60, 96);
constexpr Color kLaserCore = Color::FromRGBA(255, 236, 242);

// One definition per name: a scene built again gets the sprites (and textures) it had.
Sprite Once(const engine::SpriteDef& def, engine::SpritePainter paint)
{
    Sprite s = SpriteFactory::Find(def.name);
    return s.valid() ? s : SpriteFactory::Make(def, std::move(paint));
}

// The emitter's body lying along its edge: a steel bar with a glowing slit on the face towards the field (the
// lower side; the bottom emitter flips it).
void PaintBodyAlong(PixelCanvas& c)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.FillRoundedRect(0.f, 0.f, w, h, h * 0.3f, kSteelRim);
    c.FillRoundedRectGradient(4.f, 4.f, w - 8.f, h - 8.f, h * 0.24f, kSteelTop, kSteelBottom);
    // Vents on the back.
    for (int i = 0; i < 5; ++i)
    {
        const float x = w * (0.2f + 0.15f * static_cast<float>(i));
        c.FillCapsule({x, h * 0.22f}, {x, h * 0.4f}, 2.5f, Color(0.1f, 0.11f, 0.2f, 0.7f));
    }
    c.FillRoundedRect(w * 0.1f, h * 0.68f, w * 0.8f, h * 0.16f, h * 0.08f, kLaserGlow.WithAlpha(0.95f));
    c.FillRoundedRect(w * 0.16f, h * 0.72f, w * 0.68f, h * 0.07f, h * 0.035f, kLaserCore);
}

Sprite BodyAlong()
{
    return Once({"laser_body_along", 192, 96, 100.f}, PaintBodyAlong);
}

// The same body standing on a side edge, the slit on its right (the right emitter flips it).
Sprite BodyStanding()
{
    return Once({"laser_body_standing", 96, 192, 100.f}, [](PixelCanvas& c) {
        PixelCanvas along(c.height(), c.width());
        PaintBodyAlong(along);
        // Turned a quarter: the along picture's lower side becomes the right side.
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                c.Set(x, y, along.Get(y, x));
    });
}

Sprite Lens()
{
    return Once({"laser_lens", 64, 64, 100.f}, [](PixelCanvas& c) {
        c.FillRadialGradient(32.f, 32.f, 31.f, kLaserGlow.WithAlpha(0.9f), kLaserGlow.WithAlpha(0.f));
        c.FillDisc(32.f, 32.f, 14.f, kSteelRim);
        c.FillRadialGradient(32.f, 32.f, 11.f, kLaserCore, kLaserGlow);
    });
}

// A beam's cross-section: a white-hot core in a red glow fading to nothing at the sides. Stretched along the
// shot, so only the profile needs pixels.
Color BeamProfile(float t)
{
    const float d = std::abs(t - 0.5f) * 2.f; // 0 in the middle, 1 at the sides
    if (d < 0.22f)
        return kLaserCore;
    if (d < 0.5f)
        return Color::Lerp(kLaserCore, kLaserGlow, (d - 0.22f) / 0.28f);
    const float fade = 1.f - (d - 0.5f) / 0.5f;
    return kLaserGlow.WithAlpha(0.85f * fade * fade);
}

Sprite BeamDown()
{
    return Once({"laser_beam_column", 32, 8, 100.f}, [](PixelCanvas& c) {
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                c.Set(x, y, BeamProfile((static_cast<float>(x) + 0.5f) / static_cast<float>(c.width())));
    });
}

Sprite BeamAcross()
{
    return Once({"laser_beam_row", 8, 32, 100.f}, [](PixelCanvas& c) {
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                c.Set(x, y, BeamProfile((static_cast<float>(y) + 0.5f) / static_cast<float>(c.height())));
    });
}

engine::SpriteRenderer* Face(engine::GameObject* go, Sprite sprite, int order)
{
    auto* face = go->AddComponent<engine::SpriteRenderer>();
    face->sprite = sprite;
    face->sortingOrder = order;
    return face;
}

Laser* MakeEmitter(engine::World& world, engine::GameObject* parent, LaserPos pos, int index)
{
    engine::GameObject* go = world.CreateGameObject("laserList[" + std::to_string(index) + "]", parent);
    const bool column = pos == LaserPos::Top || pos == LaserPos::Down;
    auto* laser = go->AddComponent<Laser>();
    laser->pos = pos;
    laser->bgRender = Face(go, column ? BodyAlong() : BodyStanding(), kOrderBody);
    laser->bgRender->flipY = pos == LaserPos::Down;
    laser->bgRender->flipX = pos == LaserPos::Right;

    engine::GameObject* lens = world.CreateGameObject("centerObj", go);
    Face(lens, Lens(), kOrderLens)->size = {kLensSize, kLensSize};
    laser->centerObj = lens;

    engine::GameObject* beam = world.CreateGameObject("laserObj", go);
    Face(beam, column ? BeamDown() : BeamAcross(), kOrderBeam);
    beam->SetActive(false);
    laser->laserObj = beam;

    go->SetActive(false);
    return laser;
}

} // namespace

LaserManager* BuildLasers(engine::World& world)
{
    engine::GameObject* root = world.CreateGameObject("LaserManager");
    auto* lasers = root->AddComponent<LaserManager>();
    int index = 0;
    for (LaserPos pos : {LaserPos::Top, LaserPos::Down, LaserPos::Left, LaserPos::Right})
        lasers->laserList.push_back(MakeEmitter(world, root, pos, index++));
    return lasers;
}
