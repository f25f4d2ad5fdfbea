#include "game/UI/MainPanel.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/DataLinks.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/Shop.h"
#include "game/Misc/GuideManager.h"
#include "game/UI/MainPanelBallInfo.h"
#include "game/UI/MainPanelBallItem.h"
#include "game/UI/MainPanelPowerUpItem.h"
#include "game/UI/ScreenLinks.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Util/Localization.h"

#include <fmt/format.h>

#include <cstdint>

namespace
{
constexpr const char* kSetCornerPointCall = "SetCornerPoint";
constexpr float kCornerPointDelay = 0.1f;     // seconds after Init: the layout has been placed once by then
constexpr float kLevelCompleteShowTime = 2.f; // seconds the banner stays after the last completion
constexpr int kBallsOfEachKindToFinish = 10;  // the "every kind owned ten times" achievement

void PlaySound(SoundType st)
{
    SoundManager::Instance()->PlayAudio(std::string(ToString(st)), false, 1.f);
}

void SetShown(engine::Button* b, bool show)
{
    if (b)
        b->gameObject()->SetActive(show);
}
} // namespace

void MainPanel::Awake()
{
    // The data layer tells the panel about changes through these hooks (it is built below the screens).
    DataLinks::updateMoneyText = [this] { UpdateMoneyText(DataManager::Instance()->moneyCount.ToString()); };
    DataLinks::updateBlackBrickCount = [this] {
        UpdateBlackBrickCount(DataManager::Instance()->blackBricksCount.ToString());
    };
    DataLinks::updateBallCount = [this] { UpdateBallCount(); };
    DataLinks::updateSystemBtnShow = [this] { UpdateSystemBtnShow(); };
    DataLinks::updateShowBall = [this] { UpdateShowBall(); };
    DataLinks::everyBallItemHasTen = [this] { return EveryBallItemHasTen(); };
}

void MainPanel::OnDestroy()
{
    DataLinks::updateMoneyText = nullptr;
    DataLinks::updateBlackBrickCount = nullptr;
    DataLinks::updateBallCount = nullptr;
    DataLinks::updateSystemBtnShow = nullptr;
    DataLinks::updateShowBall = nullptr;
    DataLinks::everyBallItemHasTen = nullptr;
}

void MainPanel::Init()
{
    BasePanelUI::Init();
    InitPowerUpItemName();
    // The data layer may have loaded (and told nobody) before this panel's hooks were set.
    const DataManager* dm = DataManager::Instance();
    UpdateMoneyText(dm->moneyCount.ToString());
    UpdateBlackBrickCount(dm->blackBricksCount.ToString());
    Invoke(kSetCornerPointCall, kCornerPointDelay, [this] { SetCornerPoint(); });
}

// Each screen opens only while GameManager holds it and its class exists (ScreenLinks::ShowPanel); the screens not
// written yet (upgrades, power-ups, achievements, prestige, settings, skills and boss) are skipped, and so is the
// boss exit until the playfield has boss fights. The click sounds either way.
void MainPanel::BtnEvent()
{
    BasePanelUI::BtnEvent();
    struct Wiring
    {
        engine::Button* button;
        void (MainPanel::*handler)();
    };
    const Wiring wiring[] = {
        {exitBossBtn, &MainPanel::OnExitBossBtn},   {upgradesBtn, &MainPanel::OnUpgradesBtn},
        {powerUpsBtn, &MainPanel::OnPowerUpsBtn},   {achievementBtn, &MainPanel::OnAchievementBtn},
        {presitigeBtn, &MainPanel::OnPresitigeBtn}, {settingBtn, &MainPanel::OnSettingBtn},
        {skillsBtn, &MainPanel::OnSkillsBtn},
    };
    for (const Wiring& w : wiring)
        if (w.button)
            w.button->onClick.AddListener([this, h = w.handler] { (this->*h)(); });
}

void MainPanel::OnExitBossBtn()
{
    if (GamePlayManager* gpm = ScreenLinks::Existing<GamePlayManager>())
        ScreenLinks::HideBossBrick(gpm, false, true);
    PlaySound(SoundType::Click);
}

void MainPanel::OnUpgradesBtn()
{
    if (GameManager* gm = ScreenLinks::Existing<GameManager>())
        ScreenLinks::ShowPanel(gm->upgradesPanel);
    PlaySound(SoundType::Click);
}

void MainPanel::OnPowerUpsBtn()
{
    if (GameManager* gm = ScreenLinks::Existing<GameManager>())
        ScreenLinks::ShowPanel(gm->powerUpPanel);
    PlaySound(SoundType::Click);
    if (GuideManager* guide = ScreenLinks::Existing<GuideManager>())
        guide->HideGuide(GuideType::PowerUp);
}

