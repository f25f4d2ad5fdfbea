/*
 * Assembles the tutorial bubble and the points it can be put on, and hands both to one
 * GuideManager through its fields. The bubble lies in a full-screen layer and starts hidden. The
 * points are small empty rectangles: one on the layer for the first tap, the others children of
 * the main panel's feature buttons, so that they go where those buttons go. The buttons must
 * therefore already have their places in the row when this runs.
 */
#include "game/Scene/Screens/GuideScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/FieldLayout.h"
#include "game/Misc/GuideManager.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "game/UI/MainPanel.h"

#include <algorithm>

using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;

namespace
{
constexpr float kWidth = GameSceneLayout::kReferenceWidth;
constexpr float kTopBar = GameSceneLayout::kTopBarHeight;
constexpr float kShop = GameSceneLayout::kBallShopHeight;
} // namespace

GuideManager* BuildGuideManager(engine::World& world, GameObject* canvasRoot, MainPanel* mainPanel)
{
    GameObject* layer = MakeRect(world, canvasRoot, "GuideManager", Fill());
    auto* guide = layer->AddComponent<GuideManager>();

    // The hint: a bubble whose bottom centre (with the pointer) sits on the anchor.
    GameObject* hint = MakeRect(world, layer, "guideRoot", At({0.5f, 0.5f}, {0.5f, 0.f}, 0.f, 0.f, 560.f, 150.f));
    MakeImage(world, hint, "bubble", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 30.f, 560.f, 120.f), kGold, false,
              GameArt::UiRounded());
    // The pointer spans 2 to 32 above the hint's bottom edge and the bubble starts at 30, so the
    // two overlap by 2 and no gap shows between them.
    guide->guideArrow = MakeImage(world, hint, "guideArrow", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 2.f, 44.f, 30.f), kGold,
                                  false, GameArt::UiPointer());
    RectDef textBox = At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 36.f, 530.f, 108.f);
    guide->guideText = MakeText(world, hint, "guideText", textBox, "",
                                {34, Color::FromRGBA(30, 30, 40), TextAnchor::MiddleCenter, true, 24});
    hint->SetActive(false);
    guide->guideRoot = hint;

    // Anchors: the field's centre for the first tap, just above each feature button for the others.
    guide->clickPos =
        MakeRect(world, layer, "clickPos", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, (kShop - kTopBar) / 2.f, 8.f, 8.f))
            ->GetComponent<engine::RectTransform>();
    // Without a button the anchor hangs from the layer's top centre with no shift, so the guide
    // still gets a rectangle for that hint.
    auto above = [&](engine::Button* b, const char* name) -> engine::RectTransform* {
        GameObject* parent = b ? b->gameObject() : layer;
        // Kept inside the screen: the bubble is wider than a button at the row's ends.
        float shift = 0.f;
        if (const auto* rt = b ? b->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
        {
            const float centre = (rt->anchorMin().x + rt->anchorMax().x) / 2.f * kWidth;
            // The bubble is 560 wide, so a centre held between 300 and the width less 300 leaves
            // 20 at either edge. On the 1080 reference width a button centred at 950 gives 780 -
            // 950 = -170; one centred at 540 needs no shift.
            shift = std::clamp(centre, 300.f, kWidth - 300.f) - centre;
        }
        return MakeRect(world, parent, name, At({0.5f, 1.f}, {0.5f, 0.5f}, shift, 4.f, 8.f, 8.f))
            ->GetComponent<engine::RectTransform>();
    };
    guide->powerUpPos = above(mainPanel ? mainPanel->powerUpsBtn : nullptr, "powerUpPos");
    guide->achPos = above(mainPanel ? mainPanel->achievementBtn : nullptr, "achPos");
    guide->prestigePos = above(mainPanel ? mainPanel->presitigeBtn : nullptr, "prestigePos");
    guide->bossPos = above(mainPanel ? mainPanel->skillsBtn : nullptr, "bossPos");
    return guide;
}
