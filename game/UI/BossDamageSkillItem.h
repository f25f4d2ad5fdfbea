#pragma once
// The half- or double-damage marker of the fight overlay: "1/2" or "x2" beside the pictures of the ball kinds the
// boss halves or doubles. Switching off the half damage empties the playfield's half-damage list and crosses the
// marker out; the double damage cannot be switched off.
#include "engine/core/Component.h"
#include "game/Core/BossSkillData.h"

#include <optional>

namespace engine
{
class Image;
class Text;
} // namespace engine

class ButtonPress;

class BossDamageSkillItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(BossDamageSkillItem)

    engine::Text* damageText = nullptr;
    engine::Image* icon1 = nullptr;
    engine::Image* icon2 = nullptr;
    engine::Image* disableImage = nullptr; // the cross over a switched-off marker
    ButtonPress* btnPress = nullptr;       // held: the ability's tooltip
    std::optional<BossSkillData> bossSkillData;

    // Hooks the tooltip to the marker.
    void Start() override;

    void Init(const BossSkillData& bsd);
    void Hide();
    void DisableSkill();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool m_wired = false;
};
