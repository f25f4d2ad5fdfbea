#include "game/Scene/PowerUpField.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlayManager.h"
#include "game/Misc/ClickFrenzyCollider.h"
#include "game/Misc/DemonCore.h"
#include "game/Misc/SnowBallFace.h"
#include "game/Misc/TessarPool.h"
#include "game/Misc/UConstGame.h"

#include <cmath>

namespace
{
using engine::Color;
using engine::PixelCanvas;
using engine::Sprite;
using engine::SpriteFactory;

// Draw order on the field: the hint lies under the bricks' labels, the ring over the balls.
constexpr int kOrderHint = 0;
constexpr int kOrderRing = 6;
constexpr int kOrderSnowBall = 4;

constexpr float kSnowBallDiameter = 0.3f; // the ball template's size
constexpr float kRingDiameter = 0.3f;     // at scale 1; the pulse's scale 50 reaches past the field's corners
constexpr Color kRingColor{1.f, 0.36f, 0.22f, 0.95f};
constexpr Color kFrenzyGreen = Color::FromRGBA(90, 236, 120);

Sprite Once(const engine::SpriteDef& def, engine::SpritePainter paint)
{
    Sprite s = SpriteFactory::Find(def.name);
    return s.valid() ? s : SpriteFactory::Make(def, std::move(paint));
}

// A bright ring with a soft glow inside and out, white so the renderer's colour tints it.
Sprite ShockRing()
{
    return Once({"demonCore_ring", 512, 512, 200.f}, [](PixelCanvas& c) {
        c.FillRing(256.f, 256.f, 240.f, 52.f, Color(1.f, 1.f, 1.f, 0.18f));
        c.FillRing(256.f, 256.f, 228.f, 28.f, Color(1.f, 1.f, 1.f, 0.45f));
        c.FillRing(256.f, 256.f, 220.f, 12.f, Color(1.f, 1.f, 1.f, 1.f));
        c.FillRadialGradient(256.f, 256.f, 208.f, Color(1.f, 1.f, 1.f, 0.f), Color(1.f, 1.f, 1.f, 0.14f));
    });
}

// A snowball: a white shaded disc with a pale flake pattern.
Sprite SnowBallFaceSprite()
{
    return Once({"snowBall_face", 128, 128, 100.f}, [](PixelCanvas& c) {
        c.FillDisc(64.f, 64.f, 62.f, Color(0.70f, 0.80f, 0.92f));
        c.FillShadedDisc(64.f, 64.f, 58.f, Color(0.98f, 0.99f, 1.f));
        const Color flake(0.72f, 0.84f, 0.98f, 0.85f);
        for (int i = 0; i < 3; ++i)
        {
            const float a = 1.5708f + static_cast<float>(i) * 1.0472f;
            const float dx = std::cos(a) * 34.f, dy = std::sin(a) * 34.f;
            c.FillCapsule({64.f - dx, 64.f - dy}, {64.f + dx, 64.f + dy}, 3.5f, flake);
        }
        c.FillDisc(46.f, 82.f, 10.f, Color(1.f, 1.f, 1.f, 0.9f)); // the highlight
    });
}

// The Click Frenzy hint: a glowing green frame with a faint wash, stretched over the field.
Sprite FrenzyFrame()
{
    return Once({"clickFrenzy_frame", 324, 396, 33.3f}, [](PixelCanvas& c) {
        const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
        c.FillRoundedRect(0.f, 0.f, w, h, 10.f, Color(1.f, 1.f, 1.f, 0.06f));
        c.StrokeRoundedRect(1.f, 1.f, w - 2.f, h - 2.f, 10.f, 8.f, Color(1.f, 1.f, 1.f, 0.35f));
        c.StrokeRoundedRect(3.f, 3.f, w - 6.f, h - 6.f, 8.f, 3.f, Color(1.f, 1.f, 1.f, 0.95f));
    });
}
} // namespace

void BuildPowerUpField(engine::World& world, engine::GameObject* field, GamePlayManager* gpm, TessarPool* pool)
{
    // The tap area: no collider of its own (it must not stop balls); the playfield asks it whether a tap is inside.
    engine::GameObject* area = world.CreateGameObject("clickFrenzyCollider", field);
    auto* hint = area->AddComponent<engine::SpriteRenderer>();
    hint->sprite = FrenzyFrame();
    hint->color = kFrenzyGreen.WithAlpha(0.8f);
    hint->sortingOrder = kOrderHint;
    auto* frenzy = area->AddComponent<ClickFrenzyCollider>();
    frenzy->hint = hint;
    area->SetActive(false);
    gpm->clickFrenzyCollider = frenzy;

    engine::GameObject* core = world.CreateGameObject("demonCore", field);
    auto* demon = core->AddComponent<DemonCore>();
    engine::GameObject* ringObject = world.CreateGameObject("circleObj", core);
    auto* ring = ringObject->AddComponent<engine::SpriteRenderer>();
    ring->sprite = ShockRing();
    ring->size = {kRingDiameter, kRingDiameter};
    ring->sortingOrder = kOrderRing;
    ring->color = kRingColor;
    ringObject->transform().SetLocalScale({0.f, 0.f, 1.f});
    demon->circleObj = ring;
    demon->defaultColor = kRingColor;
    core->SetActive(false);
    gpm->demonCore = demon;

    // The snowball: the ball template's body, collider and trail, with its own tag and face; listed nowhere.
    if (pool == nullptr || pool->baseBallTemplate == nullptr || gpm->ballRoot == nullptr)
        return;
    engine::GameObject* snow = world.Instantiate(pool->baseBallTemplate, gpm->ballRoot->gameObject());
    snow->name = "snowBall";
    snow->tag = UConst::BALLTAG_SNOW;
    auto* ball = snow->GetComponent<BaseBall>();
    if (ball->spriteRender != nullptr)
    {
        ball->spriteRender->sprite = SnowBallFaceSprite();
        ball->spriteRender->size = {kSnowBallDiameter, kSnowBallDiameter};
        ball->spriteRender->sortingOrder = kOrderSnowBall;
    }
    if (auto* trail = snow->GetComponent<engine::TrailRenderer>())
    {
        trail->startColor = Color(1.f, 1.f, 1.f, 0.5f);
        trail->endColor = Color(0.8f, 0.9f, 1.f, 0.f);
    }
    auto* look = snow->AddComponent<SnowBallFace>();
    look->ball = ball;
    look->face = ball->spriteRender;
    look->baseDiameter = kSnowBallDiameter;
    snow->SetActive(false);
    gpm->snowBall = ball;
}
