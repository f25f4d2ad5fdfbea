/*
 * Places the laser emitters along the field's edges and turns each shot into hits on a line of
 * bricks. InitLaser stores the cell size and corners from which Vertical and Horizontal work out a
 * column or row, so it has to run before a shot on a normal level can find its line. Boss and gold
 * levels test the stored edges of their one brick instead. On other levels the shot methods hand
 * Sweep a function from step to cell index, with the cells numbered column by column, and Sweep
 * deals the damage and pays the money.
 */
#include "game/Core/LaserManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Transform.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/IntMath.h"
#include "game/Misc/Laser.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// The beam's width across its line, as a share of the cell it crosses.
constexpr float kBeamWidthPerCell = 0.25f;

// The column (or row) a world offset from the field's lower-left corner falls in; -1 outside the field, where an
// index would alias onto the cells of the next column.
int LineOf(float offset, float cellSize, int lineCount)
{
    // The negated test refuses NaN as well as 0, which is the cell size until InitLaser has run.
    if (!(cellSize > 0.f))
        return -1;
    const float line = std::floor(offset / cellSize);
    // The range is checked while the value is still a float, since casting NaN or a value too
    // large for int is undefined. An offset exactly on the far edge gives lineCount and counts as
    // outside.
    if (!(line >= 0.f && line < static_cast<float>(lineCount)))
        return -1;
    return static_cast<int>(line);
}

engine::Vector3 Point(engine::Vector2 v)
{
    return {v.x, v.y, 0.f};
}

} // namespace

void LaserManager::Awake()
{
    SetInstance(this);
    // PrestigeData::LevelUp writes laserCount before it raises this signal, so UpdateShowLaser
    // already sees the new count.
    if (GameSignals* signals = Find<GameSignals>())
        m_links += signals->laserUnlocked.Connect([this] { UpdateShowLaser(); });
}

// pos is the brick's centre: a brick at x = 2 with width 4 gets the edges 0 and 4.
void LaserManager::InitGoldBrickInfo(engine::Vector3 pos, float width, float height)
{
    goldL = pos.x - width / 2.f;
    goldR = pos.x + width / 2.f;
    goldT = pos.y + height / 2.f;
    goldB = pos.y - height / 2.f;
}

void LaserManager::InitBossBrickInfo(engine::Vector3 pos, float width, float height)
{
    bossL = pos.x - width / 2.f;
    bossR = pos.x + width / 2.f;
    bossT = pos.y + height / 2.f;
    bossB = pos.y - height / 2.f;
}

void LaserManager::InitLaser(float witdh, float heigh, engine::Vector2 tl, engine::Vector2 tr, engine::Vector2 bl,
                             engine::Vector2 br)
{
    cellWidth = witdh;
    cellHeight = heigh;
    topLeft = Point(tl);
    topRight = Point(tr);
    bottomLeft = Point(bl);
    bottomRight = Point(br);
    // Emitters scale with the cell: a cell of 2 by 1 gives an emitter 3 long and 0.8 thick.
    laserWidth = 1.5f * cellWidth;
    laserHeight = 0.8f * cellHeight;
    const float lw = laserWidth;
    const float lh = laserHeight;
    const int unlocked = DataManager::Instance()->laserCount;
    const engine::Vector3 centerScale{2.f * lh, 2.f * lh, 2.f * lh};

    for (size_t i = 0; i < laserList.size(); ++i)
    {
        Laser* laser = laserList[i];
        if (laser == nullptr)
            continue;
        engine::Vector2 s;
        engine::Vector3 p1;
        engine::Vector3 p2;
        float beamLength = 0.f;
        float beamWidth = 0.f;
        // p1 and p2 are the emitter's centre at the two ends of its edge, moved in by half its
        // size so that it does not reach past the corners. From p1 to p2 the four edges run
        // clockwise round the field: Top left to right, Right downward, Down right to left, Left
        // upward.
        switch (laser->pos)
        {
        case LaserPos::Top:
            s = {lw, lh};
            p1 = {tl.x + lw / 2.f, tl.y - lh / 2.f, 0.f};
            p2 = {tr.x - lw / 2.f, tr.y - lh / 2.f, 0.f};
            // The field's height less the emitter's thickness, which is the way from the emitter's
            // inner side to the opposite edge: 10 high and 0.8 thick gives 9.2.
            beamLength = (tl.y - bl.y) - lh;
            beamWidth = kBeamWidthPerCell * cellWidth;
            break;
        case LaserPos::Down:
            s = {lw, lh};
            p1 = {br.x - lw / 2.f, br.y + lh / 2.f, 0.f};
            p2 = {bl.x + lw / 2.f, bl.y + lh / 2.f, 0.f};
            beamLength = (tl.y - bl.y) - lh;
            beamWidth = kBeamWidthPerCell * cellWidth;
            break;
        case LaserPos::Left:
            // On the side edges width and height swap, because the emitter's long side now runs
            // vertically.
            s = {lh, lw};
            p1 = {bl.x + lh / 2.f, bl.y + lw / 2.f, 0.f};
            p2 = {tl.x + lh / 2.f, tl.y - lw / 2.f, 0.f};
            beamLength = (tr.x - tl.x) - lh;
            beamWidth = kBeamWidthPerCell * cellHeight;
            break;
        case LaserPos::Right:
            s = {lh, lw};
            p1 = {tr.x - lh / 2.f, tr.y - lw / 2.f, 0.f};
            p2 = {br.x - lh / 2.f, br.y + lw / 2.f, 0.f};
            beamLength = (tr.x - tl.x) - lh;
            beamWidth = kBeamWidthPerCell * cellHeight;
            break;
        }
        // The place in laserList decides what is unlocked, not the edge: a count of 2 starts
        // entries 0 and 1, and a null entry still uses up its place.
        laser->InitLaser(static_cast<int>(i) < unlocked, s, p1, p2, centerScale);
        laser->FitBeam(std::max(0.f, beamLength), beamWidth);
    }
}

