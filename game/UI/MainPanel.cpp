/*
 * Drives the main screen: it mirrors the game's state in texts, ball slots and power-up slots, and
 * opens the feature screens from its buttons. Awake connects the signals, whose handlers mostly
 * read the current values from DataManager or GamePlayManager instead of receiving them. Init
 * shows what can be shown at once and leaves the rest to a delayed SetCornerPoint, which places
 * the playfield corners, fills the ball slots and shows the panel. Slots and data are paired by
 * list position, so the order of the lists matters.
 */
#include "game/UI/MainPanel.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/FieldLayout.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/Shop.h"
#include "game/Misc/GuideManager.h"
#include "game/UI/MainPanelBallInfo.h"
#include "game/UI/MainPanelBallItem.h"
#include "game/UI/MainPanelPowerUpItem.h"
#include "game/UI/UiFeedback.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"

#include <fmt/format.h>

#include <cassert>
#include <cstdint>

using UiFeedback::PlaySound;

namespace
{
// The name under which the delayed call is scheduled; the work itself is in the lambda passed
// along with it.
constexpr const char* kSetCornerPointCall = "SetCornerPoint";
constexpr float kCornerPointDelay = 0.1f;     // seconds after Init
constexpr float kLevelCompleteShowTime = 2.f; // seconds the banner stays after the last completion

void SetShown(engine::Button* b, bool show)
{
    if (b)
        b->gameObject()->SetActive(show);
}

// Opens a pop-up screen by its id; one that is not built is named in the log.
void OpenScreen(const char* id)
{
    UIManager* ui = Find<UIManager>();
    assert(ui != nullptr && "the game scene builds a UIManager");
    if (ui)
        ui->ShowScreen(id);
}
} // namespace

void MainPanel::Awake()
{
    // Ball names are written by this panel: rewrite them when the player picks a language. The bus goes with the
    // scene, as this panel does, so the listener is never left behind.
    ZoEvent::EventManager::Instance()->Register(
        UConst::Event_LanguageChanage, ZoEvent::EventManager::EventHandler::Keyed(
                                           this, 0, [this](void*, const ZoEvent::Event&) { OnLanguageChange(); }));
    GameSignals* signals = Find<GameSignals>();
    assert(signals != nullptr && "the game scene makes its GameSignals before the screens");
    // The assert disappears in builds with NDEBUG, so this check keeps such a build from using a
    // null pointer; the panel then stays without live updates.
    if (signals == nullptr)
        return;
    // The connections are collected in m_links, and their lambdas capture this, so they must not
    // outlive the panel. The signal carries no amount; the handler reads the balance when it
    // fires.
    m_links +=
        signals->moneyChanged.Connect([this] { UpdateMoneyText(DataManager::Instance()->moneyCount.ToString()); });
    m_links += signals->blackBricksChanged.Connect(
        [this] { UpdateBlackBrickCount(DataManager::Instance()->blackBricksCount.ToString()); });
    m_links += signals->ballCountChanged.Connect([this] { UpdateBallCount(); });
    m_links += signals->featuresUnlocked.Connect([this] { UpdateSystemBtnShow(); });
    m_links += signals->shownBallChanged.Connect([this] { UpdateShowBall(); });
    m_links += signals->levelShown.Connect([this](int level) { SetLevelText(level); });
    m_links += signals->levelCompleted.Connect([this](int bonus) { ShowLevelCompleteReward(bonus); });
    m_links += signals->powerUpsChanged.Connect([this] { UpdatePowerUpsItem(); });
    m_links += signals->levelTextHidden.Connect([this](bool hide) { HideLevelText(hide); });
}

void MainPanel::Init()
{
    BasePanelUI::Init();
    InitPowerUpItemName();
    // The data layer loaded before this panel started: show what it holds now.
    const DataManager* dm = DataManager::Instance();
    UpdateMoneyText(dm->moneyCount.ToString());
    UpdateBlackBrickCount(dm->blackBricksCount.ToString());
    // A Gold x2 saved by an earlier session is still due: its slot shows from the start.
    UpdatePowerUpsItem();
    // Ball slots, feature buttons and the panel's own Show wait for this call, so until it has run
    // the ball items have not been given their data by this panel.
    Invoke(kSetCornerPointCall, kCornerPointDelay, [this] { SetCornerPoint(); });
}

