/*
 * Prepares the UIManager for a canvas and builds the shared dialogs it refers to. An existing
 * manager is reused and pointed at the new canvas; otherwise one is created outside the canvas
 * tree. The stock dialogs, the message box and the tip template are then added under canvasRoot in
 * that order, which is also their drawing order, so a tip appears above an open message box.
 */
#include "game/Scene/Screens/DialogScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/Screens/StockDialogScreen.h"
#include "game/Scene/UiKit.h"
#include "toolkit/Game/UI/MessageBoxUI.h"
#include "toolkit/Game/UI/MessageTipUI.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/Util/Singleton.h"

using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;

// Run it for each new canvas, after the screens the dialogs must cover. The dialog fields set here
// are overwritten on every call.
UIManager* BuildUIManager(engine::World& world, GameObject* canvasRoot)
{
    UIManager* ui = Find<UIManager>();
    if (!ui)
        ui = world.CreateGameObject("UIManager")->AddComponent<UIManager>();
    // A UIManager kept from an earlier scene still points at that scene's canvas: always take this one.
    ui->rootCanvas = canvasRoot->GetComponentInParent<engine::Canvas>();
    ui->canvasScaler = canvasRoot->GetComponentInParent<engine::CanvasScaler>();

    // Below the message box and the tips: the loading cover, the thanks letter, the notices and the toast.
    BuildStockDialogs(world, canvasRoot, ui);

    // Message box: a dimmed full-screen blocker with the box in the middle.
    GameObject* boxObj = MakeRect(world, canvasRoot, "messageBoxUI", Fill());
    // The component is on the outer rectangle, which stays active; only the "root" child below it
    // is switched.
    auto* box = boxObj->AddComponent<MessageBoxUI>();
    engine::Image* dim = MakeImage(world, boxObj, "root", Fill(), kDim);
    // rootRect is the dimmed blocker and the box is its child, so hiding it removes both together.
    box->rootRect = dim->gameObject()->GetComponent<engine::RectTransform>();
    box->showFromScale = 0.9f;
    engine::Image* panel =
        MakeImage(world, dim->gameObject(), "box", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 0.f, 880.f, 540.f), kCardColor,
                  true, GameArt::UiRounded());
    // Takes 40 to 360 from the top of the 540-unit box; the buttons take 390 to 500, so a taller
    // text area has only 30 units to grow into.
    box->contentText =
        MakeText(world, panel->gameObject(), "contentText", At({0.5f, 1.f}, {0.5f, 1.f}, 0.f, -40.f, 800.f, 320.f), "",
                 {40, Color::white(), TextAnchor::MiddleCenter, false, 26});
    const TextStyle label{40, Color::white(), TextAnchor::MiddleCenter, true, 26};
    // With centres at 200 and -200 and a width of 340, the buttons leave 60 units between them and
    // 70 to the box's sides.
    box->okButton =
        MakeButton(world, panel->gameObject(), "okButton", At({0.5f, 0.f}, {0.5f, 0.f}, 200.f, 40.f, 340.f, 110.f),
                   GameArt::kBuyGreen, "", label, "btnOK");
    box->okText = ButtonCaption(box->okButton);
    box->cancelButton =
        MakeButton(world, panel->gameObject(), "cancelButton", At({0.5f, 0.f}, {0.5f, 0.f}, -200.f, 40.f, 340.f, 110.f),
                   kNeutralButtonColor, "", label, "btnCancel");
    box->cancelText = ButtonCaption(box->cancelButton);
    dim->gameObject()->SetActive(false);
    ui->messageBoxUI = box;

    // Fly-tip template: a dark pill that drifts up while it shows; copies are made under the canvas.
    GameObject* tipObj =
        MakeRect(world, canvasRoot, "messageTipUI", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 0.f, 860.f, 120.f));
    auto* tip = tipObj->AddComponent<MessageTipUI>();
    engine::Image* pill = MakeImage(world, tipObj, "root", Fill(), kPopupColor, false, GameArt::UiPill());
    tip->rootRect = pill->gameObject()->GetComponent<engine::RectTransform>();
    tip->bgImage = pill;
    RectDef inner = Fill();
    // Taken off the pill's 860 x 120, this leaves 820 x 104 for the text, clear of the rounded
    // ends.
    inner.sizeDelta = {-40.f, -16.f};
    tip->content = MakeText(world, pill->gameObject(), "content", inner, "",
                            {38, Color::white(), TextAnchor::MiddleCenter, false, 24});
    tip->tweenFrom = {0.f, 0.f, 0.f};
    // The drift is 180 units straight up from the starting point; x and z stay unchanged.
    tip->tweenTo = {0.f, 180.f, 0.f};
    pill->gameObject()->SetActive(false);
    // Unlike the message box, the outer object is off as well as its root, so the template itself
    // never shows on the canvas as built.
    tipObj->SetActive(false);
    ui->messageTipUI = tip;
    return ui;
}
