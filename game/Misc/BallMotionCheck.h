#pragma once
// What the two ball motions (Physics2D's swept integrator and Box2D's own step) are compared by, in
// `tessar bench motion` and its test: a late save, and the ball contacts and area entries (splashes, cannon
// areas) its bricks receive, by the brick's kind at the time.
#include "engine/core/Component.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlayManager.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Every kind bought 26 times at its last speed and power levels, with the ball-speed and ball-count prestige
// bonuses, on a level of normal and black bricks whose hit points outlast a minute (so every hit pays the same):
// saved values to start a game from (the levels beyond a kind's last are clamped to it).
inline std::vector<std::pair<std::string, int>> LateMotionSave()
{
    std::vector<std::pair<std::string, int>> saved{{"gameLevel", 5051}};
    for (int kind = 1; kind <= 6; ++kind)
    {
        saved.emplace_back("ballCount" + std::to_string(kind), 26);
        saved.emplace_back("speedLevel" + std::to_string(kind), 99);
        saved.emplace_back("powerLevel" + std::to_string(kind), 99);
    }
    saved.emplace_back("ebLevel4", 99);
    saved.emplace_back("prestigeLevel1", 3);  // ball speed x4
    saved.emplace_back("prestigeLevel4", 26); // room for the balls
    return saved;
}

struct BrickHits
{
    std::array<long, 5> hits{};  // ball contacts, by BrickType
    std::array<long, 5> areas{}; // splash and cannon-area entries, by BrickType

    long Hits(BrickType t) const { return hits[static_cast<size_t>(t)]; }
    long Areas(BrickType t) const { return areas[static_cast<size_t>(t)]; }
};

class BrickHitTally : public engine::Component
{
public:
    TESSAR_CLONEABLE(BrickHitTally)
    BrickHitTally(Brick* brick, BrickHits* tally) : m_brick(brick), m_tally(tally) {}

    void OnCollisionEnter2D(const engine::Collision2D&) override { ++m_tally->hits[Kind()]; }
    void OnTriggerEnter2D(engine::Collider2D*) override { ++m_tally->areas[Kind()]; }

    // One on every brick of the field (the gold and boss bricks included).
    static void AttachToBricks(GamePlayManager& gpm, BrickHits* tally)
    {
        for (Brick* b : gpm.bricksList)
            b->gameObject()->AddComponent<BrickHitTally>(b, tally);
        for (Brick* b : {gpm.goldBrick, gpm.bossBrick})
            if (b != nullptr)
                b->gameObject()->AddComponent<BrickHitTally>(b, tally);
    }

private:
    size_t Kind() const
    {
        auto k = static_cast<size_t>(m_brick->brickType);
        return k < 5 ? k : 0;
    }
    Brick* m_brick;
    BrickHits* m_tally;
};
