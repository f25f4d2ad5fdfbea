#pragma once
// One timed ability of the boss in the fight overlay: its icon with a cooldown bar, and the timer that runs the
// ability. Cooldowns and effects count down in steps of cdUpdateTime (0.05 s) on delayed calls of the item, each
// step taking exactly 0.05 s off whatever time really passed, so a cooldown of N s always takes N / 0.05 steps.
// A Duration ability cycles cooldown -> effect -> cooldown, a Once ability fires each time its cooldown runs out;
// Hide (the fight's end) and DisableSkill (switched off) stop the timer and end a running effect.
#include "engine/core/Component.h"
#include "game/Core/BossSkillData.h"

#include <optional>
#include <string>

namespace engine
{
class GameObject;
class Image;
class Text;
} // namespace engine

class ButtonPress;

class BossSkillItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(BossSkillItem)

    engine::Image* icon = nullptr;
    engine::Image* bar = nullptr; // the cooldown left, a filled image over the icon
    engine::GameObject* disableMask = nullptr;
    std::optional<BossSkillData> bossSkillData; // empty while the slot is unused
    float curCdTime = -1.f;                     // cooldown seconds left
    float cdUpdateTime = 0.05f;                 // the timer step
    float curDurationTime = 0.f;                // effect seconds left
    engine::Text* durTime = nullptr;            // the effect's whole seconds left, empty outside an effect
    ButtonPress* buttonPress = nullptr;         // held: the ability's tooltip

    // Hooks the tooltip to the icon.
    void Start() override;

    void Init(const BossSkillData& bsd);
    void StartCd();
    void UpdateDurationTime();
    void SkillEffect();
    void UpdateMask();
    void Hide();
    void DisableSkill();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetDurTime(const std::string& s);
    // Switches the ability's effect on the field on or off (freeze, shield).
    void SetEffect(bool on);

    bool m_wired = false;
};
