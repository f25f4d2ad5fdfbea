#pragma once
// The game's one message box, with one or two buttons. A second box shown while one is open replaces its text
// and callbacks: the first caller's callbacks are lost.
#include "toolkit/Game/UI/BasePanelUI.h"

#include <string>

namespace engine
{
class Text;
} // namespace engine

class MessageBoxUI : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(MessageBoxUI)
    MessageBoxUI() = default;
    MessageBoxUI(const MessageBoxUI&) = default;

    engine::Text* contentText = nullptr;
    engine::Button* okButton = nullptr;
    engine::Text* okText = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::Text* cancelText = nullptr;
    BtnEventCallBack OKCallBack;
    BtnEventCallBack CancelCallBack;

    // An empty okText keeps the label of the previous box.
    void ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack, const std::string& okText = {});
    // Each empty label text keeps that label's previous text.
    void ShowMessageTwoBtn(const std::string& content, const std::string& ok, const std::string& cancel,
                           BtnEventCallBack okCallBack, BtnEventCallBack cancelCallBack);
    void BtnEvent() override;
    // The callback runs before the box hides.
    void OnOKBtnClick();
    void OnCancelBtnClick();
    void OnRealse() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
