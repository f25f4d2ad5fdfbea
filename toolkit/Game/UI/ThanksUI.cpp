/*
 * Shows a thank-you letter and pays out the reward that comes with it. Show stores the reward
 * callback and has UpdateText write the words; the button listeners set up in BtnEvent then pay
 * through GetReward, which empties rewardCB before running it. The words are fixed strings picked
 * by the current language, not entries of the localization table.
 */
#include "toolkit/Game/UI/ThanksUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/Main.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/Util.h"

namespace
{
// Without a Localization the language counts as Unknown, which gives the English letter.
bool TextsAreChinese()
{
    const Localization* loc = Find<Localization>();
    const SystemLanguage l = loc ? loc->curLanguage : SystemLanguage::Unknown;
    engine::Log::Debug("ThanksUI: language {}", Localization::LanguageName(l));
    return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified ||
           l == SystemLanguage::ChineseTraditional;
}
} // namespace

std::string ThanksUI::Letter(bool chinese)
{
    if (chinese)
        return "<size=38>VeskGame 工作室的感谢信</size>\n"
               "\n"
               "感谢您玩我们工作室的游戏！\n"
               "为了给您带来更好的游戏体验，本次<color=red>广告无需观看</color>，关闭本感谢信后，可以<color=red>"
               "直接获得</color>相应奖励！这样的感谢信在后续的游戏中还会收到很多次。\n"
               "如果您觉得游戏还不错，希望可以给我们一个好评，不要吝啬您的赞美之词，非常感谢！\n"
               "如有不足之处，希望可以批评指正，多提宝贵意见，我们一定会努力改正！\n"
               "欢迎大家来游戏论坛或者QQ群畅所欲言~";
    return "<size=38>Thank you from VeskGameStudio</size>\n"
           "\n"
           "Thank you for playing our game. You don't need to watch this AD to receive rewards directly\n"
           "If you like our game, I hope you can give it a positive review";
}

void ThanksUI::Show(RewardVideoCallBack rewardCallBack)
{
    // The base is called without the callback, so the panel does not take it as something to run
    // on hiding.
    BasePanelUI::Show();
    // A reward left unclaimed from an earlier Show is replaced here and can no longer be granted.
    rewardCB = std::move(rewardCallBack);
    if (qqBtn)
        qqBtn->gameObject()->SetActive(false);
    UpdateText();
}

void ThanksUI::UpdateText()
{
    // Read once, so the letter and its labels cannot end up in different languages.
    const bool zh = TextsAreChinese();
    if (contentText)
        contentText->SetText(Letter(zh));
    if (getRewardText)
        getRewardText->SetText(RewardLabel(zh));
    if (qqText)
        qqText->SetText(QQLabel(zh));
    if (gameInfoText)
        gameInfoText->SetText(ForumLabel(zh));
    if (qqBtn)
        qqBtn->gameObject()->SetActive(false);
}

void ThanksUI::BtnEvent()
{
    BasePanelUI::BtnEvent();
    if (getRewardBtn)
        getRewardBtn->onClick.AddListener([this] {
            GetReward();
            Hide();
        });
    if (qqBtn)
        qqBtn->onClick.AddListener([this] {
            // Both buttons draw on the same rewardCB: whichever is pressed first uses it up.
            GetReward();
            QQBtnPress();
            Hide();
        });
}

void ThanksUI::GetReward()
{
    // Taken before it runs: one letter grants its reward once, however many presses or calls reach it.
    RewardVideoCallBack grant = std::move(rewardCB);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly. A
    // call to GetReward from inside grant then finds nothing to run.
    rewardCB = nullptr;
    if (grant)
        grant();
}

void ThanksUI::QQBtnPress()
{
    const Main* m = Find<Main>();
    if (m && m->gameType == EGameType::Tessar)
        Util::JionQQ();
}

void ThanksUI::RemapReferences(const engine::CloneMap& map)
{
    BasePanelUI::RemapReferences(map);
    contentText = map.Remap(contentText);
    getRewardBtn = map.Remap(getRewardBtn);
    getRewardText = map.Remap(getRewardText);
    qqBtn = map.Remap(qqBtn);
    qqText = map.Remap(qqText);
    gameInfoText = map.Remap(gameInfoText);
}
