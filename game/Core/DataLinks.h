#pragma once
// The data layer's calls out to the screens, the playfield and the scene manager.
//
// DataManager and AchievementManager change state and then tell whoever shows it. Those parts of the game are
// built on top of the data layer, so the data layer reaches them only through these hooks: each one is empty
// until its owner fills it in (usually in its Awake/Start) and an empty hook is simply skipped, which is what
// lets the data layer run alone in tests and in the balance tool. Hooks that report a condition ("is the Cashed
// Up power-up running") give the answer of "nothing running" while empty.
//
// Calls to "if the panel is showing, refresh it" go out unconditionally: the hook's owner knows whether its
// panel is showing and does nothing when it is not.
//
// Hook                        called from                                          goes to
// updateMoneyText             InitPlayerData, AddMoney, LevelCompleteAddMoney,     MainPanel.UpdateMoneyText
//                             UseMoney
// updateBlackBrickCount       InitPlayerData, AddBlackBrick, UseBlackBrick         MainPanel.UpdateBlackBrickCount
// updateBallCount             AddBallCount, RemoveBallCount,                       MainPanel.UpdateBallCount
//                             PrestigeData.LevelUp (MaxNumberOfBalls)
// updateSystemBtnShow         UpdateCurLevel (levels 7, 11, 21, 101, first run)    MainPanel.UpdateSystemBtnShow
// updateShowBall              UpdateShowBallIndex                                  MainPanel.UpdateShowBall
// showGuide                   UpdateCurLevel (levels 7, 11, 21, 101, first run)    GuideManager.ShowGuide
// updateBossCostBar           AddBlackBrick                                        BossPanel.UpdateCostBar (shown)
// updateCanClaimGold          AddGold                                              PrestigePanel.UpdateCanClaimGold
//                                                                                  (shown)
// updateShowLaser             PrestigeData.LevelUp (UnlockVausLaser)               LaserManager.UpdateShowLaser
// achievementReachLevel       AchievementData.UpdateReachLevel                     AchievementPanel.UpdateReachLevel
//                                                                                  (shown)
// achievementBreakBrickCount  AchievementManager.AddBreackBrickCount               AchievementPanel.
//                                                                                  UpdateBreakBrickCount (shown)
// achievementBlackBrickCount  AchievementManager.UpdateBlackBrickCount             AchievementPanel.
//                                                                                  UpdateBlackBreakBrickCount (shown)
// cashedUpAddition            AddMoney(int): the gain's multiplier (2 or 1)        GamePlayManager.CashedUpAddition
// prestigeAdType              ResetMoneyOnClaim, PrestigeClaim                     GameManager.prestigeAdType
// everyBallItemHasTen         AchievementManager.UpdateEachBallCount: true when    the ball items of the MainPanel
//                             every ball item saw at least 10 balls of its kind    (MainPanelBallItem)
// bossIcon                    BossBrickData constructor                            GameManager.GetBossIcon
//
// Texts: GetString / GetFormatString forward to Localization (missing key: empty string; for a format, the key
// itself is the format); without a scene they give what a missing key gives.
#include "game/Core/GameEnums.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

struct DataLinks
{
    static inline std::function<void()> updateMoneyText;
    static inline std::function<void()> updateBlackBrickCount;
    static inline std::function<void()> updateBallCount;
    static inline std::function<void()> updateSystemBtnShow;
    static inline std::function<void()> updateShowBall;
    static inline std::function<void(GuideType)> showGuide;
    static inline std::function<void()> updateBossCostBar;
    static inline std::function<void()> updateCanClaimGold;
    static inline std::function<void()> updateShowLaser;
    static inline std::function<void()> achievementReachLevel;
    static inline std::function<void()> achievementBreakBrickCount;
    static inline std::function<void()> achievementBlackBrickCount;
    static inline std::function<int()> cashedUpAddition; // 2 while Cashed Up runs, else 1
    static inline std::function<PrestigeAdType()> prestigeAdType;
    static inline std::function<bool()> everyBallItemHasTen;
    // The boss's picture, an art handle owned by the scene (nullptr while no art is set).
    static inline std::function<const void*(BossType)> bossIcon;

    // Calls a hook when it is set.
    template <class F, class... Args> static void Call(const F& hook, Args&&... args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
    // The answer of a hook, or fallback while it is empty.
    template <class R, class... Args> static R Ask(const std::function<R(Args...)>& hook, R fallback, Args... args)
    {
        return hook ? hook(args...) : fallback;
    }

    // Empties every hook (tests, and a scene that goes away).
    static void Reset();

    static std::string GetString(std::string_view key);
    // The text of key used as a format whose {0}, {1}, ... take args.
    static std::string GetFormatString(std::string_view key, std::initializer_list<std::string> args);
    // Fills {0}, {1}, ... of an already localized text ("{{" and "}}" are single braces).
    static std::string FormatText(std::string_view format, std::initializer_list<std::string> args);
};
