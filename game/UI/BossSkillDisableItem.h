#pragma once
// A switch-off button of the fight overlay: buys, once per fight, the end of one boss ability. Restoring hit
// points, the time limit and the shield cost usable gold (L, 3L and 2L at boss level L); the half damage and the
// two freezes cost 1000 x L black bricks. A refused payment changes nothing.
#include "engine/core/Component.h"
#include "game/Core/BigNumber.h"
#include "game/Core/BossBrickData.h"
#include "game/Core/GameEnums.h"

#include <optional>

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

class BossSkillDisableItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(BossSkillDisableItem)

    engine::Button* btn = nullptr;
    engine::Text* descText = nullptr;
    engine::Text* costText = nullptr;
    std::optional<BossBrickData> bbd;
    BossSkillType bst = BossSkillType::RestoresHp;
    BossSkillDisableCostType costType = BossSkillDisableCostType::Gold;
    engine::Image* costBg = nullptr;
    int cost1 = 0;   // usable gold
    BigNumber cost2; // black bricks

    void Init(const BossBrickData& bossData, BossSkillType type);
    void InitCost();
    // The tap: pays, then switches the ability off and hides the button.
    void OnTap();

    void RemapReferences(const engine::CloneMap& map) override;
};
