/*
 * Fills the consent dialog and connects its links and buttons. BtnEvent registers the link phrases
 * and the button listeners, while ShowPrivacyUI supplies the text, labels and callbacks of one
 * showing. The listeners look at OKCallBack and CancelCallBack only when pressed, so they pick up
 * whatever the latest ShowPrivacyUI stored. The text goes through hyperText when there is one and
 * straight to privacyText otherwise.
 */
#include "toolkit/Game/UI/PrivacyUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/AppInfo.h"
#include "toolkit/Game/Main.h"
#include "toolkit/Game/UI/PrivacyHyperText.h"
#include "toolkit/Util/Localization.h"

std::string PrivacyUI::CurrentGameName()
{
    // Having no Main and having no data for the current game both fall through to the build's own
    // name.
    if (Main* m = Find<Main>())
        if (const VeskGameData* d = m->GetCurVeskGameData())
            return d->GameName();
    return AppInfo::GameName();
}

void PrivacyUI::ShowPrivacyUI(const std::string& ok, const std::string& cancel, BtnEventCallBack okCallBack,
                              BtnEventCallBack cancelCallBack)
{
    if (privacyText)
    {
        std::string text = hyperText ? hyperText->plainText() : privacyText->text();
        const std::string name = CurrentGameName();
        const std::string word = kGameNameWord;
        // The search resumes behind the inserted name, so a name that itself contains the
        // placeholder cannot loop: after "My GameName" is put in at 0, the next search starts at
        // 11.
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + name.size()))
            text.replace(at, word.size(), name);
        // Link spans are byte offsets into the plain text, and a name of another length shifts
        // them, so hyperText has to make the change itself.
        if (hyperText)
            hyperText->SetPlainText(text);
        else
            privacyText->SetText(text);
    }
    OKCallBack = std::move(okCallBack);
    CancelCallBack = std::move(cancelCallBack);
    if (okText && !ok.empty())
        okText->SetText(ok);
    if (cancelText && !cancel.empty())
        cancelText->SetText(cancel);
    Show();
}

void PrivacyUI::BtnEvent()
{
    BasePanelUI::BtnEvent();
    if (hyperText)
    {
        const auto openPrivacy = [](const std::string&) { AppInfo::OpenPrivacy(); };
        const auto openAgreement = [](const std::string&) { AppInfo::OpenUserAgreement(); };
        hyperText->OnClick(privacyStr, hyperColor, openPrivacy);
        hyperText->OnClick(userAgreementStr, hyperColor, openAgreement);
        // The same pages under the phrases of the current language (the same phrases in Chinese).
        const Localization* loc = Find<Localization>();
        if (loc)
        {
            const std::string policy = loc->GetString("privacy_link_policy");
            const std::string agreement = loc->GetString("privacy_link_agreement");
            // A phrase equal to the fixed one already has its entry; a second would match the same
            // first occurrence.
            if (policy != privacyStr)
                hyperText->OnClick(policy, hyperColor, openPrivacy);
            if (agreement != userAgreementStr)
                hyperText->OnClick(agreement, hyperColor, openAgreement);
        }
        hyperText->AddListeners();
    }
    if (okButton)
        okButton->onClick.AddListener([this] { OnOKBtnClick(); });
    if (cancelButton)
        cancelButton->onClick.AddListener([this] { OnCancelBtnClick(); });
}

void PrivacyUI::OnOKBtnClick()
{
    if (OKCallBack)
        OKCallBack();
    Hide();
}

void PrivacyUI::OnCancelBtnClick()
{
    if (CancelCallBack)
        CancelCallBack();
}

void PrivacyUI::RemapReferences(const engine::CloneMap& map)
{
    BasePanelUI::RemapReferences(map);
    // A copied pointer still refers to the original dialog's part until the map exchanges it for
    // the clone's.
    hyperText = map.Remap(hyperText);
    privacyText = map.Remap(privacyText);
    okButton = map.Remap(okButton);
    okText = map.Remap(okText);
    cancelButton = map.Remap(cancelButton);
    cancelText = map.Remap(cancelText);
}