void LaserManager::UpdateShowLaser()
{
    // Held at the list's size, so a count above the number of emitters does not index past the
    // end.
    const int unlocked = std::min(DataManager::Instance()->laserCount, static_cast<int>(laserList.size()));
    for (int i = 0; i < unlocked; ++i)
        if (Laser* laser = laserList[static_cast<size_t>(i)])
            laser->ShowLaserRoot();
}

template <class CellOf> void LaserManager::Sweep(int count, CellOf cellOf)
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    DataManager* dm = DataManager::Instance();
    if (gpm == nullptr)
        return;
    const int damage = dm->laserDamage;
    // Remembered before the first hit, so that the loop can notice a hit that moved the game to
    // another level.
    const int level = dm->curLevel;
    int dealt = 0;
    for (int i = 0; i < count; ++i)
    {
        // Looked up afresh for each cell: no iterator is kept across RecivceDamage, which may
        // change the dictionary.
        auto it = gpm->cellIndexBrickDic.find(cellOf(i));
        if (it == gpm->cellIndexBrickDic.end() || it->second == nullptr)
            continue;
        Brick* brick = it->second;
        // A prestige claim hides the bricks at once but lays out the next level only 0.1 s later: until then
        // they are still registered, with their hit points.
        if (brick->IsHide() || !brick->gameObject()->activeInHierarchy())
            continue;
        // The count is read again at each step, so if it reaches 0 during the sweep, a black brick
        // further along the line can still be hit by the same shot.
        if (brick->brickType == BrickType::Black && gpm->activeNormalBrickCount > 0 && !dm->laserAlwaysDamageBlackBrick)
            continue;
        // A wrapped sum could turn negative and would then go unpaid below; a saturated one stays
        // at the top of int.
        dealt = IntMath::SaturatingAdd(dealt, brick->RecivceDamage(damage, true, nullptr));
        // Breaking the level's last brick lays out the next level at once, reusing the pooled bricks.
        if (dm->curLevel != level)
            break;
    }
    if (dealt > 0)
        dm->AddMoney(dealt);
}

void LaserManager::Vertical(engine::Vector3 pos)
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    if (gpm == nullptr)
        return;
    const int damage = DataManager::Instance()->laserDamage;
    // Boss and gold levels return whether or not the shot hits, so the cell sweep below is for the
    // other levels only.
    if (gpm->IsBossLevel())
    {
        // The boss pays no money.
        if (bossL < pos.x && pos.x < bossR)
            gpm->bossBrick->RecivceDamage(damage, true, nullptr);
        return;
    }
    if (gpm->IsGoldLevel())
    {
        if (goldL < pos.x && pos.x < goldR)
        {
            const int dealt = gpm->goldBrick->RecivceDamage(damage, true, nullptr);
            if (dealt > 0)
                DataManager::Instance()->AddMoney(dealt);
        }
        return;
    }
    const int column = LineOf(pos.x - bottomLeft.x, cellWidth, GamePlayManager::kColumns);
    if (column < 0)
        return;
    // A column's cells are consecutive: if kRows were 10, column 2 would be cells 20 to 29.
    Sweep(GamePlayManager::kRows, [column](int row) { return column * GamePlayManager::kRows + row; });
}

void LaserManager::Horizontal(engine::Vector3 pos)
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    if (gpm == nullptr)
        return;
    const int damage = DataManager::Instance()->laserDamage;
    if (gpm->IsBossLevel())
    {
        if (bossB < pos.y && pos.y < bossT)
            gpm->bossBrick->RecivceDamage(damage, true, nullptr);
        return;
    }
    if (gpm->IsGoldLevel())
    {
        if (goldB < pos.y && pos.y < goldT)
        {
            const int dealt = gpm->goldBrick->RecivceDamage(damage, true, nullptr);
            if (dealt > 0)
                DataManager::Instance()->AddMoney(dealt);
        }
        return;
    }
    const int row = LineOf(pos.y - bottomLeft.y, cellHeight, GamePlayManager::kRows);
    if (row < 0)
        return;
    // A row's cells lie kRows apart: if kRows were 10, row 3 would be cells 3, 13, 23 and so on.
    Sweep(GamePlayManager::kColumns, [row](int column) { return row + GamePlayManager::kRows * column; });
}

void LaserManager::DumpLasers(engine::JsonWriter& w) const
{
    w.Key("lasers").BeginArray();
    // Null entries are left out, so a position in the dumped array need not match the index in
    // laserList.
    for (const Laser* laser : laserList)
    {
        if (laser == nullptr)
            continue;
        const engine::Vector3 p = laser->transform().position();
        w.BeginObject();
        w.Field("pos", std::string(ToString(laser->pos)));
        w.Key("position").BeginArray().Value(p.x).Value(p.y).EndArray();
        w.Field("isShow", laser->isShow);
        w.Field("shown", laser->gameObject()->activeInHierarchy());
        w.Field("beamShown", laser->laserObj != nullptr && laser->laserObj->activeInHierarchy());
        w.EndObject();
    }
    w.EndArray();
}

void DumpLaserState(engine::JsonWriter& w)
{
    LaserManager* lasers = Find<LaserManager>();
    if (lasers == nullptr)
    {
        w.Key("lasers").Null();
        return;
    }
    lasers->DumpLasers(w);
}
