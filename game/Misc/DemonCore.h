#pragma once
// The Demon Core's shock ring at the field's centre. While it shows, a pulse every 1.1 s grows the ring from
// nothing to scale 50 in 1 s while it fades out in 0.8 s, and 0.3 s into each pulse the wave lands: the gold brick
// on a gold level, the boss brick on a boss level (no money), else every pooled brick still standing, black ones
// included; the money of a wave is paid once. The damage is GamePlayManager::demonCoreDamage.
//
// The pulse and wave calls are delayed calls on this object: hiding it drops the ones still pending.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine
{
class SpriteRenderer;
} // namespace engine

class Brick;

class DemonCore : public engine::Component
{
public:
    TESSAR_CLONEABLE(DemonCore)
    DemonCore() = default;
    // Copies the scene references; the wave's scratch list is the original's own.
    DemonCore(const DemonCore& o);

    engine::SpriteRenderer* circleObj = nullptr; // the ring, a child of this object
    engine::Color defaultColor{1.f, 0.35f, 0.25f, 0.9f};
    bool isShowIng = false;

    static constexpr float kPulseSeconds = 1.1f;
    static constexpr float kDamageDelay = 0.3f;
    static constexpr float kGrowSeconds = 1.f;
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr float kRingScale = 50.f;

    void ShowDemonCore();
    // One pulse; the next one follows while the core shows.
    void ExecuteDemonCore();
    // The wave of the pulse; returns the damage it dealt (0 while the Demon Core does not run).
    long long ExecuteDamage();
    void HideDemonCore();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<Brick*> m_struck; // bricks standing when the wave lands
};
