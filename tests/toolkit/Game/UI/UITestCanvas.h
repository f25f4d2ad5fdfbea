/*
 * Builds by hand the object trees that a scene would normally supply, so panels can be tested
 * without assets or a window. The constructor makes the canvas, the small helpers hang rects,
 * texts and buttons under a parent, and the two Make methods combine them into a message box and a
 * complete UIManager. Tests derive from the struct or hold one, and then step its world
 * themselves.
 */
#pragma once
// A headless world with a root UI canvas and the toolkit's UI pieces built in code, for the panel tests.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/UI/MessageBoxUI.h"
#include "toolkit/Game/UI/MessageTipUI.h"
#include "toolkit/Game/UI/UIManager.h"

#include <memory>
#include <string>

struct UITestCanvas
{
    // Owned here, while canvas and the pointers the helpers return are borrowed and must not be
    // used once the world is gone.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::GameObject* canvas = nullptr;

    UITestCanvas()
    {
        canvas = world->CreateGameObject("UIRootCanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
    }

    // Every other helper starts from this one, so each UI object has its RectTransform before
    // further components are added.
    engine::GameObject* Rect(const std::string& name, engine::GameObject* parent)
    {
        engine::GameObject* o = world->CreateGameObject(name, parent);
        o->AddComponent<engine::RectTransform>();
        return o;
    }
    engine::Text* AddText(const std::string& name, engine::GameObject* parent, const std::string& text = {})
    {
        return Rect(name, parent)->AddComponent<engine::Text>(text);
    }
    engine::Button* AddButton(const std::string& name, engine::GameObject* parent)
    {
        engine::GameObject* o = Rect(name, parent);
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }

    // A message box with its root hidden, as a scene holds it.
    MessageBoxUI* MakeMessageBox()
    {
        engine::GameObject* o = Rect("messageBoxUI", canvas);
        auto* box = o->AddComponent<MessageBoxUI>();
        engine::GameObject* root = Rect("root", o);
        box->rootRect = root->GetComponent<engine::RectTransform>();
        box->contentText = AddText("contentText", root);
        box->okButton = AddButton("okButton", root);
        // The labels are children of their buttons, so they go along when a button is hidden.
        box->okText = AddText("okText", box->okButton->gameObject(), "OK");
        box->cancelButton = AddButton("cancelButton", root);
        box->cancelText = AddText("cancelText", box->cancelButton->gameObject(), "Cancel");
        root->SetActive(false);
        return box;
    }

    // The fly-tip template (inactive) and a UIManager that uses it.
    UIManager* MakeUIManager()
    {
        engine::GameObject* tipObj = Rect("messageTipUI", canvas);
        auto* tip = tipObj->AddComponent<MessageTipUI>();
        engine::GameObject* root = Rect("root", tipObj);
        tip->rootRect = root->GetComponent<engine::RectTransform>();
        tip->bgImage = root->AddComponent<engine::Image>();
        tip->content = AddText("content", root);
        // The fly-tip tests depend on this path of 200 units; their expected heights change with
        // it.
        tip->tweenFrom = {0.f, 0.f, 0.f};
        tip->tweenTo = {0.f, 200.f, 0.f};
        root->SetActive(false);
        tipObj->SetActive(false);

        // No frame is run here. The caller runs it, after setting whatever the manager should find
        // at its start, such as the screen size.
        auto* ui = world->CreateGameObject("UIManager")->AddComponent<UIManager>();
        ui->rootCanvas = canvas->GetComponent<engine::Canvas>();
        ui->messageTipUI = tip;
        ui->messageBoxUI = MakeMessageBox();
        return ui;
    }
};
