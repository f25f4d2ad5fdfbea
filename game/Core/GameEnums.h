#pragma once
// The game's enumerations with their member names (see toolkit/Util/UConstEnums.h for ToString / TryParse /
// AllValues). Names and values are part of saved keys and localization keys: never rename or renumber a member.
#include "toolkit/Util/UConstEnums.h"

#include <array>
#include <cstdint>
#include <string_view>

// Kinds of ball; 1 to 6 are the buyable kinds with catalogue rows, SnowBall is the snowball power-up's ball.
enum class BallType : std::int32_t
{
    None = 0,
    BASIC = 1,
    PLASMA = 2,
    SNIPER = 3,
    SCATTER = 4,
    CANNON = 5,
    POISON = 6,
    SnowBall = 7,
};

template <> struct EnumNames<BallType>
{
    static constexpr std::array<std::string_view, 8> names{
        "None", "BASIC", "PLASMA", "SNIPER", "SCATTER", "CANNON", "POISON", "SnowBall",
    };
};

// What a brick cell holds.
enum class BrickType : std::int32_t
{
    None = 0,
    Normal = 1,
    Black = 2,
    Gold = 3,
    Boss = 4,
};

template <> struct EnumNames<BrickType>
{
    static constexpr std::array<std::string_view, 5> names{"None", "Normal", "Black", "Gold", "Boss"};
};

enum class PowerUpType : std::int32_t
{
    CashedUp = 0,
    ClickFrenzy = 1,
    DemonCore = 2,
    SnowBall = 3,
    GoldX2 = 4,
};

template <> struct EnumNames<PowerUpType>
{
    static constexpr std::array<std::string_view, 5> names{"CashedUp", "ClickFrenzy", "DemonCore", "SnowBall",
                                                           "GoldX2"};
};

// Which attribute an upgrade button raises.
enum class UpgradeBtnType : std::int32_t
{
    None = 0,
    PowerUp = 1,
    SpeedUp = 2,
    RangeUp = 3,
    ExtraBallUp = 4,
    ClickX = 5,
    LASERS = 6,
};

template <> struct EnumNames<UpgradeBtnType>
{
    static constexpr std::array<std::string_view, 7> names{"None",        "PowerUp", "SpeedUp", "RangeUp",
                                                           "ExtraBallUp", "ClickX",  "LASERS"};
};

enum class AchievementType : std::int32_t
{
    BallDamage = 0,
    PowerUps = 1,
    PrestigeTimes = 2,
    EachBallHaveCount = 3,
    BreakBlackBricksCount = 4,
    BreakBricksCount = 5,
    ReachLevel = 6,
    UnlockLasersCount = 7,
};

template <> struct EnumNames<AchievementType>
{
    static constexpr std::array<std::string_view, 8> names{
        "BallDamage",       "PowerUps",   "PrestigeTimes",     "EachBallHaveCount", "BreakBlackBricksCount",
        "BreakBricksCount", "ReachLevel", "UnlockLasersCount",
    };
};

// Permanent prestige upgrades bought with usable gold.
enum class PrestigeType : std::int32_t
{
    LevelCompleteReward = 0,
    BallSpeed = 1,
    BallPower = 2,
    UnlockVausLaser = 3,
    MaxNumberOfBalls = 4,
};

template <> struct EnumNames<PrestigeType>
{
    static constexpr std::array<std::string_view, 5> names{"LevelCompleteReward", "BallSpeed", "BallPower",
                                                           "UnlockVausLaser", "MaxNumberOfBalls"};
};

// Bonus chosen with a prestige claim.
enum class PrestigeAdType : std::int32_t
{
    None = 0,
    Money10X = 1,  // starting money 500 instead of 50
    MoreGold = 2,  // claimed gold raised by a fifth, rounded up
    KeepABall = 3, // one ball of a kind drawn from the field is given back
};

template <> struct EnumNames<PrestigeAdType>
{
    static constexpr std::array<std::string_view, 4> names{"None", "Money10X", "MoreGold", "KeepABall"};
};

// Effects of skill-tree nodes; None comes after every real kind.
enum class SkillType : std::int32_t
{
    AlwaysDamageBlackBricks = 0,
    RetainBlackBricksAfterPrestige = 1,
    Retain2BallAfterClaim = 2,
    BasicBallsPowerMultiplies = 3,
    SplashDamage4x = 4,
    BossBricksLoseLaserProtection = 5,
    OfflineCash10x = 6,
    SpeedLimit = 7,
    ExtraBallDamage2x = 8,
    PowerUpsTime2x = 9,
    LasersAlwaysDamageBlackBrick = 10,
    HoldClickDamage = 11,
    PoisonedBricksTakeDamageOverTime = 12,
    PoisonedBricksInfectNearbyBricks = 13,
    None = 14,
};

