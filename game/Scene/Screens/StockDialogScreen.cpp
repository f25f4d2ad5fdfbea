/*
 * Builds the general-purpose overlays: a loading cover, a thanks pop-up, two advertisement notices
 * and a toast. Each builder puts a component on an object under the canvas, fills in its fields
 * and leaves its visible root inactive until something shows it. BuildStockDialogs runs the
 * builders in turn, then hands the loading and thanks panels to the UI manager and registers them.
 * The notices and the toast are not handed over, so their builders return nothing.
 */
#include "game/Scene/Screens/StockDialogScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "toolkit/Game/UI/LoadingPanel.h"
#include "toolkit/Game/UI/MessageAdsTweenUI.h"
#include "toolkit/Game/UI/MessageAdsUI.h"
#include "toolkit/Game/UI/ThanksUI.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/SDK/ToastUI.h"

using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace
{

// Only the cover, the child named "root", is switched off; the object carrying the component stays
// active. Showing the screen therefore means activating the object behind rootRect, not the
// panel's own.
LoadingPanel* BuildLoading(engine::World& world, GameObject* canvas)
{
    GameObject* o = MakeRect(world, canvas, "LoadingPanel", Fill());
    auto* panel = o->AddComponent<LoadingPanel>();
    engine::Image* cover = MakeImage(world, o, "root", Fill(), GameArt::kNight);
    panel->rootRect = cover->rectTransform();
    // The ball and the tip are both placed from the centre of the screen. The ball covers 30 to
    // 150 above it, and the tip runs from 5 above to 85 below, which leaves 25 units between them.
    Decor(world, cover->gameObject(), "ball", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 90.f, 120.f, 120.f), Color::white(),
          GameArt::Ball(BallType::BASIC));
    panel->loadingTip =
        MakeText(world, cover->gameObject(), "loadingTip", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, -40.f, 900.f, 90.f), "",
                 {48, GameArt::kSoftText, TextAnchor::MiddleCenter, false, 28});
    cover->gameObject()->SetActive(false);
    return panel;
}

// Uses the standard pop-up frame, but copies only the root and the close button into the
// component; the title is set here and no pointer to it is kept.
ThanksUI* BuildThanks(engine::World& world, GameObject* canvas)
{
    PopupDef def;
    def.size = {960.f, 1240.f};
    Popup p = MakePopup(world, canvas, "ThanksUI", def);
    auto* panel = p.object->AddComponent<ThanksUI>();
    panel->rootRect = p.rootRect;
    panel->closeBtn = p.btnClose;
    p.titleText->SetText("\u2764");
    // Hangs from the top of the content and ends 770 units down, while the reward button stands on
    // the bottom and reaches 120 + 120 = 240 up. They stay apart only while the content area is at
    // least 1010 tall, which limits how far the 1240 box can shrink.
    panel->contentText =
        MakeText(world, p.content, "contentText", At({0.5f, 1.f}, {0.5f, 1.f}, 0.f, -10.f, 860.f, 760.f), "",
                 {36, Color::white(), TextAnchor::UpperLeft, false, 22});
    const TextStyle label{40, Color::white(), TextAnchor::MiddleCenter, true, 24};
    panel->getRewardBtn =
        MakeButton(world, p.content, "getRewardBtn", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 120.f, 520.f, 120.f),
                   GameArt::kBuyGreen, "", label);
    panel->getRewardText = ButtonCaption(panel->getRewardBtn);
    panel->qqBtn = MakeButton(world, p.content, "qqBtn", At({0.5f, 0.f}, {0.5f, 0.f}, -230.f, 10.f, 400.f, 90.f),
                              kNeutralButtonColor, "", label);
    panel->qqText = ButtonCaption(panel->qqBtn);
    panel->gameInfoText =
        MakeText(world, p.content, "gameInfoText", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 20.f, 400.f, 80.f), "",
                 {34, GameArt::kSoftText, TextAnchor::MiddleCenter, false});
    p.rootRect->gameObject()->SetActive(false);
    return panel;
}

// Two independent notices: a framed pop-up with a close button, and a frameless card with a video
// button and no close button of its own.
void BuildAdsNotices(engine::World& world, GameObject* canvas)
{
    PopupDef def;
    def.size = {860.f, 520.f};
    Popup p = MakePopup(world, canvas, "MessageAdsUI", def);
    auto* notice = p.object->AddComponent<MessageAdsUI>();
    notice->rootRect = p.rootRect;
    notice->closeBtn = p.btnClose;
    p.rootRect->gameObject()->SetActive(false);

    // Rests below the screen's bottom edge until a caller slides it in.
    GameObject* o = MakeRect(world, canvas, "MessageAdsTweenUI", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 0.f, 900.f, 220.f));
    auto* tween = o->AddComponent<MessageAdsTweenUI>();
    engine::Image* card = MakeImage(world, o, "root", Fill(), kCardColor, true, GameArt::UiRounded());
    tween->rootRect = card->rectTransform();
    tween->adsBtn =
        MakeButton(world, card->gameObject(), "adsBtn", At({1.f, 0.5f}, {1.f, 0.5f}, -30.f, 0.f, 260.f, 110.f),
                   GameArt::kAccentBlue, "\u25B6", {44, Color::white(), TextAnchor::MiddleCenter, true});
    // Only the two ends of the slide are stored here, 500 units apart in height with the same x;
    // nothing in this function moves the card.
    tween->fromPos = {0.f, -1200.f, 0.f};
    tween->toPos = {0.f, -700.f, 0.f};
    card->gameObject()->SetActive(false);
}

// The outer object fixes the place, centred with its lower edge 260 units above the bottom of the
// canvas and its upper edge at 370. The pill fills that object and is the part that gets hidden,
// so a new position belongs on the outer object.
void BuildToast(engine::World& world, GameObject* canvas)
{
    GameObject* o = MakeRect(world, canvas, "ToastUI", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 260.f, 900.f, 110.f));
    auto* toast = o->AddComponent<ToastUI>();
    engine::Image* pill =
        // A lighter slate than the night backdrops, so the pill stands out over the logo and the field alike.
        MakeImage(world, o, "root", Fill(), Color::FromRGBA(58, 64, 96, 240), false, GameArt::UiPill());
    toast->rootRect = pill->rectTransform();
    engine::RectDef inner = Fill();
    // Takes 25 units off each side and 8 off the top and bottom, so the 900 x 110 pill leaves 850
    // x 94 for the message and the words keep clear of its rounded ends.
    inner.sizeDelta = {-50.f, -16.f};
    toast->messageText = MakeText(world, pill->gameObject(), "messageText", inner, "",
                                  {36, Color::white(), TextAnchor::MiddleCenter, false, 22});
    pill->gameObject()->SetActive(false);
}

} // namespace

// Call once per canvas: nothing here looks for dialogs that already exist, so a second call would
// build a second set.
void BuildStockDialogs(engine::World& world, GameObject* canvasRoot, UIManager* ui)
{
    LoadingPanel* loading = BuildLoading(world, canvasRoot);
    ThanksUI* thanks = BuildThanks(world, canvasRoot);
    BuildAdsNotices(world, canvasRoot);
    BuildToast(world, canvasRoot);
    // Without a manager all the dialogs are still built under the canvas, but the loading and
    // thanks panels are neither stored nor registered, and the pointers to them end with this
    // function.
    if (ui)
    {
        ui->loadingPanel = loading;
        ui->thanksUI = thanks;
        RegisterScreen("LoadingPanel", loading);
        RegisterScreen("ThanksUI", thanks);
    }
}
