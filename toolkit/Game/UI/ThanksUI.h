#pragma once
// The thanks letter: stands in for a rewarded video when a reward is granted without one. The reward button
// grants the reward (rewardCB, once per Show) and closes; the close button closes without it. The letter's words
// are the studio's own, fixed in two languages: Chinese for the Chinese languages, English for every other.
#include "toolkit/Game/UI/BasePanelUI.h"

#include <functional>
#include <string>

namespace engine
{
class Text;
} // namespace engine

class ThanksUI : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(ThanksUI)
    ThanksUI() = default;
    ThanksUI(const ThanksUI&) = default;

    using RewardVideoCallBack = std::function<void()>;

    engine::Text* contentText = nullptr;
    engine::Button* getRewardBtn = nullptr;
    engine::Text* getRewardText = nullptr;
    engine::Button* qqBtn = nullptr;
    engine::Text* qqText = nullptr;
    engine::Text* gameInfoText = nullptr;
    RewardVideoCallBack rewardCB;

    using BasePanelUI::Show;
    // The letter's one callback is its reward: this takes the place of the panel's hide callback.
    void Show(RewardVideoCallBack rewardCallBack) override;
    // Writes the letter and the labels in the current language; the chat-group button stays hidden.
    void UpdateText();
    void BtnEvent() override;
    // Grants the reward without closing; once per Show (the first grant uses the callback up).
    void GetReward();
    // Opens the players' chat group (this game only).
    void QQBtnPress();

    // The letter for Chinese (true) or any other language, and the three labels: reward, QQ, forum.
    static std::string Letter(bool chinese);
    static const char* RewardLabel(bool chinese) { return chinese ? "获得奖励" : "Get Reward"; }
    static const char* QQLabel(bool chinese) { return chinese ? "QQ群" : "QQ"; }
    static const char* ForumLabel(bool chinese) { return chinese ? "游戏论坛" : "Forum"; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
