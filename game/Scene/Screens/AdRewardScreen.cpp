/*
 * Builds the rewarded-video offers and the dialog that goes with them, all under one full-screen
 * holder. Each offer is an AdRewardBtn holding its button and countdown text, and the
 * AdRewardPanel on the holder keeps pointers to the three offers and to the dialog's texts and
 * buttons. The dialog is made after the offers, so as a later sibling it draws over them. It
 * starts hidden, while the holder stays active.
 */
#include "game/Scene/Screens/AdRewardScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/FieldLayout.h"
#include "game/Core/GameManager.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "game/UI/AdRewardBtn.h"
#include "game/UI/AdRewardPanel.h"
#include "toolkit/Util/Singleton.h"

#include <string>

using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;
using engine::Vector2;

namespace
{
// Offer buttons: slots down the field's left edge, just inside it.
constexpr float kOfferWidth = 132.f;
// Three slots take 3 * 168 + 2 * 18 = 540 units of height.
constexpr float kOfferHeight = 168.f;
constexpr float kOfferGap = 18.f;
constexpr float kOfferInset = 14.f; // from the field's edges
constexpr Color kOfferColor = Color::FromRGBA(22, 26, 50, 235);
constexpr Color kVideoMarkColor = GameArt::kBuyGreen;

// The dialog.
constexpr Vector2 kBoxSize{860.f, 660.f};

// Makes one offer, with slot 0 at the top. The AdRewardBtn sits on an outer holder and the
// tappable button is a child filling it, so the component's object and the button's can be
// switched separately.
AdRewardBtn* MakeOffer(engine::World& world, GameObject* parent, const char* name, int slot, char32_t icon)
{
    // Negative because the holder hangs from its parent's top edge: slot 2 starts 14 + 2 * (168 +
    // 18) = 386 units below the top bar.
    const float y = -(GameSceneLayout::kTopBarHeight + kOfferInset + slot * (kOfferHeight + kOfferGap));
    GameObject* holder =
        MakeRect(world, parent, name,
                 At({0.f, 1.f}, {0.f, 1.f}, GameSceneLayout::kSideMargin + kOfferInset, y, kOfferWidth, kOfferHeight));
    auto* offer = holder->AddComponent<AdRewardBtn>();
    // The button's caption is the countdown, in a pill at its foot.
    offer->adBtn = MakeButton(world, holder, "adBtn", Fill(), kOfferColor, "",
                              {38, Color::white(), TextAnchor::MiddleCenter, true, 24, false});
    GameObject* button = offer->adBtn->gameObject();
    Decor(world, button, "rim", Fill(), kGold.WithAlpha(0.9f), GameArt::UiFrame());
    Decor(world, button, "glow", At({0.5f, 1.f}, {0.5f, 0.5f}, 0.f, -62.f, 130.f, 130.f), kGold.WithAlpha(0.35f),
          GameArt::UiGlow());
    // Centred 62 below the top, the 84-unit icon spans 20 to 104. The countdown pill spans 114 to
    // 158 of the 168-unit button, which leaves 10 between them.
    Decor(world, button, "icon", At({0.5f, 1.f}, {0.5f, 0.5f}, 0.f, -62.f, 84.f, 84.f), Color::white(),
          GameArt::Emoji(icon));
    // The video mark: this reward is paid for by watching.
    GameObject* mark = Decor(world, button, "videoMark", At({1.f, 1.f}, {0.5f, 0.5f}, -14.f, -14.f, 44.f, 44.f),
                             kVideoMarkColor, GameArt::UiPill())
                           ->gameObject();
    Decor(world, mark, "play", Fill(9.f), Color::white(), GameArt::Emoji(U'\u25B6'));
    Decor(world, button, "cdPill", Span(0.12f, 0.88f, 0.f, 0.f, 10.f, 44.f), Color::FromRGBA(0, 0, 0, 150),
          GameArt::UiPill());
    // The button's own caption becomes the countdown, so no second text is made. The lookup
    // depends on MakeButton naming the caption "label" and has to come before the rename.
    GameObject* label = button->Find("label");
    label->name = "cdText";
    // The same span as cdPill, so the figure stays centred in the pill; change the two together.
    label->GetComponent<engine::RectTransform>()->Set(Span(0.12f, 0.88f, 0.f, 0.f, 10.f, 44.f));
    // Drawn over the pill made after it.
    label->SetAsLastSibling();
    offer->cdText = label->GetComponent<engine::Text>();
    return offer;
}
} // namespace

