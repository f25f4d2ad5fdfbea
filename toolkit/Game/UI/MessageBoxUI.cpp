/*
 * Fills and shows a message box and routes its buttons to the callbacks of the latest message.
 * BtnEvent wires each button to a handler that reads the stored callback at click time, so a new
 * message only swaps callbacks and adds no listeners. Both handlers run the callback and then
 * Hide, which also runs the base's hide callback if one is set.
 */
#include "toolkit/Game/UI/MessageBoxUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void MessageBoxUI::RemapReferences(const engine::CloneMap& map)
{
    BasePanelUI::RemapReferences(map);
    contentText = map.Remap(contentText);
    okButton = map.Remap(okButton);
    okText = map.Remap(okText);
    cancelButton = map.Remap(cancelButton);
    cancelText = map.Remap(cancelText);
}

void MessageBoxUI::ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack, const std::string& okLabel)
{
    // CancelCallBack keeps its earlier value here; the cancel button is hidden below and cannot
    // trigger it.
    OKCallBack = std::move(callBack);
    if (contentText)
        contentText->SetText(content);
    if (cancelButton)
        cancelButton->gameObject()->SetActive(false);
    if (!okLabel.empty() && okText)
        okText->SetText(okLabel);
    Show();
}

void MessageBoxUI::ShowMessageTwoBtn(const std::string& content, const std::string& ok, const std::string& cancel,
                                     BtnEventCallBack okCallBack, BtnEventCallBack cancelCallBack)
{
    OKCallBack = std::move(okCallBack);
    CancelCallBack = std::move(cancelCallBack);
    // Needed after a one-button message, which leaves this button inactive.
    if (cancelButton)
        cancelButton->gameObject()->SetActive(true);
    if (contentText)
        contentText->SetText(content);
    if (!ok.empty() && okText)
        okText->SetText(ok);
    if (!cancel.empty() && cancelText)
        cancelText->SetText(cancel);
    Show();
}

void MessageBoxUI::BtnEvent()
{
    BasePanelUI::BtnEvent();
    if (okButton)
        okButton->onClick.AddListener([this] { OnOKBtnClick(); });
    if (cancelButton)
        cancelButton->onClick.AddListener([this] { OnCancelBtnClick(); });
}

void MessageBoxUI::OnOKBtnClick()
{
    // A copy runs: the callback may show the box again and replace the stored callbacks.
    if (OKCallBack)
    {
        BtnEventCallBack cb = OKCallBack;
        cb();
    }
    Hide();
}

void MessageBoxUI::OnCancelBtnClick()
{
    // Runs a copy for the same reason as the OK handler; without a callback the click just closes
    // the box.
    if (CancelCallBack)
    {
        BtnEventCallBack cb = CancelCallBack;
        cb();
    }
    Hide();
}

void MessageBoxUI::OnRealse()
{
    BasePanelUI::OnRealse();
    // Emptying the callbacks releases whatever they captured.
    OKCallBack = nullptr;
    CancelCallBack = nullptr;
}