// Each feature button opens its screen through the UIManager's registry; the click sounds either way.
void MainPanel::BtnEvent()
{
    BasePanelUI::BtnEvent();
    struct Wiring
    {
        engine::Button* button;
        void (MainPanel::*handler)();
    };
    // Pairs each button with its handler. A new button needs a row here and a method without
    // parameters.
    const Wiring wiring[] = {
        {exitBossBtn, &MainPanel::OnExitBossBtn},   {upgradesBtn, &MainPanel::OnUpgradesBtn},
        {powerUpsBtn, &MainPanel::OnPowerUpsBtn},   {achievementBtn, &MainPanel::OnAchievementBtn},
        {presitigeBtn, &MainPanel::OnPresitigeBtn}, {settingBtn, &MainPanel::OnSettingBtn},
        {skillsBtn, &MainPanel::OnSkillsBtn},
    };
    for (const Wiring& w : wiring)
    {
        assert(w.button != nullptr && "the main panel's builder makes every button");
        // The handler is copied into the lambda as h, because the table and w are gone once this
        // method returns.
        if (w.button)
            w.button->onClick.AddListener([this, h = w.handler] { (this->*h)(); });
    }
}

void MainPanel::OnExitBossBtn()
{
    if (GamePlayManager* gpm = Find<GamePlayManager>())
        gpm->HideBossBrick(false, true);
    PlaySound(SoundType::Click);
}

void MainPanel::OnUpgradesBtn()
{
    OpenScreen("UpgradesPanel");
    PlaySound(SoundType::Click);
}

void MainPanel::OnPowerUpsBtn()
{
    OpenScreen("PowerUpPanel");
    PlaySound(SoundType::Click);
    // Opening the screen also ends the guide for it, as the achievement, prestige and boss buttons
    // do with theirs.
    if (GuideManager* guide = Find<GuideManager>())
        guide->HideGuide(GuideType::PowerUp);
}

void MainPanel::OnAchievementBtn()
{
    OpenScreen("AchievementPanel");
    PlaySound(SoundType::Click);
    if (GuideManager* guide = Find<GuideManager>())
        guide->HideGuide(GuideType::Achievement);
}

void MainPanel::OnPresitigeBtn()
{
    OpenScreen("PrestigePanel");
    PlaySound(SoundType::Click);
    if (GuideManager* guide = Find<GuideManager>())
        guide->HideGuide(GuideType::Prestige);
}

void MainPanel::OnSettingBtn()
{
    OpenScreen("SettingPanel");
    PlaySound(SoundType::Click);
}

void MainPanel::OnSkillsBtn()
{
    // This button leads to the boss screen, so the guide it ends is the Boss one.
    OpenScreen("BossPanel");
    PlaySound(SoundType::Click);
    if (GuideManager* guide = Find<GuideManager>())
        guide->HideGuide(GuideType::Boss);
}

void MainPanel::SetLevelText(int curLevel)
{
    if (levelText)
        levelText->SetText(fmt::format("Level {0}", curLevel));
}

void MainPanel::HideLevelText(bool hide)
{
    // Only visibility changes. SetLevelText keeps writing while the text is hidden, so the right
    // level is there when it shows again.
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
    const GameManager* gm = Find<GameManager>();
    // The fixed red stands in when there is no GameManager to supply its own.
    const engine::Color red = gm ? gm->colorRed : engine::Color{0.9f, 0.25f, 0.25f, 1.f};
    // White while there is room for another ball, red at the limit: 9/10 is white, 10/10 is red.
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
        // An item without data is skipped, and the search ends at the first match, so a ball type
        // is expected in one slot only.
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
    // Stops at the shorter of the two lists, leaving surplus slots untouched. The item gets a
    // plain pointer while the list keeps ownership, so this has to run again when the entries are
    // replaced.
    for (size_t i = 0; i < dm->tempBallDataList.size() && i < ballItemList.size(); ++i)
        ballItemList[i]->Init(dm->tempBallDataList[i].get());
}