AdRewardPanel* BuildAdRewardScreen(engine::World& world, GameObject* canvasRoot)
{
    // The holder takes no taps: while nothing is offered, the field below plays on.
    GameObject* object = MakeRect(world, canvasRoot, "AdRewardPanel", Fill());
    auto* panel = object->AddComponent<AdRewardPanel>();
    panel->btnMoney = MakeOffer(world, object, "btnMoney", 0, U'\U0001F4B0');
    panel->btnGold = MakeOffer(world, object, "btnGold", 1, U'\U0001FA99');
    panel->btnSkillPoint = MakeOffer(world, object, "btnSkillPoint", 2, U'\U0001F31F');

    // The dialog: a dimmed backdrop that catches every tap below it, and the box.
    engine::Image* dim = MakeImage(world, object, "rewardPanelRoot", Fill(), kDim);
    // The box is a child of the backdrop, so switching this one object shows or hides the whole
    // dialog.
    GameObject* root = dim->gameObject();
    panel->rewardPanelRoot = root;
    const Vector2 centre{0.5f, 0.5f};
    // Opaque: the dialog may open over another pop-up, whose white labels would show through.
    GameObject* box = MakeImage(world, root, "box", At(centre, centre, 0.f, 0.f, kBoxSize.x, kBoxSize.y),
                                kPopupColor.WithAlpha(1.f), true, GameArt::UiRounded())
                          ->gameObject();
    Decor(world, box, "frame", Fill(), GameArt::kPanelEdge, GameArt::UiFrame());
    Decor(world, box, "glow", At({0.5f, 1.f}, {0.5f, 0.5f}, 0.f, -120.f, 240.f, 240.f), kGold.WithAlpha(0.35f),
          GameArt::UiGlow());
    Decor(world, box, "icon", At({0.5f, 1.f}, {0.5f, 0.5f}, 0.f, -120.f, 140.f, 140.f), Color::white(),
          GameArt::Emoji(U'\U0001F381'));
    panel->contentText = MakeText(world, box, "contentText", ListRow(0, 220.f, 230.f, 0.f, 50.f), "",
                                  {46, Color::white(), TextAnchor::MiddleCenter, true, 28});

    const TextStyle label{44, Color::white(), TextAnchor::MiddleCenter, true, 26, false};
    // The two buttons mirror each other about the box's centre: this one spans 20 to 370 and
    // cancelBtn -370 to -20. That leaves 40 between them and 60 to each side of the 860-wide box.
    panel->okBtn = MakeButton(world, box, "okBtn", At({0.5f, 0.f}, {0.5f, 0.f}, 195.f, 44.f, 350.f, 120.f),
                              GameArt::kBuyGreen, "", label);
    // The caption starts empty, and the panel keeps its text so that the wording can be set for
    // each offer.
    panel->okText = ButtonCaption(panel->okBtn, "okText");
    panel->cancelBtn = MakeButton(world, box, "cancelBtn", At({0.5f, 0.f}, {0.5f, 0.f}, -195.f, 44.f, 350.f, 120.f),
                                  kNeutralButtonColor, "", label);
    panel->cancelText = ButtonCaption(panel->cancelBtn, "cancelText");
    root->SetActive(false);

    // The GameManager has to exist before this runs to receive the panel; without one the panel is
    // still built and returned, but not linked.
    if (GameManager* gm = Find<GameManager>())
        gm->adRewardPanel = panel;
    return panel;
}
