/*
 * Builds a boss from its level alone: the level picks one of sixteen kinds in a repeating cycle,
 * and hit points grow by a factor of about 1.3 per level. The kind has to be set first, because
 * the name, the icon and the ability list are all looked up from it, while the hit points need
 * only bossLevel. Ability rows go through a small helper and become BossSkillData objects that
 * make their own texts.
 */
#include "game/Core/BossBrickData.h"

#include "game/Core/GameManager.h"
#include "game/Core/GameText.h"

#include <cmath> // pow: the growth factor is evaluated in single precision
#include <cstdint>
#include <fmt/format.h>

namespace
{

constexpr float kHpGrowth = 1.3f; // 1.2999999523162842 as a double
// Level 1 works out as 100000 x 1.29999995 x 5 = 649999.976, which shows as "649.99K" because the
// display text cuts digits.
constexpr double kBaseHp = 100000.0;
constexpr double kHpScale = 5.0;

// The defaults let an AllTime row stop after its ball kinds. cd comes last, so a row that needs it
// must write out the ball kinds, duration and value before it, with None or 0 for those that do
// not apply.
BossSkillData Skill(BossSkillType t, BossSkillTimeType tt, BallType b1 = BallType::None, BallType b2 = BallType::None,
                    float dur = 0.f, int value = 0, int cd = 0)
{
    return BossSkillData(t, tt, b1, b2, dur, value, cd);
}

} // namespace

// Level 1 gives kind 0, level 16 kind 15 and level 17 kind 0 again; level 0 gives (-1 + 16) % 16 =
// 15. The 64-bit step keeps level - 1 from overflowing at the lowest int.
BossBrickData::BossBrickData(int level) : bossLevel(level)
{
    // Kept in range for a level below 1 as well (the remainder of a negative number is negative).
    bossType = static_cast<BossType>(((static_cast<std::int64_t>(level) - 1) % 16 + 16) % 16);
    hp = GetBossHp();
    name = GetBossName();
    // With no GameManager to ask, icon keeps its nullptr default, so code that draws the boss must
    // allow for that.
    if (const GameManager* gm = Find<GameManager>())
        icon = gm->GetBossIcon(bossType);
    InitBossSkill();
}

// Takes the power in single precision up to level 338, lets GrownBy add the levels beyond it, and
// applies kHpScale last. Level 340, for example, is the power for 338 times two more factors of
// 1.3f. An infinite power would be turned into zero by BigNumber's normalising.
BigNumber BossBrickData::GetBossHp() const
{
    // 1.3f^level leaves single precision above level 338. From there on the growth goes on from the last
    // finite power, one factor per level, instead of collapsing to 0 hit points.
    constexpr int kLastFiniteLevel = 338;
    const int finiteLevel = bossLevel < kLastFiniteLevel ? bossLevel : kLastFiniteLevel;
    // pow works in double and the cast then rounds to float. That rounding is part of the hit
    // points, so keeping the double would shift them slightly.
    const float power = static_cast<float>(std::pow(static_cast<double>(kHpGrowth), finiteLevel));
    const BigNumber result = BigNumber(kBaseHp) * static_cast<double>(power);
    // Up to level 338 the step count is 0 and GrownBy returns the amount unchanged. Past 1000
    // extra steps, from level 1339 on, it switches to squaring.
    return result.GrownBy(static_cast<double>(kHpGrowth), static_cast<std::int64_t>(bossLevel) - finiteLevel) *
           kHpScale;
}

std::string BossBrickData::GetBossName() const
{
    return GameText::GetString(fmt::format("{}_bn", ToString(bossType)));
}

