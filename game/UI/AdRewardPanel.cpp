#include "game/UI/AdRewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/UI/AdRewardBtn.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/Util/Localization.h"

#include <cassert>
#include <string>

namespace
{
// Above level 100 an offer draws r from 0 to 17: below 8 gold, 8 a skill point, from 9 money.
constexpr int kDrawCount = 18;
constexpr int kGoldBelow = 8;
constexpr int kSkillPointAt = 8;
constexpr int kMoneyOnlyUpToLevel = 100;
constexpr int kGoldTimes = 5;        // the gold of five gold bricks of the level
constexpr double kMoneyTimes = 60.0; // a minute of every ball in play, per level

void ShowTip(const std::string& text)
{
    GameManager* gm = Find<GameManager>();
    if (gm && gm->flyTextPanel)
        gm->flyTextPanel->ShowText(text);
}

// Shows the offer of button b unless it is still counting down.
void Offer(AdRewardBtn* b, AdRewardType type)
{
    if (b && b->cdTime <= 0)
        b->Show(type);
}
} // namespace

AdRewardPanel::AdRewardPanel(const AdRewardPanel& o)
    : engine::Component(o), rewardPanelRoot(o.rewardPanelRoot), contentText(o.contentText), okBtn(o.okBtn),
      okText(o.okText), cancelBtn(o.cancelBtn), cancelText(o.cancelText), rewardType(o.rewardType),
      btnMoney(o.btnMoney), btnSkillPoint(o.btnSkillPoint), btnGold(o.btnGold), rewardCount(o.rewardCount),
      rewardCountBig(o.rewardCountBig)
{}

void AdRewardPanel::Awake()
{
    GameSignals* signals = Find<GameSignals>();
    assert(signals != nullptr && "the game scene makes its GameSignals before the screens");
    if (signals)
        m_links += signals->adOfferDue.Connect([this] { ShowBtn(); });
}

void AdRewardPanel::Start()
{
    InitBtnEvent();
}

void AdRewardPanel::InitBtnEvent()
{
    if (okBtn)
        okBtn->onClick.AddListener([this] { OnOkBtn(); });
    if (cancelBtn)
        cancelBtn->onClick.AddListener([this] { Hide(); });
    for (AdRewardBtn* b : {btnMoney, btnGold, btnSkillPoint})
        if (b)
            b->Init();
}

void AdRewardPanel::ShowBtn()
{
    SDKManagerV2::Instance()->LoadRewardVideo();
    if (DataManager::Instance()->curLevel <= kMoneyOnlyUpToLevel)
    {
        Offer(btnMoney, AdRewardType::Money);
        return;
    }
    const int r = world().random().Range(0, kDrawCount);
    if (r < kGoldBelow)
        Offer(btnGold, AdRewardType::Gold);
    else if (r == kSkillPointAt)
        Offer(btnSkillPoint, AdRewardType::SkillPoint);
    else
        Offer(btnMoney, AdRewardType::Money);
}

void AdRewardPanel::ShowPanel(AdRewardType rt)
{
    rewardType = rt;
    InitRewardContent();
    // A new opening: a report still due for an earlier one no longer counts.
    m_opening = std::make_shared<int>(0);
    if (rewardPanelRoot)
        rewardPanelRoot->SetActive(true);
    Localization* loc = Localization::Instance();
    if (okText)
        okText->SetText(loc->GetString("adOk"));
    if (cancelText)
        cancelText->SetText(loc->GetString("adCancel"));
}

void AdRewardPanel::Hide()
{
    m_opening.reset();
    if (rewardPanelRoot)
        rewardPanelRoot->SetActive(false);
}

bool AdRewardPanel::IsShow() const
{
    return rewardPanelRoot && rewardPanelRoot->activeSelf();
}

void AdRewardPanel::InitRewardContent()
{
    DataManager* dm = DataManager::Instance();
    Localization* loc = Localization::Instance();
    std::string content;
    switch (rewardType)
    {
    case AdRewardType::SkillPoint:
        rewardCount = 1;
        content = loc->GetFormatString("adRewardSkillPoint", rewardCount);
        break;
    case AdRewardType::Gold:
        rewardCount = DataManager::GetGoldCount(dm->curLevel) * kGoldTimes;
        content = loc->GetFormatString("adRewardGold", rewardCount);
        break;
    case AdRewardType::Money: {
        GamePlayManager* gpm = Find<GamePlayManager>();
        const double power = gpm ? gpm->AllBallTotalPower().ToDouble() : 0.0;
        rewardCountBig = BigNumber(power) * static_cast<double>(dm->curLevel) * kMoneyTimes;
        content = loc->GetFormatString("adRewardMoney", rewardCountBig.ToString());
        break;
    }
    case AdRewardType::None:
        return; // the text stays as it is
    }
    if (contentText)
        contentText->SetText(content);
}

void AdRewardPanel::OnOkBtn()
{
    if (!m_opening)
        return;
    std::weak_ptr<int> opening = m_opening;
    // The dialog stays open while the video plays. The callback touches this panel only while the opening it
    // asked for is still the open one, which also means the panel still exists (the token dies with it).
    SDKManagerV2::Instance()->ShowRewardVideo(
        [this, opening] {
            if (opening.expired())
                return;
            GetReward();
            SDKManagerV2::Instance()->LoadRewardVideo();
        },
        SDKManagerV2::kSceneAdReward);
}

void AdRewardPanel::GetReward()
{
    Hide();
    DataManager* dm = DataManager::Instance();
    Localization* loc = Localization::Instance();
    switch (rewardType)
    {
    case AdRewardType::SkillPoint:
        dm->AddSkillPoint(rewardCount);
        ShowTip(loc->GetFormatString("adGetSkillPoint", rewardCount));
        break;
    case AdRewardType::Gold:
        dm->AddCanUseGold(rewardCount);
        ShowTip(loc->GetFormatString("adGetGold", rewardCount));
        break;
    case AdRewardType::Money:
        dm->AddMoney(rewardCountBig);
        ShowTip(loc->GetFormatString("adGetMoney", rewardCountBig.ToString()));
        break;
    case AdRewardType::None:
        break;
    }
}