void MainPanel::OnAchievementBtn()
{
    if (GameManager* gm = ScreenLinks::Existing<GameManager>())
        ScreenLinks::ShowPanel(gm->achievementPanel);
    PlaySound(SoundType::Click);
    if (GuideManager* guide = ScreenLinks::Existing<GuideManager>())
        guide->HideGuide(GuideType::Achievement);
}

void MainPanel::OnPresitigeBtn()
{
    if (GameManager* gm = ScreenLinks::Existing<GameManager>())
        ScreenLinks::ShowPanel(gm->prestigePanel);
    PlaySound(SoundType::Click);
    if (GuideManager* guide = ScreenLinks::Existing<GuideManager>())
        guide->HideGuide(GuideType::Prestige);
}

void MainPanel::OnSettingBtn()
{
    if (GameManager* gm = ScreenLinks::Existing<GameManager>())
        ScreenLinks::ShowPanel(gm->settingPanel);
    PlaySound(SoundType::Click);
}

void MainPanel::OnSkillsBtn()
{
    if (GameManager* gm = ScreenLinks::Existing<GameManager>())
        ScreenLinks::ShowPanel(gm->bossPanel);
    PlaySound(SoundType::Click);
    if (GuideManager* guide = ScreenLinks::Existing<GuideManager>())
        guide->HideGuide(GuideType::Boss);
}

void MainPanel::SetLevelText(int curLevel)
{
    if (levelText)
        levelText->SetText(fmt::format("Level {0}", curLevel));
}

void MainPanel::HideLevelText(bool hide)
{
    if (levelText)
        levelText->gameObject()->SetActive(!hide);
}

void MainPanel::UpdateMoneyText(const std::string& money)
{
    if (moneyText)
        moneyText->SetText(fmt::format("$:{0}", money));
}

void MainPanel::UpdateBlackBrickCount(const std::string& count)
{
    if (blackBrickCountText)
        blackBrickCountText->SetText(fmt::format("BB:{0}", count));
}

void MainPanel::UpdateBallCount()
{
    if (!totalBallCount)
        return;
    const DataManager* dm = DataManager::Instance();
    const GameManager* gm = ScreenLinks::Existing<GameManager>();
    const engine::Color red = gm ? gm->colorRed : engine::Color{0.9f, 0.25f, 0.25f, 1.f};
    totalBallCount->color = dm->totalBallCount < dm->ballMaxCount ? engine::Color::white() : red;
    totalBallCount->SetText(fmt::format("BALLS\n{0}/{1}", dm->totalBallCount, dm->ballMaxCount));
}

void MainPanel::UpdateShowBall()
{
    for (MainPanelBallItem* item : ballItemList)
        item->UPdateBallShow();
}

void MainPanel::UPdateBallItem(BallType bt)
{
    for (MainPanelBallItem* item : ballItemList)
    {
        if (item->tbd && item->tbd->ballType == bt)
        {
            item->UpdateItem();
            item->UpdateBuyBtn();
            return;
        }
    }
}

void MainPanel::InitBallItem()
{
    const DataManager* dm = DataManager::Instance();
    for (size_t i = 0; i < dm->tempBallDataList.size() && i < ballItemList.size(); ++i)
        ballItemList[i]->Init(dm->tempBallDataList[i].get());
}

void MainPanel::UpdatePowerUpsItem()
{
    const GamePlayManager* gpm = ScreenLinks::Existing<GamePlayManager>();
    struct Timer
    {
        bool running;
        int64_t secondsLeft;
    };
    const Timer timers[4] = {
        {gpm && gpm->powerCashedUp, gpm ? gpm->cashedUpEndTime : 0},
        {gpm && gpm->powerClickFrenzy, gpm ? gpm->clickFrenzyEndTime : 0},
        {gpm && gpm->powerDemonCore, gpm ? gpm->demonCoreEndTime : 0},
        {gpm && gpm->powerSnowBall, gpm ? gpm->snowBallEndTime : 0},
    };
    for (size_t i = 0; i < 4 && i < mainPanelPowerUpItem.size(); ++i)
    {
        MainPanelPowerUpItem* slot = mainPanelPowerUpItem[i];
        slot->gameObject()->SetActive(timers[i].running);
        if (timers[i].running && slot->cdText)
            slot->cdText->SetText(fmt::format("{0}s", timers[i].secondsLeft));
    }
    // The doubled-gold slot has no timer: the flag lasts until the next gold brick pays.
    if (mainPanelPowerUpItem.size() > 4)
    {
        MainPanelPowerUpItem* slot = mainPanelPowerUpItem[4];
        const bool doubleGold = DataManager::Instance()->DoubleGold();
        slot->gameObject()->SetActive(doubleGold);
        if (doubleGold && slot->cdText)
            slot->cdText->SetText("");
    }
}

