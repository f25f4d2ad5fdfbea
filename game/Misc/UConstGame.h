#pragma once
// Named constants, game half: saved keys of the player state, object tags and layers, event names and tuning
// numbers. Including this header gives the whole of UConst (the toolkit half comes with it).
//
// Keys with "{0}" / "{1}" are formatted with decimal integers, usually enumeration values (fmt positional syntax:
// fmt::format(UConst::Key_BallCount, 3) is "ballCount3"). Saved games depend on these texts letter for letter.
#include "toolkit/Util/UConst.h"

namespace UConst
{

// Saved keys of the player state.
inline constexpr char Key_TotalDamage[] = "totalDamage{0}"; // reserved per-kind lifetime damage
inline constexpr char Key_PowerLevel[] = "powerLevel{0}";
inline constexpr char Key_SpeedLevel[] = "speedLevel{0}";
inline constexpr char Key_RangeLevel[] = "rangeLevel{0}";
inline constexpr char Key_ExtraBallLevel[] = "ebLevel{0}";
inline constexpr char Key_BallCount[] = "ballCount{0}";
inline constexpr char Key_GameLevel[] = "gameLevel";
inline constexpr char Key_Money[] = "money";
inline constexpr char Key_Money2[] = "money2";
inline constexpr char Key_ClickDamage[] = "clickDamage";
inline constexpr char Key_LaserLevel[] = "laserLevel";
inline constexpr char Key_LaserCount[] = "laserCount"; // reserved
inline constexpr char Key_PowerUpState[] = "pus{0}";
inline constexpr char Key_PowerUpCount[] = "pusCount";
inline constexpr char Key_AchievementBallDamage[] = "acBallDamage{0}";
inline constexpr char Key_AchievementCurCount[] = "acCount{0}"; // reserved
inline constexpr char Key_ACPowerUpUse[] = "acPUUse{0}";
inline constexpr char Key_PrestigeCount[] = "prestigeC";
inline constexpr char Key_GoldCount[] = "goldCount";
inline constexpr char Key_CanUseGoldCount[] = "cuGoldCount";
inline constexpr char Key_PrestigeLevel[] = "prestigeLevel{0}";
inline constexpr char Key_DoubleGold[] = "doubleGold";
inline constexpr char Key_SkillIsGet[] = "isGetSkill{0}{1}"; // {0} node id, {1} tree id
inline constexpr char Key_BossLevel[] = "bossLevel";
inline constexpr char Key_SkillPointCount[] = "skillPointCount";
inline constexpr char Key_BreakBlackBricksCount[] = "breakBBCount";
inline constexpr char Key_BreakBricksTotalCount[] = "breakBTotalCount";
inline constexpr char Key_AchievementEachBallCount[] = "acEachBallCount";
inline constexpr char Key_PowerUpAddDur[] = "puaddDur";
inline constexpr char Key_PowerUpDemonDamage[] = "puaDEDx2";
inline constexpr char Key_ShowTrail[] = "showTrail";
inline constexpr char Key_ReduceEffects[] = "reduceEffects"; // the field's hit flashes and bursts left out
inline constexpr char Key_ShowBallIndex[] = "showBallIndex";
inline constexpr char Key_OfflineStartTime[] = "offlineStartTime";
inline constexpr char Key_Reach101Level[] = "reach101";
inline constexpr char Key_ShowRateTip[] = "rateTip";

// Object tags, physics layers and pool names.
inline constexpr char BALL_TAG[] = "Ball";   // name of the balls' physics layer
inline constexpr char Brick_TAG[] = "Brick"; // reserved
inline constexpr char Wall_TAG[] = "Wall";
inline constexpr char BALLTAG_BASIC[] = "BASIC";
inline constexpr char BALLTAG_PLASMA[] = "PLASMA";
inline constexpr char BALLTAG_SNIPER[] = "SNIPER";
inline constexpr char BALLTAG_SCATTER[] = "SCATTER";
inline constexpr char BALLTAG_CANNON[] = "CANNON"; // also the name of the cannon balls' physics layer
inline constexpr char BALLTAG_POISON[] = "POISON";
inline constexpr char TAG_FLASMASPLASH[] = "PLASMARANGE";
inline constexpr char BallTAG_SCATTER_EXTRA[] = "SCATTEREXTRA";
inline constexpr char BALLTAG_SNOW[] = "SNOW";
inline constexpr char PoolBallName[] = "BIPOOL"; // object name of a ball returned to its pool

// Event bus names raised by the game.
inline constexpr char Event_MoneyChange[] = "evemtMoneyChange"; // "evemt": the listeners use this spelling
inline constexpr char Event_OnDefeatBrick[] = "eventOnDb";
inline constexpr char Event_OnPowerUpChange[] = "eventOnPUC";

// Tuning numbers.
inline constexpr int Value_BeginOfflineTime = 600;     // seconds away before offline earnings start
inline constexpr int Value_MaxOfflineTime = 18000;     // most seconds paid as offline earnings
inline constexpr int Value_MaxRangeLevel = 8;          // highest plasma splash range level
inline constexpr int Value_MaxExtraBallLevel = 8;      // highest scatter extra-ball level
inline constexpr int Value_SnowBallMaxSpeed = 20;      // speed bound of the snowball
inline constexpr int Value_PrestigeDefaultMoney = 50;  // money after a prestige claim
inline constexpr int Value_DefaultMaxBallCount = 30;   // ball cap before any prestige upgrade
inline constexpr int Value_DefaultLaserDamage = 50;    // laser damage per laser level
inline constexpr int Value_ADRewardBtnShowTime = 30;   // seconds an advertisement offer button stays
inline constexpr float Value_LongPressDamageCd = 0.1f; // seconds between hold-to-damage hits (single precision)
inline constexpr int Value_MaxInt = 999999999;         // cap of the integer currencies and counters

} // namespace UConst
