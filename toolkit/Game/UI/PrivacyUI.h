#pragma once
// The privacy consent dialog: the consent text (written with the placeholder word "GameName", replaced by the
// current game's name when shown) whose two phrases "《隐私政策》" and "《用户协议》" (and their translations in the
// current language) open the privacy policy and the user agreement; OK runs its callback and closes, cancel runs
// its callback and leaves the dialog open.
#include "engine/core/Math.h"
#include "toolkit/Game/UI/BasePanelUI.h"

#include <string>

namespace engine
{
class Text;
} // namespace engine

class PrivacyHyperText;

class PrivacyUI : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(PrivacyUI)
    PrivacyUI() = default;
    PrivacyUI(const PrivacyUI&) = default;

    static constexpr char privacyStr[] = "《隐私政策》";
    static constexpr char userAgreementStr[] = "《用户协议》";
    // The placeholder the consent text holds for the game's name.
    static constexpr char kGameNameWord[] = "GameName";

    PrivacyHyperText* hyperText = nullptr;
    engine::Color hyperColor = engine::Color::FromRGBA(90, 170, 255);
    engine::Text* privacyText = nullptr;
    engine::Button* okButton = nullptr;
    engine::Text* okText = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::Text* cancelText = nullptr;
    BtnEventCallBack OKCallBack;
    BtnEventCallBack CancelCallBack;

    // Puts the game's name in the text (every placeholder; the text keeps it), stores the callbacks, sets the
    // labels that are given (an empty one keeps its text) and shows the dialog.
    void ShowPrivacyUI(const std::string& ok, const std::string& cancel, BtnEventCallBack okCallBack,
                       BtnEventCallBack cancelCallBack);
    void BtnEvent() override;
    void OnOKBtnClick();
    void OnCancelBtnClick();
    // The current game's name: its catalogue entry through Main, else this build's settings.
    static std::string CurrentGameName();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
