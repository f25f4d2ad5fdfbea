#pragma once
// Every text key the game asks Localization for, with the number of arguments its caller passes.
//   argCount 0: read with GetString and shown as it stands (no placeholders in the text);
//   argCount n: filled by GetFormatString with n arguments, so the text uses exactly {0} .. {n-1}.
// Keys built from enumeration member names ("BASIC_n", "puN_CashedUp", "BlockHero_bn", "DisShield", ...) are
// spelled out member by member: a renamed member must break the language-file tests, not a screen at run time.
// The language files (assets/lang/*.txt) hold exactly these keys.
//
// Sections: balls, power-ups, prestige upgrades, skill tree, bosses and boss skills, achievements, tutorial hints,
// then the screens in the order the player meets them.
#include <string_view>

struct LocalizationKey
{
    std::string_view key;
    int argCount;
};

namespace LocalizationKeys
{

inline constexpr LocalizationKey kAll[] = {
    // Balls: "{name}_n" and "{name}_d" of the six buyable kinds (the snowball has no catalogue row).
    {"BASIC_n", 0},
    {"BASIC_d", 0},
    {"PLASMA_n", 0},
    {"PLASMA_d", 0},
    {"SNIPER_n", 0},
    {"SNIPER_d", 0},
    {"SCATTER_n", 0},
    {"SCATTER_d", 0},
    {"CANNON_n", 0},
    {"CANNON_d", 0},
    {"POISON_n", 0},
    {"POISON_d", 0},

    // Power-ups: "puN_{name}", "puD_{name}"; the demon core's description receives its damage per pulse
    // (a number, or "{n}x2" while the doubling offer runs).
    {"puN_CashedUp", 0},
    {"puD_CashedUp", 0},
    {"puN_ClickFrenzy", 0},
    {"puD_ClickFrenzy", 0},
    {"puN_DemonCore", 0},
    {"puD_DemonCore", 1},
    {"puN_SnowBall", 0},
    {"puD_SnowBall", 0},
    {"puN_GoldX2", 0},
    {"puD_GoldX2", 0},

    // Prestige upgrades: "pD{name}" with the current and the next value; the laser row shows only the current one.
    {"pDLevelCompleteReward", 2},
    {"pDBallSpeed", 2},
    {"pDBallPower", 2},
    {"pDUnlockVausLaser", 1},
    {"pDMaxNumberOfBalls", 2},

    // Skill tree: "skill{tree}-{node}", trees 1..6 (BASIC, PLASMA, SNIPER, SCATTER, CANNON, POISON), nodes 1..4.
    {"skill1-1", 0},
    {"skill1-2", 0},
    {"skill1-3", 0},
    {"skill1-4", 0},
    {"skill2-1", 0},
    {"skill2-2", 0},
    {"skill2-3", 0},
    {"skill2-4", 0},
    {"skill3-1", 0},
    {"skill3-2", 0},
    {"skill3-3", 0},
    {"skill3-4", 0},
    {"skill4-1", 0},
    {"skill4-2", 0},
    {"skill4-3", 0},
    {"skill4-4", 0},
    {"skill5-1", 0},
    {"skill5-2", 0},
    {"skill5-3", 0},
    {"skill5-4", 0},
    {"skill6-1", 0},
    {"skill6-2", 0},
    {"skill6-3", 0},
    {"skill6-4", 0},

    // Bosses: "{BossType}_bn".
    {"BlockHero_bn", 0},
    {"Octopus_bn", 0},
    {"Dinosaur_bn", 0},
    {"IronBrick_bn", 0},
    {"Cock_bn", 0},
    {"IceBrick_bn", 0},
    {"Tauren_bn", 0},
    {"MissVampire_bn", 0},
    {"Nurse_bn", 0},
    {"Pirate_bn", 0},
    {"LBlock_bn", 0},
    {"MrVampire_bn", 0},
    {"TBlock_bn", 0},
    {"Robot_bn", 0},
    {"Cowboy_bn", 0},
    {"MasterMind_bn", 0},

    // Boss skills: "bsn_{BossSkillType}" names; "bsd_..." descriptions with
    // RestoresHp (cooldown s, percent), Half/DoubleDamage (ball names joined by ","), TimeLimit (seconds),
    // FreezesSniperBall (cooldown s, ball name, duration s), FreezesBallsInTarget and Shield (cooldown s, duration s).
    {"bsn_RestoresHp", 0},
    {"bsn_HalfDamage", 0},
    {"bsn_DoubleDamage", 0},
    {"bsn_TimeLimit", 0},
    {"bsn_FreezesSniperBall", 0},
    {"bsn_FreezesBallsInTarget", 0},
    {"bsn_Shield", 0},
    {"bsd_RestoresHp", 2},
    {"bsd_HalfDamage", 1},
    {"bsd_DoubleDamage", 1},
    {"bsd_TimeLimit", 1},
    {"bsd_FreezesSniperBall", 3},
    {"bsd_FreezesBallsInTarget", 2},
    {"bsd_Shield", 2},

    // Boss skill switch-off buttons: "Dis" + BossSkillType. The fight never offers one for DoubleDamage, but the
    // lookup accepts every member, so it has a text too.
    {"DisRestoresHp", 0},
    {"DisHalfDamage", 0},
    {"DisDoubleDamage", 0},
    {"DisTimeLimit", 0},
    {"DisFreezesSniperBall", 0},
    {"DisFreezesBallsInTarget", 0},
    {"DisShield", 0},

    // Achievements: "acD{AchievementType}"; all but the first two receive the target count.
    {"acDBallDamage", 0},
    {"acDPowerUps", 0},
    {"acDPrestigeTimes", 1},
    {"acDEachBallHaveCount", 1},
    {"acDBreakBlackBricksCount", 1},
    {"acDBreakBricksCount", 1},
    {"acDReachLevel", 1},
    {"acDUnlockLasersCount", 1},

    // Tutorial hints: "guide_{GuideType}".
    {"guide_ClickBrick", 0},
    {"guide_PowerUp", 0},
    {"guide_Achievement", 0},
    {"guide_Prestige", 0},
    {"guide_Boss", 0},

    // Main panel: level-complete banner (level cleared, bonus per level, reward), buy refusals, ball details.
    {"levelCompleteReward", 3},
    {"maxBallCountTip", 0},
    {"noMoneyTip", 0},
    {"speed", 0},
    {"power", 0},
    {"range", 0},
    {"extraBallCount", 0},

    // Upgrades panel.
    {"title_Upgrade", 0},
    {"btn_delete", 0},
    {"btn_deletecon", 0},
    {"clickX", 0},
    {"lasers", 0},
    {"maxLevelTip", 0},

    // Prestige panel and its claim dialog; "adClaimTip{n}" is the bonus tip of PrestigeAdType n (1..3).
    {"title_prestige", 0},
    {"prestigeTip", 0},
    {"nextGoldLevel", 1},
    {"claimGetGold", 1},
    {"canUseGold", 1},
    {"claimBtn", 0},
    {"claimIntroBtn", 0},
    {"claimIntroContent", 0},
    {"btnOK", 0},
    {"btnCancel", 0},
    {"btnAdClaim", 0},
    {"prestigeTip2", 0},
    {"prestigeTip3", 1},
    {"adClaimTip1", 0},
    {"adClaimTip2", 0},
    {"adClaimTip3", 0},
    {"noGoldTip", 0},

    // Power-up panel; "puDuration" receives "30", "30X2", "30+60" or "30X2+60".
    {"title_PowerUp", 0},
    {"powerUsBricksCount", 1},
    {"powerUpTip", 0},
    {"nextPowerUp", 1},
    {"powerUpCount", 1},
    {"addDur60s", 0},
    {"addDurTip", 0},
    {"demonCoreDX2", 0},
    {"puDuration", 1},
    {"puGoldX2", 0},

    // Advertisement reward dialog and the tips after a reward.
    {"adOk", 0},
    {"adCancel", 0},
    {"adRewardSkillPoint", 1},
    {"adRewardGold", 1},
    {"adRewardMoney", 1},
    {"adGetSkillPoint", 1},
    {"adGetGold", 1},
    {"adGetMoney", 1},
    // The simulated video service's screen.
    {"adVideoTitle", 0},
    {"adVideoInterTitle", 0},
    {"adVideoCountdown", 1},
    {"adVideoInterCountdown", 1},
    {"adVideoClose", 0},

    // Skills and boss panel.
    {"title_boss", 0},
    {"skillPoint", 1},
    {"skillPointCost", 1},
    {"buyBtn", 0},
    {"skillTip1", 0},
    {"skillTip2", 0},
    {"FIGHTBossTip", 0},
    {"fightBossBrick", 0},
    {"noBBTip", 0},

    // Achievement panel.
    {"title_Ach", 0},

    // Offline earnings: the tip receives (hours, minutes, reward, ball power, total minutes, multiplier).
    {"offlineTitle", 0},
    {"offlineTime", 0},
    {"offlineTip", 6},
    {"btnGet", 0},
    {"btnGet10x", 1},

    // Settings panel.
    {"title_setting", 0},
    {"music_on", 0},
    {"music_off", 0},
    {"sound_on", 0},
    {"sound_off", 0},
    {"trail_on", 0},
    {"trail_off", 0},
    {"reduceEffects_on", 0},
    {"reduceEffects_off", 0},
    {"privacy", 0},
    {"userAgreement", 0},
    {"btn_qun", 0},
    {"btn_wipeall", 0},
    {"btn_support", 0},

    // Start-up: the logo, the intro, the privacy consent (its text holds the word GameName, replaced by the
    // game's name; the two link phrases occur in it), the loading panel and the toasts.
    {"logo_tagline", 0},
    {"splash_skip", 0},
    {"privacy_title", 0},
    {"privacy_text", 0},
    {"privacy_link_policy", 0},
    {"privacy_link_agreement", 0},
    {"privacy_agree", 0},
    {"privacy_disagree", 0},
    {"privacy_need_agree", 0},
    {"loading_tip", 0},
};

} // namespace LocalizationKeys
