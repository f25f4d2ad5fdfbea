#pragma once
// The boss of one boss level, built fresh for every fight: kind, hit points, name, picture and abilities.
#include "engine/render/Sprite.h"
#include "game/Core/BigNumber.h"
#include "game/Core/BossSkillData.h"
#include "game/Core/GameEnums.h"

#include <string>
#include <vector>

class BossBrickData
{
public:
    explicit BossBrickData(int level);

    // 100000 x 1.3^bossLevel (the power in single precision) x 5.
    BigNumber GetBossHp() const;
    std::string GetBossName() const; // "{type}_bn"
    // The boss's abilities in table order.
    void InitBossSkill();

    BigNumber hp;
    BossType bossType = BossType::BlockHero; // (bossLevel - 1) mod 16
    std::string name;
    const engine::Sprite* icon = nullptr; // the boss's picture, owned by the scene (nullptr without one)
    std::vector<BossSkillData> bossSkillList;
    int bossLevel = 0;
};
