#pragma once
// The always-visible heads-up layer over the playfield: level, money, black bricks and ball count, the ball shop,
// the power-up timer strip, the level-complete banner and the seven buttons that open the other screens.
// 0.1 s after it starts it hands the playfield the four corners of the field (from the layout numbers, which its
// own bars are laid out by), which is how the field is sized to the screen. It holds no game state: every text is
// rewritten when a GameSignals signal says its data changed.
#include "engine/core/Signal.h"
#include "game/Core/GameEnums.h"
#include "toolkit/Game/UI/BasePanelUI.h"

#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Text;
} // namespace engine

class MainPanelBallInfo;
class MainPanelBallItem;
class MainPanelPowerUpItem;

class MainPanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(MainPanel)
    MainPanel() = default;
    MainPanel(const MainPanel&) = default;

    engine::Text* levelText = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Text* blackBrickCountText = nullptr;
    engine::Text* totalBallCount = nullptr;
    engine::Button* settingBtn = nullptr;
    engine::Button* upgradesBtn = nullptr;
    engine::Button* powerUpsBtn = nullptr;
    engine::Button* achievementBtn = nullptr;
    engine::Button* presitigeBtn = nullptr;
    engine::Button* skillsBtn = nullptr;
    engine::Button* exitBossBtn = nullptr;
    // One per DataManager::tempBallDataList entry, same order.
    std::vector<MainPanelBallItem*> ballItemList;
    // Corner markers of the playfield area, laid out on the corners the playfield is given.
    engine::RectTransform* topLeftTsf = nullptr;
    engine::RectTransform* topRightTsf = nullptr;
    engine::RectTransform* bottomLeftTsf = nullptr;
    engine::RectTransform* bottomRightTsf = nullptr;
    // The timer strip: CashedUp, ClickFrenzy, DemonCore, SnowBall, GoldX2.
    std::vector<MainPanelPowerUpItem*> mainPanelPowerUpItem;
    engine::GameObject* levelCompleteRewardRoot = nullptr; // hidden by default
    engine::Text* levelCompleteRewardText = nullptr;
    MainPanelBallInfo* ballInfo = nullptr;

    // Listens to the game's signals (money, counts, unlocks, level, power-ups, level completion).
    void Awake() override;

    void Init() override;
    void BtnEvent() override;

    void SetLevelText(int curLevel);
    void HideLevelText(bool hide);
    void UpdateMoneyText(const std::string& money);
    void UpdateBlackBrickCount(const std::string& count);
    void UpdateBallCount();
    void UpdateShowBall();
    void UPdateBallItem(BallType bt);
    void InitBallItem();
    void UpdatePowerUpsItem();
    void InitPowerUpItemName();
    void UpdateSystemBtnShow();
    void ShowExitBossBtn(bool show);
    // Level-complete bonus lcr per level; 0 or less shows nothing and pays nothing.
    void ShowLevelCompleteReward(int lcr);
    void HideLCReward();
    void PrestigeClaim();
    void ShowGuideClick();
    void OnLanguageChange();
    void SetCornerPoint();

private:
    void OnExitBossBtn();
    void OnUpgradesBtn();
    void OnPowerUpsBtn();
    void OnAchievementBtn();
    void OnPresitigeBtn();
    void OnSettingBtn();
    void OnSkillsBtn();

    engine::Connections m_links;
};
