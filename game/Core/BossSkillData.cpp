/*
 * Holds one boss ability and turns its numbers into localized texts. The constructor stores the
 * fields first, since the name and description made in its body read them; which numbers reach the
 * description depends on the ability kind.
 */
#include "game/Core/BossSkillData.h"

#include "game/Core/GameText.h"

#include <fmt/format.h>

namespace
{

// Uses the same "_n" key as the ball catalogue, so both show the same ball name.
std::string BallName(BallType bt)
{
    return GameText::GetString(fmt::format("{}_n", ToString(bt)));
}

// Written as the player reads seconds: 5 as "5", 2.5 as "2.5".
std::string Seconds(float s)
{
    return fmt::format("{}", s);
}

} // namespace

BossSkillData::BossSkillData(BossSkillType bst, BossSkillTimeType bstt, BallType bt, BallType bt2, float durTime,
                             int sValue, int cd)
    : bossSkillType(bst), bossSkillTimeType(bstt), ballType1(bt), ballType2(bt2), durationTime(durTime),
      skillValue(sValue), cdTime(cd)
{
    bossSkillName = SkillName();
    bossSkillDesc = SkillDesc();
}

std::string BossSkillData::SkillName() const
{
    return GameText::GetString(fmt::format("bsn_{}", ToString(bossSkillType)));
}

std::string BossSkillData::SkillDesc() const
{
    // Made once up front because five of the seven kinds put it first among their arguments.
    const std::string cd = std::to_string(cdTime);
    switch (bossSkillType)
    {
    case BossSkillType::RestoresHp:
        return GameText::GetFormatString("bsd_RestoresHp", {cd, std::to_string(skillValue)});
    case BossSkillType::HalfDamage:
    case BossSkillType::DoubleDamage: {
        // The kinds' names joined by "," (no space); a None kind is left out.
        std::string names;
        // Tracks whether a name has been written, not the loop position, so a None in the first
        // place leaves no leading comma.
        bool first = true;
        for (BallType bt : {ballType1, ballType2})
        {
            if (bt == BallType::None)
                continue;
            if (!first)
                names += ',';
            names += BallName(bt);
            first = false;
        }
        return GameText::GetFormatString(
            bossSkillType == BossSkillType::HalfDamage ? "bsd_HalfDamage" : "bsd_DoubleDamage", {names});
    }
    case BossSkillType::TimeLimit:
        return GameText::GetFormatString("bsd_TimeLimit", {cd});
    case BossSkillType::FreezesSniperBall:
        // The arguments are passed by position, so their order must match what the localized text
        // expects.
        return GameText::GetFormatString("bsd_FreezesSniperBall", {cd, BallName(ballType1), Seconds(durationTime)});
    case BossSkillType::FreezesBallsInTarget:
        return GameText::GetFormatString("bsd_FreezesBallsInTarget", {cd, Seconds(durationTime)});
    case BossSkillType::Shield:
        return GameText::GetFormatString("bsd_Shield", {cd, Seconds(durationTime)});
    }
    // Reached only by a kind without a case, which gets an empty description.
    return {};
}