// Arguments after the two ball kinds are duration, value and cd, in that order. Two patterns hold
// through the table: a Duration row lasts less than its cd, and no ball kind is both halved and
// doubled for the same boss.
void BossBrickData::InitBossSkill()
{
    using S = BossSkillType;
    using T = BossSkillTimeType;
    using B = BallType;
    // Makes a repeated call start afresh, and leaves the list empty for a kind that matches no
    // case.
    bossSkillList.clear();
    switch (bossType)
    {
    case BossType::BlockHero:
        bossSkillList = {Skill(S::HalfDamage, T::AllTime, B::BASIC, B::PLASMA),
                         Skill(S::DoubleDamage, T::AllTime, B::SNIPER, B::POISON),
                         Skill(S::FreezesBallsInTarget, T::Duration, B::None, B::None, 5, 0, 10),
                         Skill(S::RestoresHp, T::Once, B::None, B::None, 0, 2, 5),
                         Skill(S::TimeLimit, T::Once, B::None, B::None, 0, 0, 360)};
        break;
    case BossType::Octopus:
        // The ball that FreezesSniperBall names is the row's first ball kind, here SCATTER,
        // whatever the ability is called.
        bossSkillList = {Skill(S::HalfDamage, T::AllTime, B::CANNON, B::SNIPER),
                         Skill(S::DoubleDamage, T::AllTime, B::PLASMA, B::BASIC),
                         Skill(S::Shield, T::Duration, B::None, B::None, 3, 0, 10),
                         Skill(S::FreezesSniperBall, T::Duration, B::SCATTER, B::None, 5, 0, 10)};
        break;
    case BossType::Dinosaur:
        bossSkillList = {Skill(S::Shield, T::Duration, B::None, B::None, 3, 0, 10),
                         Skill(S::TimeLimit, T::Once, B::None, B::None, 0, 0, 300),
                         Skill(S::HalfDamage, T::AllTime, B::SCATTER, B::SNIPER),
                         Skill(S::DoubleDamage, T::AllTime, B::POISON, B::PLASMA)};
        break;
    case BossType::IronBrick:
        bossSkillList = {Skill(S::Shield, T::Duration, B::None, B::None, 5, 0, 10),
                         Skill(S::TimeLimit, T::Once, B::None, B::None, 0, 0, 600),
                         Skill(S::HalfDamage, T::AllTime, B::CANNON, B::BASIC),
                         Skill(S::FreezesBallsInTarget, T::Duration, B::None, B::None, 5, 0, 8)};
        break;
    case BossType::Cock:
        bossSkillList = {Skill(S::HalfDamage, T::AllTime, B::SCATTER, B::CANNON),
                         Skill(S::DoubleDamage, T::AllTime, B::POISON, B::PLASMA),
                         Skill(S::TimeLimit, T::Once, B::None, B::None, 0, 0, 300)};
        break;
    case BossType::IceBrick:
        bossSkillList = {Skill(S::FreezesSniperBall, T::Duration, B::BASIC, B::None, 5, 5, 10),
                         Skill(S::FreezesBallsInTarget, T::Duration, B::None, B::None, 5, 0, 8),
                         Skill(S::HalfDamage, T::AllTime, B::POISON, B::PLASMA)};
        break;
    case BossType::Tauren:
        bossSkillList = {Skill(S::Shield, T::Duration, B::None, B::None, 5, 0, 15),
                         Skill(S::HalfDamage, T::AllTime, B::CANNON, B::BASIC),
                         Skill(S::DoubleDamage, T::AllTime, B::POISON, B::PLASMA)};
        break;
    case BossType::MissVampire:
        bossSkillList = {Skill(S::RestoresHp, T::Once, B::None, B::None, 0, 5, 5),
                         Skill(S::HalfDamage, T::AllTime, B::POISON, B::PLASMA),
                         Skill(S::FreezesSniperBall, T::Duration, B::SNIPER, B::None, 5, 5, 10)};
        break;
    case BossType::Nurse:
        bossSkillList = {Skill(S::RestoresHp, T::Once, B::None, B::None, 0, 3, 5),
                         Skill(S::HalfDamage, T::AllTime, B::POISON, B::PLASMA)};
        break;
    case BossType::Pirate:
        bossSkillList = {Skill(S::TimeLimit, T::Once, B::None, B::None, 0, 0, 480),
                         Skill(S::HalfDamage, T::AllTime, B::CANNON, B::BASIC),
                         Skill(S::Shield, T::Duration, B::None, B::None, 3, 0, 15)};
        break;
    case BossType::LBlock:
        bossSkillList = {Skill(S::TimeLimit, T::Once, B::None, B::None, 0, 0, 600),
                         Skill(S::HalfDamage, T::AllTime, B::CANNON, B::BASIC),
                         Skill(S::Shield, T::Duration, B::None, B::None, 3, 0, 15),
                         Skill(S::FreezesBallsInTarget, T::Duration, B::None, B::None, 5, 0, 10)};
        break;
    case BossType::MrVampire:
        bossSkillList = {Skill(S::RestoresHp, T::Once, B::None, B::None, 0, 3, 5),
                         Skill(S::Shield, T::Duration, B::None, B::None, 2, 0, 10),
                         Skill(S::HalfDamage, T::AllTime, B::CANNON, B::SCATTER)};
        break;
    case BossType::TBlock:
        bossSkillList = {Skill(S::RestoresHp, T::Once, B::None, B::None, 0, 1, 10),
                         Skill(S::TimeLimit, T::Once, B::None, B::None, 0, 0, 600),
                         Skill(S::HalfDamage, T::AllTime, B::POISON, B::SNIPER),
                         Skill(S::Shield, T::Duration, B::None, B::None, 2, 0, 10)};
        break;
    case BossType::Robot:
        bossSkillList = {Skill(S::RestoresHp, T::Once, B::None, B::None, 0, 1, 6),
                         Skill(S::Shield, T::Duration, B::None, B::None, 3, 0, 10)};
        break;
    case BossType::Cowboy:
        bossSkillList = {Skill(S::FreezesBallsInTarget, T::Duration, B::None, B::None, 5, 0, 10),
                         Skill(S::HalfDamage, T::AllTime, B::BASIC, B::SNIPER),
                         Skill(S::Shield, T::Duration, B::None, B::None, 2, 0, 10)};
        break;
    case BossType::MasterMind:
        // This TimeLimit row carries 360 in duration and value as well, but the description takes
        // its number from cd, as for the other time limits.
        bossSkillList = {Skill(S::TimeLimit, T::Once, B::None, B::None, 360, 360, 360),
                         Skill(S::HalfDamage, T::AllTime, B::BASIC, B::SCATTER),
                         Skill(S::FreezesBallsInTarget, T::Duration, B::None, B::None, 5, 0, 10),
                         Skill(S::FreezesSniperBall, T::Duration, B::SNIPER, B::None, 5, 5, 10)};
        break;
    }
}