template <> struct EnumNames<SkillType>
{
    static constexpr std::array<std::string_view, 15> names{
        "AlwaysDamageBlackBricks",
        "RetainBlackBricksAfterPrestige",
        "Retain2BallAfterClaim",
        "BasicBallsPowerMultiplies",
        "SplashDamage4x",
        "BossBricksLoseLaserProtection",
        "OfflineCash10x",
        "SpeedLimit",
        "ExtraBallDamage2x",
        "PowerUpsTime2x",
        "LasersAlwaysDamageBlackBrick",
        "HoldClickDamage",
        "PoisonedBricksTakeDamageOverTime",
        "PoisonedBricksInfectNearbyBricks",
        "None",
    };
};

// Boss abilities.
enum class BossSkillType : std::int32_t
{
    RestoresHp = 0,
    HalfDamage = 1,
    DoubleDamage = 2,
    TimeLimit = 3,
    FreezesSniperBall = 4,
    FreezesBallsInTarget = 5,
    Shield = 6,
};

template <> struct EnumNames<BossSkillType>
{
    static constexpr std::array<std::string_view, 7> names{
        "RestoresHp", "HalfDamage", "DoubleDamage", "TimeLimit", "FreezesSniperBall", "FreezesBallsInTarget", "Shield",
    };
};

// How a boss ability is timed.
enum class BossSkillTimeType : std::int32_t
{
    Once = 0,     // a single count-down
    Duration = 1, // acts for a while, then waits out a cooldown, repeatedly
    AllTime = 2,  // acts for the whole fight
};

template <> struct EnumNames<BossSkillTimeType>
{
    static constexpr std::array<std::string_view, 3> names{"Once", "Duration", "AllTime"};
};

enum class BossRewardType : std::int32_t
{
    Gold = 0,
    SkillPoint = 1,
};

template <> struct EnumNames<BossRewardType>
{
    static constexpr std::array<std::string_view, 2> names{"Gold", "SkillPoint"};
};

// The sixteen bosses; boss level n fights type (n - 1) mod 16.
enum class BossType : std::int32_t
{
    BlockHero = 0,
    Octopus = 1,
    Dinosaur = 2,
    IronBrick = 3,
    Cock = 4,
    IceBrick = 5,
    Tauren = 6,
    MissVampire = 7,
    Nurse = 8,
    Pirate = 9,
    LBlock = 10,
    MrVampire = 11,
    TBlock = 12,
    Robot = 13,
    Cowboy = 14,
    MasterMind = 15,
};

template <> struct EnumNames<BossType>
{
    static constexpr std::array<std::string_view, 16> names{
        "BlockHero", "Octopus", "Dinosaur", "IronBrick", "Cock",   "IceBrick", "Tauren", "MissVampire",
        "Nurse",     "Pirate",  "LBlock",   "MrVampire", "TBlock", "Robot",    "Cowboy", "MasterMind",
    };
};

// Currency that switches a boss ability off before a fight.
enum class BossSkillDisableCostType : std::int32_t
{
    Money = 0,
    Gold = 1,
    BB = 2, // black bricks
};

template <> struct EnumNames<BossSkillDisableCostType>
{
    static constexpr std::array<std::string_view, 3> names{"Money", "Gold", "BB"};
};

// What a rewarded advertisement pays.
enum class AdRewardType : std::int32_t
{
    None = 0,
    SkillPoint = 1,
    Gold = 2,
    Money = 3,
};

template <> struct EnumNames<AdRewardType>
{
    static constexpr std::array<std::string_view, 4> names{"None", "SkillPoint", "Gold", "Money"};
};

// Tutorial hints.
enum class GuideType : std::int32_t
{
    None = 0,
    ClickBrick = 1,
    PowerUp = 2,
    Achievement = 3,
    Prestige = 4,
    Boss = 5,
};

template <> struct EnumNames<GuideType>
{
    static constexpr std::array<std::string_view, 6> names{"None",        "ClickBrick", "PowerUp",
                                                           "Achievement", "Prestige",   "Boss"};
};

// The four laser emitters.
enum class LaserPos : std::int32_t
{
    Top = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};

template <> struct EnumNames<LaserPos>
{
    static constexpr std::array<std::string_view, 4> names{"Top", "Down", "Left", "Right"};
};
