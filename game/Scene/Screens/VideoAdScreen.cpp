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
using engine::TextAnchor;

namespace
{
constexpr Color kScreenColor = Color::FromRGBA(6, 7, 14, 255);
constexpr Color kBarTrack = Color::FromRGBA(255, 255, 255, 40);
} // namespace

SimulatedVideoUI* BuildVideoAdScreen(engine::World& world, GameObject* canvasRoot)
{
    GameObject* object = MakeRect(world, canvasRoot, "SimulatedVideoUI", Fill());
    auto* ui = object->AddComponent<SimulatedVideoUI>();
    // The whole screen takes taps: nothing under a playing video can be pressed.
    engine::Image* screen = MakeImage(world, object, "root", Fill(), kScreenColor);
    GameObject* root = screen->gameObject();
    ui->rootRect = root->GetComponent<engine::RectTransform>();

    Decor(world, root, "glow", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 120.f, 760.f, 760.f),
          Color::FromRGBA(80, 110, 255, 70), GameArt::UiGlow());
    Decor(world, root, "playMark", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 120.f, 300.f, 300.f), Color::white(),
          GameArt::Emoji(U'\u25B6'));
    ui->titleText = MakeText(world, root, "titleText", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 470.f, 900.f, 120.f), "",
                             {64, kGold, TextAnchor::MiddleCenter, true, 36, false});
    ui->countdownText =
        MakeText(world, root, "countdownText", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, -260.f, 900.f, 100.f), "",
                 {48, Color::white(), TextAnchor::MiddleCenter, false, 30, false});

    MakeImage(world, root, "progressTrack", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, -380.f, 860.f, 28.f), kBarTrack, false,
              GameArt::UiPill());
    engine::Image* fill =
        MakeImage(world, root, "progressFill", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, -380.f, 860.f, 28.f),
                  GameArt::kBuyGreen, false, GameArt::UiPill());
    fill->type = engine::ImageType::Filled;
    fill->SetFillAmount(0.f);
    ui->progressFill = fill;

    const TextStyle closeStyle{40, Color::white(), TextAnchor::MiddleCenter, true, 26, false};
    ui->closeVideoBtn = MakeButton(world, root, "closeVideoBtn", At({1.f, 1.f}, {1.f, 1.f}, -40.f, -60.f, 260.f, 100.f),
                                   kCloseButtonColor, "", closeStyle, "adVideoClose");
    root->SetActive(false);
    return ui;
}