void MainPanel::UpdatePowerUpsItem()
{
    const GamePlayManager* gpm = Find<GamePlayManager>();
    struct Timer
    {
        bool running;
        int64_t secondsLeft;
    };
    // The order is the slot order: cashed up, click frenzy, demon core, snow ball. Without a
    // GamePlayManager the four count as not running, which hides their slots.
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
        // The value is printed as it stands, so 45 reads "45s". Nothing counts down here; the text
        // moves on when this method is called again.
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
    // Names are matched to slots by index, so powerUpsDataList must keep the same order as the
    // timers in UpdatePowerUpsItem.
    for (size_t i = 0; i < dm->powerUpsDataList.size() && i < mainPanelPowerUpItem.size(); ++i)
        if (mainPanelPowerUpItem[i]->nameText)
            mainPanelPowerUpItem[i]->nameText->SetText(dm->powerUpsDataList[i]->name);
}

void MainPanel::UpdateSystemBtnShow()
{
    const DataManager* dm = DataManager::Instance();
    // Once this flag is set, the four buttons show whatever the current level is, so a fall back
    // to a low level does not take them away.
    if (dm->reach101Level)
    {
        for (engine::Button* b : {powerUpsBtn, achievementBtn, skillsBtn, presitigeBtn})
            SetShown(b, true);
        return;
    }
    // The comparisons are strict: the buttons appear from levels 7, 11, 21 and 101 on.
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
    // No bonus means no banner and no payment, and a banner already showing keeps its remaining
    // time.
    if (lcr <= 0)
        return;
    DataManager* dm = DataManager::Instance();
    // An amount, not a 32-bit product: 50000 a level passes the range of int from level 42950 on.
    const BigNumber reward(static_cast<double>(lcr) * dm->curLevel);
    if (levelCompleteRewardText)
        levelCompleteRewardText->SetText(
            Localization::Instance()->GetFormatString("levelCompleteReward", dm->curLevel, lcr, reward.ToString()));
    if (levelCompleteRewardRoot)
        levelCompleteRewardRoot->SetActive(true);
    // A new banner restarts the full display time.
    CancelInvoke();
    Invoke("HideLCReward", kLevelCompleteShowTime, [this] { HideLCReward(); });
    // The payment does not depend on the banner; it is made even when the text or its root is
    // absent.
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
    // Comes first, because the texts and slots below are refreshed from the data as it stands
    // after the claim.
    Shop::KeepBallsAfterClaim();
    UpdateBallCount();
    UpdateMoneyText(dm->moneyCount.ToString());
    // Hands the slots their entries again, so that they do not go on showing the balls from before
    // the claim.
    InitBallItem();
    UpdateBlackBrickCount(dm->blackBricksCount.ToString());
}

void MainPanel::ShowGuideClick()
{
    const GamePlayManager* gpm = Find<GamePlayManager>();
    // A missing GamePlayManager counts as an empty field. The guide is for a player who has never
    // prestiged and has no ball in play.
    const bool noBallInPlay = !gpm || gpm->ballList.empty();
    if (DataManager::Instance()->prestigeCount <= 0 && noBallInPlay)
        if (GuideManager* guide = Find<GuideManager>())
            guide->ShowGuide(GuideType::ClickBrick);
}

void MainPanel::OnLanguageChange()
{
    // Names alone are rewritten here; counts and prices in the slots stay as they are.
    for (MainPanelBallItem* item : ballItemList)
        item->UpdateName();
}

void MainPanel::SetCornerPoint()
{
    // The corners come from the layout numbers, not from this panel's markers: nothing waits for a layout pass.
    const engine::Camera* cam = engine::Camera::main();
    if (GamePlayManager* gpm = Find<GamePlayManager>())
    {
        // Without a camera the corners stay unset and the error is logged, but the rest of the
        // method still runs, so the panel appears all the same.
        if (cam)
        {
            // The corners are computed in screen coordinates from the current screen size and
            // turned into world points by the camera, one by one.
            const FieldCorners c = FieldScreenCorners(world().screenWidth, world().screenHeight);
            gpm->SetCornerPoint(cam->ScreenToWorldPoint(c.topLeft), cam->ScreenToWorldPoint(c.topRight),
                                cam->ScreenToWorldPoint(c.bottomLeft), cam->ScreenToWorldPoint(c.bottomRight));
        }
        else
            engine::Log::Error("MainPanel: no main camera to place the playfield corners with");
    }
    // The slots get their data before UpdateShowBall asks them to refresh what they show.
    InitBallItem();
    UpdateBallCount();
    UpdateShowBall();
    UpdateSystemBtnShow();
    ShowGuideClick();
    Show();
    // Left to the end, when the panel is filled and shown.
    if (GameManager* gm = Find<GameManager>())
        gm->GetOfflineStartTime();
}
