#pragma once
// What the core tells the screens: the data layer and the playfield raise these, the screens (and the scene's
// other listeners) connect in their Awake and keep the connections as members (engine::Connections), so a screen
// that goes is never called again and never unhooks anyone else.
//
// One GameSignals lives per game scene, on its own object, made first by the scene builder. Without one (the
// data layer alone in a test or a tool) a raise does nothing.
//
// Signal                        raised by                                          heard by
// moneyChanged                  InitPlayerData, AddMoney, LevelCompleteAddMoney,   MainPanel.UpdateMoneyText
//                               UseMoney
// blackBricksChanged            InitPlayerData, AddBlackBrick, UseBlackBrick       MainPanel.UpdateBlackBrickCount
// ballCountChanged              AddBallCount, RemoveBallCount,                     MainPanel.UpdateBallCount
//                               PrestigeData.LevelUp (MaxNumberOfBalls)
// featuresUnlocked              UpdateCurLevel (levels 7, 11, 21, 101)             MainPanel.UpdateSystemBtnShow
// shownBallChanged              UpdateShowBallIndex                                MainPanel.UpdateShowBall
// guideDue                      UpdateCurLevel (levels 7, 11, 21, 101)             GuideManager.ShowGuide
// bossCostChanged               AddBlackBrick                                      BossPanel.UpdateCostBar
// claimableGoldChanged          AddGold                                            PrestigePanel.UpdateCanClaimGold
// laserUnlocked                 PrestigeData.LevelUp (UnlockVausLaser)             LaserManager.UpdateShowLaser
// reachLevelChanged             AchievementData.UpdateReachLevel                   AchievementPanel.UpdateReachLevel
// brickBreakCountChanged        AchievementManager.AddBreackBrickCount AchievementPanel.UpdateBreakBrickCount
// blackBrickBreakCountChanged   AchievementManager.UpdateBlackBrickCount           AchievementPanel.
//                                                                                  UpdateBlackBreakBrickCount
// levelShown(level)             GamePlayManager.UpdateLevelBricks                  MainPanel.SetLevelText
// levelCompleted(bonus)         GamePlayManager level completion                   MainPanel.ShowLevelCompleteReward
// powerUpsChanged               GamePlayManager.UsePowerUp, UpdatePowerUpsCDTime,  MainPanel.UpdatePowerUpsItem
//                               DataManager.SetDoubleGold
// adOfferDue                    GamePlayManager.UpdateLevelBricks (even levels)    AdRewardPanel.ShowBtn
// bossBrickPlaced(c, ur, ll)    GamePlayManager.SetCornerPoint (screen points)     BossBrickUI.SetSizePos
// offlineTimeDue(seconds)       GameManager.GetOfflineStartTime                    OfflinePanel.Show
// bossFightShown(record)        Brick.UpdateBrick (Boss), at a fight's start       BossBrickUI.Show
// bossHpChanged(hp)             Brick.UpdateHpText (boss still standing)           BossBrickUI.UpdateHpBar
// bossFightHidden               GamePlayManager.HideBossBrick                      BossBrickUI.ShowTimeLimit(false),
//                                                                                  BossBrickUI.Hide
// levelTextHidden(hide)         GamePlayManager.ShowBossBrick (true), the field    MainPanel.HideLevelText
//                               coming back after a fight (false)
// bossResultDue(result, close)  GamePlayManager.HideBossBrick (won, or lost by     BossResultPanel.Show(SkillPoint,
//                               the time limit; not on the exit button)            1, result), close on its hiding
//
// Panels that are not showing still hear their signals and do nothing; the raiser never asks. The one exception is
// bossResultDue: with nobody listening (no result pop-up in the scene) the raiser runs `close` itself, so the
// field never stays empty after a fight.
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "game/Core/BigNumber.h"
#include "game/Core/GameEnums.h"
#include "toolkit/Util/Singleton.h"

#include <cstdint>
#include <functional>

class BossBrickData;

class GameSignals : public Singleton<GameSignals>
{
public:
    TESSAR_CLONEABLE(GameSignals)
    GameSignals() = default;
    GameSignals(const GameSignals& o) : Singleton<GameSignals>(o) {}

    engine::Signal<> moneyChanged;
    engine::Signal<> blackBricksChanged;
    engine::Signal<> ballCountChanged;
    engine::Signal<> featuresUnlocked;
    engine::Signal<> shownBallChanged;
    engine::Signal<GuideType> guideDue;
    engine::Signal<> bossCostChanged;
    engine::Signal<> claimableGoldChanged;
    engine::Signal<> laserUnlocked;
    engine::Signal<> reachLevelChanged;
    engine::Signal<> brickBreakCountChanged;
    engine::Signal<> blackBrickBreakCountChanged;

    engine::Signal<int> levelShown;
    // The level-complete bonus per level (prestige upgrade); the listener shows the banner and pays it.
    engine::Signal<int> levelCompleted;
    engine::Signal<> powerUpsChanged;
    engine::Signal<> adOfferDue;
    // The boss brick's centre, upper-right and lower-left corners in screen pixels.
    engine::Signal<engine::Vector3, engine::Vector3, engine::Vector3> bossBrickPlaced;
    // Seconds away beyond the unpaid first ten minutes.
    engine::Signal<int64_t> offlineTimeDue;
    // The record of the boss just set up on the boss brick.
    engine::Signal<const BossBrickData&> bossFightShown;
    engine::Signal<BigNumber> bossHpChanged;
    engine::Signal<> bossFightHidden;
    engine::Signal<bool> levelTextHidden;
    // A won (true) or lost fight; `close` puts the field back: run it once the result has been seen.
    engine::Signal<bool, std::function<void()>> bossResultDue;

    void Awake() override { SetInstance(this); }

    // Raises one signal of the scene's GameSignals; nothing when the scene has none. Only the claimed instance
    // is used (no scene search per raise: money changes on every hit).
    template <class... P, class... A> static void Raise(engine::Signal<P...> GameSignals::*signal, A&&... args)
    {
        if (HasInstance())
            (Instance()->*signal)(std::forward<A>(args)...);
    }
    // The scene's GameSignals, or nullptr.
    static GameSignals* Current() { return HasInstance() ? Instance() : nullptr; }
};
