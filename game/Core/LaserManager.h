#pragma once
// The lasers' geometry and their sweeps. Up to four emitters (laserList, one per LaserPos) run along the field's
// edges; a top or bottom emitter's shot hits the column under it, a left or right one's the row beside it. The
// prestige upgrade UnlockVausLaser starts them one by one (DataManager::laserCount of them, in list order).
//
// Every hit is Brick::RecivceDamage(laserDamage, true, none): the shot sums what its bricks gave and pays it as
// money once. On a gold or boss level only that brick can be hit, and only strictly inside its edges.
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "toolkit/Util/Singleton.h"

#include <vector>

namespace engine
{
class JsonWriter;
}

class Laser;

class LaserManager : public Singleton<LaserManager>
{
public:
    // Fields, in the order of the game's data model.
    std::vector<Laser*> laserList; // the four emitters; the first laserCount of them are unlocked
    float laserWidth = 0.f;        // emitter size along its edge, world units
    float laserHeight = 0.f;       // emitter size across its edge, world units
    float cellWidth = 0.f;
    float cellHeight = 0.f;
    engine::Vector3 topLeft;
    engine::Vector3 topRight;
    engine::Vector3 bottomLeft;
    engine::Vector3 bottomRight;
    // Edges of the gold brick, then of the boss brick (world x of left/right, world y of top/bottom).
    float goldL = 0.f;
    float goldR = 0.f;
    float goldT = 0.f;
    float goldB = 0.f;
    float bossL = 0.f;
    float bossR = 0.f;
    float bossT = 0.f;
    float bossB = 0.f;

    void InitGoldBrickInfo(engine::Vector3 pos, float width, float height);
    void InitBossBrickInfo(engine::Vector3 pos, float width, float height);
    // Stores the cell size and the field's corners and places every emitter on its edge; the first laserCount
    // of them start running.
    void InitLaser(float witdh, float heigh, engine::Vector2 tl, engine::Vector2 tr, engine::Vector2 bl,
                   engine::Vector2 br);
    // Starts the unlocked emitters that are not running yet.
    void UpdateShowLaser();
    // A shot down (or up) the column under pos.x.
    void Vertical(engine::Vector3 pos);
    // A shot across the row beside pos.y.
    void Horizontal(engine::Vector3 pos);

    // Writes "lasers": per emitter its edge, position and whether it is shown.
    void DumpLasers(engine::JsonWriter& w) const;

    void Awake() override;

private:
    // Hits the registered bricks of the given cells, stopping when a hit completes the level (the next level's
    // bricks were not in the beam), and pays what they gave once.
    template <class CellOf> void Sweep(int count, CellOf cellOf);

    engine::Connections m_links;
};

// The dump of the lasers for the script driver and the tests; "lasers": null without a LaserManager.
void DumpLaserState(engine::JsonWriter& w);
