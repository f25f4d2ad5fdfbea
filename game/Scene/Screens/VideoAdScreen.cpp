#include "game/Scene/Screens/VideoAdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "toolkit/SDK/SimulatedVideoUI.h"

using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;
using engine::Vector2;

namespace
{
constexpr Color kScreenColor = Color::FromRGBA(6, 7, 14, 255);
constexpr Color kBarTrack = Color::FromRGBA(255, 255, 255, 40);
constexpr Color kFrameColor = Color::FromRGBA(18, 21, 40, 255);
constexpr Vector2 kFrameSize{960.f, 540.f}; // canvas units, 16:9
constexpr float kFrameY = 80.f;             // the frame's centre above the screen's
constexpr float kBarHeight = 14.f;
} // namespace

SimulatedVideoUI* BuildVideoAdScreen(engine::World& world, GameObject* canvasRoot)
{
    GameObject* object = MakeRect(world, canvasRoot, "SimulatedVideoUI", Fill());
    auto* ui = object->AddComponent<SimulatedVideoUI>();
    // The whole screen takes taps: nothing under a playing video can be pressed.
    engine::Image* screen = MakeImage(world, object, "root", Fill(), kScreenColor);
    GameObject* root = screen->gameObject();
    ui->rootRect = root->GetComponent<engine::RectTransform>();

    // The "video": a 16:9 picture with a play mark, the title above it, the progress bar and the seconds left below.
    // The title first: it is the text a script reads from "SimulatedVideoUI".
    const Vector2 centre{0.5f, 0.5f};
    const float frameTop = kFrameY + kFrameSize.y / 2.f;
    const float frameBottom = kFrameY - kFrameSize.y / 2.f;
    ui->titleText = MakeText(world, root, "titleText", At(centre, {0.5f, 0.f}, 0.f, frameTop + 40.f, 900.f, 100.f), "",
                             {64, kGold, TextAnchor::MiddleCenter, true, 36, false});
    GameObject* frame =
        MakeImage(world, root, "videoFrame", At(centre, centre, 0.f, kFrameY, kFrameSize.x, kFrameSize.y), kFrameColor,
                  false, GameArt::UiRounded())
            ->gameObject();
    Decor(world, frame, "glow", At(centre, centre, 0.f, 0.f, 620.f, 620.f), Color::FromRGBA(80, 110, 255, 70),
          GameArt::UiGlow());
    Decor(world, frame, "playDisc", At(centre, centre, 0.f, 0.f, 260.f, 184.f), Color(1.f, 1.f, 1.f, 0.16f),
          GameArt::UiPill());
    // A text, not a picture: the font draws the triangle sharp at any size.
    MakeText(world, frame, "playMark", At(centre, centre, 10.f, 0.f, 260.f, 184.f), "\u25B6",
             {170, Color::white(), TextAnchor::MiddleCenter, false});

    // Square ends, as a video player's bar: a filled image cuts its picture, so a rounded one would taper.
    const RectDef bar = At(centre, {0.5f, 1.f}, 0.f, frameBottom - 36.f, kFrameSize.x, kBarHeight);
    MakeImage(world, root, "progressTrack", bar, kBarTrack, false);
    engine::Image* fill = MakeImage(world, root, "progressFill", bar, GameArt::kBuyGreen, false);
    fill->type = engine::ImageType::Filled;
    fill->SetFillAmount(0.f);
    ui->progressFill = fill;
    ui->countdownText =
        MakeText(world, root, "countdownText", At(centre, {0.5f, 1.f}, 0.f, frameBottom - 90.f, 900.f, 90.f), "",
                 {48, Color::white(), TextAnchor::MiddleCenter, false, 30, false});

    const TextStyle closeStyle{40, Color::white(), TextAnchor::MiddleCenter, true, 26, false};
    ui->closeVideoBtn = MakeButton(world, root, "closeVideoBtn", At({1.f, 1.f}, {1.f, 1.f}, -40.f, -60.f, 260.f, 100.f),
                                   kCloseButtonColor, "", closeStyle, "adVideoClose");
    root->SetActive(false);
    return ui;
}
