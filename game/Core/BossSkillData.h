#pragma once
// One ability of a boss, with its timing and its localized name and description.
#include "game/Core/GameEnums.h"

#include <string>

class BossSkillData
{
public:
    BossSkillData(BossSkillType bst, BossSkillTimeType bstt, BallType bt, BallType bt2, float durTime, int sValue,
                  int cd);

    std::string SkillName() const; // "bsn_{type}"
    std::string SkillDesc() const; // "bsd_{type}" filled with the ability's numbers

    BossSkillType bossSkillType = BossSkillType::RestoresHp;
    BossSkillTimeType bossSkillTimeType = BossSkillTimeType::Once;
    BallType ballType1 = BallType::None;
    BallType ballType2 = BallType::None;
    float durationTime = 0.f; // seconds an effect of time type Duration lasts
    int skillValue = 0;       // RestoresHp: percent of the hit points restored each time
    int cdTime = 0;           // seconds between two effects; TimeLimit: seconds before the fight is lost
    std::string bossSkillName;
    std::string bossSkillDesc;
};
