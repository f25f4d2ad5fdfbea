#pragma once
// The game scene's hub: starts the data layer when the scene starts, holds the references to the screens and
// the shared art and colours, carries the prestige bonus chosen for the next claim, and measures the time the
// player spends away so the offline-earnings screen can pay for it (GameSignals::offlineTimeDue).
//
// The screen pointers are set by the screens' builders for the screens to reach one another (a screen not built
// stays nullptr); the core never calls into a screen through them, it raises GameSignals.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/Core/GameEnums.h"
#include "toolkit/Util/Singleton.h"

#include <cstdint>
#include <vector>

class AchievementPanel;
class AdRewardPanel;
class BossBrickUI;
class BossPanel;
class BossResultPanel;
class FlyTextPanel;
class MainPanel;
class OfflinePanel;
class PowerUpPanel;
class PrestigePanel;
class SettingPanel;
class UpgradesPanel;

// Trail colours of one ball kind.
struct BallTrailColor
{
    BallType ballType = BallType::None;
    engine::Color startColor;
    engine::Color endColor;
};

class GameManager : public Singleton<GameManager>
{
public:
    // No earnings for the first ten minutes away.
    static constexpr int64_t kBeginOfflineSeconds = 600;

    GameManager();
    ~GameManager() override;

    int64_t offlineStartTime = 0; // moment the player left, whole seconds since 0001-01-01 local time
    MainPanel* mainPanel = nullptr;
    UpgradesPanel* upgradesPanel = nullptr;
    PowerUpPanel* powerUpPanel = nullptr;
    AchievementPanel* achievementPanel = nullptr;
    PrestigePanel* prestigePanel = nullptr;
    BossPanel* bossPanel = nullptr;
    SettingPanel* settingPanel = nullptr;
    BossBrickUI* bossBrickUI = nullptr;
    BossResultPanel* bossRewardPanel = nullptr;
    FlyTextPanel* flyTextPanel = nullptr;
    AdRewardPanel* adRewardPanel = nullptr;
    OfflinePanel* offlinePanel = nullptr;
    engine::Color btnGreenEnable{0.30f, 0.75f, 0.35f, 1.f};
    engine::Color btnGreenDisable{0.45f, 0.50f, 0.45f, 1.f};
    engine::Color colorRed{0.90f, 0.25f, 0.25f, 1.f};
    engine::Color colorYellow{1.f, 0.82f, 0.20f, 1.f};
    engine::Color colorMoney{0.45f, 0.90f, 0.40f, 1.f};
    // One portrait per BossType, same order.
    engine::Sprite iconBlockHero, iconOctopus, iconDinosaur, iconIronBrick, iconCock, iconIceBrick, iconTauren,
        iconMissVampire, iconNurse, iconPirate, iconLBlock, iconMrVampire, iconTBlock, iconRobot, iconCowboy,
        iconMasterMind;
    engine::Sprite bossSkillIconRestoresHp, bossSkillIconHalfDamage, bossSkillIconDoubleDamage, bossSkillIconTimeLimit,
        bossSkillIconFreezesSniperBall, bossSkillIconFreezesBallsInTarget, bossSkillIconShield;
    std::vector<engine::Sprite> ballSprite; // one per buyable kind, in catalogue order (BallCatalogue::IndexOf)
    PrestigeAdType prestigeAdType = PrestigeAdType::None;
    std::vector<BallTrailColor> ballTrailColorList;

    // nullptr when the kind has no entry.
    const BallTrailColor* GetBallTrailColor(BallType bt) const;
    // An empty sprite for a kind without an entry.
    engine::Sprite GetBallSprite(BallType ballType) const;
    // nullptr for a value that is no boss.
    const engine::Sprite* GetBossIcon(BossType bt) const;
    // level and ballTpe are not used.
    const engine::Sprite& GetBossSkillIcon(BossSkillType bst, int level, BallType ballTpe) const;

    // Stores the moment now under "offlineStartTime".
    void SetOfflineStartTime();
    // Opens the offline panel when the player was away 600 s or more (from level 2 on).
    void GetOfflineStartTime();
    // Seconds away beyond the unpaid first ten minutes that the last check found; -1 when it paid nothing.
    int64_t lastOfflinePayableSeconds = -1;

    // Whole seconds since 0001-01-01 00:00:00 of the local wall clock.
    static int64_t NowSeconds();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