void MainPanel::InitPowerUpItemName()
{
    const DataManager* dm = DataManager::Instance();
    for (size_t i = 0; i < dm->powerUpsDataList.size() && i < mainPanelPowerUpItem.size(); ++i)
        if (mainPanelPowerUpItem[i]->nameText)
            mainPanelPowerUpItem[i]->nameText->SetText(dm->powerUpsDataList[i]->name);
}

void MainPanel::UpdateSystemBtnShow()
{
    const DataManager* dm = DataManager::Instance();
    if (dm->reach101Level)
    {
        for (engine::Button* b : {powerUpsBtn, achievementBtn, skillsBtn, presitigeBtn})
            SetShown(b, true);
        return;
    }
    SetShown(powerUpsBtn, dm->curLevel > 6);
    SetShown(achievementBtn, dm->curLevel > 10);
    SetShown(presitigeBtn, dm->curLevel > 20);
    SetShown(skillsBtn, dm->curLevel > 100);
}

void MainPanel::ShowExitBossBtn(bool show)
{
    SetShown(exitBossBtn, show);
}

void MainPanel::ShowLevelCompleteReward(int lcr)
{
    if (lcr <= 0)
        return;
    DataManager* dm = DataManager::Instance();
    // The bonus has always been multiplied in 32-bit integers; unsigned arithmetic gives the same wrap without
    // the undefined behaviour of a signed overflow.
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(lcr) * static_cast<uint32_t>(dm->curLevel));
    const BigNumber reward(static_cast<int>(product));
    if (levelCompleteRewardText)
        levelCompleteRewardText->SetText(
            Localization::Instance()->GetFormatString("levelCompleteReward", dm->curLevel, lcr, reward.ToString()));
    if (levelCompleteRewardRoot)
        levelCompleteRewardRoot->SetActive(true);
    // A new banner restarts the full display time.
    CancelInvoke();
    Invoke("HideLCReward", kLevelCompleteShowTime, [this] { HideLCReward(); });
    dm->LevelCompleteAddMoney(reward);
}

void MainPanel::HideLCReward()
{
    if (levelCompleteRewardRoot)
        levelCompleteRewardRoot->SetActive(false);
}

void MainPanel::PrestigeClaim()
{
    DataManager* dm = DataManager::Instance();
    Shop::KeepBallsAfterClaim();
    UpdateBallCount();
    UpdateMoneyText(dm->moneyCount.ToString());
    InitBallItem();
    UpdateBlackBrickCount(dm->blackBricksCount.ToString());
}

void MainPanel::ShowGuideClick()
{
    const GamePlayManager* gpm = ScreenLinks::Existing<GamePlayManager>();
    const bool noBallInPlay = !gpm || gpm->ballList.empty();
    if (DataManager::Instance()->prestigeCount <= 0 && noBallInPlay)
        if (GuideManager* guide = ScreenLinks::Existing<GuideManager>())
            guide->ShowGuide(GuideType::ClickBrick);
}

void MainPanel::OnLanguageChange()
{
    for (MainPanelBallItem* item : ballItemList)
        item->UpdateName();
}

void MainPanel::SetCornerPoint()
{
    engine::RectTransform* corners[4] = {topLeftTsf, topRightTsf, bottomLeftTsf, bottomRightTsf};
    engine::Vector3 worldPoints[4];
    const engine::Camera* cam = engine::Camera::main();
    bool measured = cam != nullptr;
    for (int i = 0; i < 4 && measured; ++i)
    {
        if (!corners[i])
        {
            measured = false;
            break;
        }
        corners[i]->ForceUpdate();
        // A UI object's transform position is its pivot in screen pixels.
        worldPoints[i] = cam->ScreenToWorldPoint(corners[i]->transform().position());
    }
    if (GamePlayManager* gpm = ScreenLinks::Existing<GamePlayManager>())
    {
        if (measured)
            gpm->SetCornerPoint(worldPoints[0], worldPoints[1], worldPoints[2], worldPoints[3]);
        else
            engine::Log::Error("MainPanel: playfield corners cannot be measured (camera or markers missing)");
    }
    InitBallItem();
    UpdateBallCount();
    UpdateShowBall();
    UpdateSystemBtnShow();
    ShowGuideClick();
    // Skipped until the advertising bridge exists.
    ScreenLinks::LoadRewardVideo();
    Show();
    if (GameManager* gm = ScreenLinks::Existing<GameManager>())
        gm->GetOfflineStartTime();
}

bool MainPanel::EveryBallItemHasTen() const
{
    for (const MainPanelBallItem* item : ballItemList)
        if (item->ballCount < kBallsOfEachKindToFinish)
            return false;
    return true;
}
