// The lasers' geometry and sweeps on the real scene: where the emitters run, which bricks a shot hits, what it
// pays, the black-brick rule, the gold brick's strict edges, and shots that must hit nothing.
#include "game/Core/LaserManager.h"
#include "engine/core/Signal.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Core/GameSignals.h"
#include "game/Misc/Laser.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

using playfield_test::PlayfieldScene;

namespace
{

constexpr float kEps = 1e-4f;

// Field from (-7.5, -10) to (7.5, 10) with cells of 1 x 1, the gold brick (3 x 3) three cells above the centre
// and the boss brick (5 x 7) on it, as the field build would give them for those corners.
void UseUnitField(LaserManager& lm)
{
    lm.InitGoldBrickInfo({0.f, 3.f, 0.f}, 3.f, 3.f);
    lm.InitBossBrickInfo({0.f, 0.f, 0.f}, 5.f, 7.f);
    lm.InitLaser(1.f, 1.f, {-7.5f, 10.f}, {7.5f, 10.f}, {-7.5f, -10.f}, {7.5f, -10.f});
}

LaserManager& Lasers()
{
    return *LaserManager::Instance();
}

// Lays the current level out again on template t (bricks fresh).
void LayOut(PlayfieldScene& s, int t)
{
    s.gpm().posTemplateIndex = t;
    s.gpm().UpdateLevelBricks();
}

// Cell -> hit points of every brick of the layout that is in play.
std::map<int, int> HpByCell(const PlayfieldScene& s)
{
    std::map<int, int> out;
    for (const auto& [cell, brick] : s.gpm().cellIndexBrickDic)
        out[cell] = brick->hp;
    return out;
}

// Cells whose hit points went down between two snapshots.
std::set<int> Damaged(const std::map<int, int>& before, const std::map<int, int>& after)
{
    std::set<int> out;
    for (const auto& [cell, hp] : before)
        if (after.at(cell) < hp)
            out.insert(cell);
    return out;
}

std::set<int> CellsOfColumn(int column)
{
    std::set<int> out;
    for (int row = 0; row < GamePlayManager::kRows; ++row)
        out.insert(column * GamePlayManager::kRows + row);
    return out;
}

std::set<int> CellsOfRow(int row)
{
    std::set<int> out;
    for (int column = 0; column < GamePlayManager::kColumns; ++column)
        out.insert(row + GamePlayManager::kRows * column);
    return out;
}

std::set<int> Intersect(const std::set<int>& a, const std::map<int, int>& laidOut)
{
    std::set<int> out;
    for (int cell : a)
        if (laidOut.count(cell))
            out.insert(cell);
    return out;
}

// Counts the money announcements while it lives.
struct MoneyRaises
{
    MoneyRaises()
    {
        link = GameSignals::Instance()->moneyChanged.Connect([this] { ++count; });
    }
    int count = 0;
    engine::Connection link;
};

enum class Shot
{
    Vertical,
    Horizontal
};

void Fire(Shot shot, engine::Vector3 at)
{
    if (shot == Shot::Vertical)
        Lasers().Vertical(at);
    else
        Lasers().Horizontal(at);
}

} // namespace

TEST(LaserGeometry, AUnitFieldPutsEachEmitterOnItsEdgeWithATrackRunAtTwoUnitsASecond)
{
    PlayfieldScene s;
    LaserManager& lm = Lasers();
    UseUnitField(lm);
    EXPECT_FLOAT_EQ(lm.laserWidth, 1.5f);
    EXPECT_FLOAT_EQ(lm.laserHeight, 0.8f);
    EXPECT_FLOAT_EQ(lm.goldL, -1.5f);
    EXPECT_FLOAT_EQ(lm.goldR, 1.5f);
    EXPECT_FLOAT_EQ(lm.goldT, 4.5f);
    EXPECT_FLOAT_EQ(lm.goldB, 1.5f);
    EXPECT_FLOAT_EQ(lm.bossL, -2.5f);
    EXPECT_FLOAT_EQ(lm.bossR, 2.5f);
    EXPECT_FLOAT_EQ(lm.bossT, 3.5f);
    EXPECT_FLOAT_EQ(lm.bossB, -3.5f);

    struct Case
    {
        LaserPos pos;
        engine::Vector2 body;
        engine::Vector3 p1, p2;
        float pass; // seconds
    };
    const Case cases[] = {
        {LaserPos::Top, {1.5f, 0.8f}, {-6.75f, 9.6f, 0.f}, {6.75f, 9.6f, 0.f}, 6.75f},
        {LaserPos::Down, {1.5f, 0.8f}, {6.75f, -9.6f, 0.f}, {-6.75f, -9.6f, 0.f}, 6.75f},
        {LaserPos::Left, {0.8f, 1.5f}, {-7.1f, -9.25f, 0.f}, {-7.1f, 9.25f, 0.f}, 9.25f},
        {LaserPos::Right, {0.8f, 1.5f}, {7.1f, 9.25f, 0.f}, {7.1f, -9.25f, 0.f}, 9.25f},
    };
    ASSERT_EQ(lm.laserList.size(), 4u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(ToString(c.pos)));
        const Laser* laser = nullptr;
        for (const Laser* l : lm.laserList)
            if (l->pos == c.pos)
                laser = l;
        ASSERT_NE(laser, nullptr);
        EXPECT_NEAR(laser->bgRender->size.x, c.body.x, kEps);
        EXPECT_NEAR(laser->bgRender->size.y, c.body.y, kEps);
        EXPECT_NEAR(laser->pos1.x, c.p1.x, kEps);
        EXPECT_NEAR(laser->pos1.y, c.p1.y, kEps);
        EXPECT_NEAR(laser->pos2.x, c.p2.x, kEps);
        EXPECT_NEAR(laser->pos2.y, c.p2.y, kEps);
        EXPECT_NEAR(laser->durTime, c.pass, kEps);
        EXPECT_NEAR(laser->centerObj->transform().localScale().x, 1.6f, kEps);
        // Locked (laserCount 0): not on the field.
        EXPECT_FALSE(laser->gameObject()->activeSelf());
        EXPECT_FALSE(laser->isShow);
    }
}

TEST(LaserSweep, AShotHitsEveryBrickOfTheLineItCrossesAndPaysOnce)
{
    struct Case
    {
        Shot shot;
        engine::Vector3 at;
        std::set<int> line;
    };
    const Case cases[] = {
        {Shot::Vertical, {0.2f, 9.6f, 0.f}, CellsOfColumn(7)}, // cells 140 to 159
        {Shot::Vertical, {-5.9f, -9.6f, 0.f}, CellsOfColumn(1)},
        {Shot::Vertical, {-5.3f, 9.6f, 0.f}, CellsOfColumn(2)},
        {Shot::Vertical, {4.4f, 9.6f, 0.f}, CellsOfColumn(11)},
        {Shot::Horizontal, {-7.1f, -4.5f, 0.f}, CellsOfRow(5)},
        {Shot::Horizontal, {7.1f, 0.2f, 0.f}, CellsOfRow(10)},
        {Shot::Horizontal, {-7.1f, 4.99f, 0.f}, CellsOfRow(14)},
        {Shot::Horizontal, {-7.1f, 5.01f, 0.f}, CellsOfRow(15)},
    };
    PlayfieldScene s({{"gameLevel", 57}}); // bricks of 57 hit points: a shot of 50 leaves them standing
    UseUnitField(Lasers());
    ASSERT_EQ(s.dm().laserDamage, 50);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (c.shot == Shot::Vertical ? "Vertical x " : "Horizontal y ")
                                          << (c.shot == Shot::Vertical ? c.at.x : c.at.y));
        LayOut(s, 2); // template 2: columns 2 to 11, rows 5 to 14
        const auto before = HpByCell(s);
        const std::set<int> expected = Intersect(c.line, before);
        const BigNumber money = s.dm().moneyCount;
        MoneyRaises raises;
        Fire(c.shot, c.at);
        const auto after = HpByCell(s);
        EXPECT_EQ(Damaged(before, after), expected);
        for (int cell : expected)
            EXPECT_EQ(after.at(cell), 7) << cell;
        EXPECT_EQ((s.dm().moneyCount - money).ToString(),
                  BigNumber(50.0 * static_cast<double>(expected.size())).ToString());
        EXPECT_EQ(raises.count, expected.empty() ? 0 : 1);
    }
}

TEST(LaserSweep, AShotFromBeyondTheFieldHitsNothingInsteadOfTheCellsItsIndexWouldReach)
{
    // A row past the top (or below the bottom) would give cell indices of the next (or previous) column: row 25
    // of column k is row 5 of column k + 1, where template 2 has bricks.
    struct Case
    {
        Shot shot;
        engine::Vector3 at;
    };
    const Case cases[] = {
        {Shot::Horizontal, {-7.1f, 15.5f, 0.f}},  // row 25
        {Shot::Horizontal, {-7.1f, 10.5f, 0.f}},  // row 20
        {Shot::Horizontal, {-7.1f, -14.5f, 0.f}}, // row -5
        {Shot::Horizontal, {-7.1f, -10.2f, 0.f}}, // row -1
        {Shot::Vertical, {7.5f, 9.6f, 0.f}},      // column 15, the right edge itself
        {Shot::Vertical, {9.f, 9.6f, 0.f}},       {Shot::Vertical, {-7.6f, 9.6f, 0.f}}, // column -1
        {Shot::Vertical, {-30.f, 9.6f, 0.f}},     {Shot::Vertical, {std::nanf(""), 9.6f, 0.f}},
    };
    PlayfieldScene s({{"gameLevel", 57}});
    UseUnitField(Lasers());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (c.shot == Shot::Vertical ? "Vertical x " : "Horizontal y ")
                                          << (c.shot == Shot::Vertical ? c.at.x : c.at.y));
        LayOut(s, 2);
        const auto before = HpByCell(s);
        const std::string money = s.money();
        Fire(c.shot, c.at);
        EXPECT_EQ(HpByCell(s), before);
        EXPECT_EQ(s.money(), money);
    }
}

TEST(LaserSweep, BlackBricksAreSkippedWhileNormalOnesRemainUnlessTheLaserSkillIsOwned)
{
    // Template 2, column 7 holds rows 5 to 14. At level 571 the 58 lowest cells are black: columns 2 to 6 and
    // rows 5 to 12 of column 7, so the column has 8 black and 2 normal bricks. At level 995 every brick is black.
    struct Case
    {
        int level;
        bool skill;
        int normalHit, blackHit;
    };
    const Case cases[] = {
        {571, false, 2, 0},
        {571, true, 2, 8},
        {995, false, 0, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " skill " << c.skill);
        PlayfieldScene s({{"gameLevel", c.level}});
        UseUnitField(Lasers());
        s.dm().laserAlwaysDamageBlackBrick = c.skill;
        LayOut(s, 2);
        const auto before = HpByCell(s);
        const BigNumber money = s.dm().moneyCount;
        Lasers().Vertical({0.2f, 9.6f, 0.f});
        int normal = 0, black = 0;
        for (int cell : Damaged(before, HpByCell(s)))
        {
            ASSERT_TRUE(CellsOfColumn(7).count(cell)) << cell;
            ++(s.gpm().cellIndexBrickDic.at(cell)->brickType == BrickType::Black ? black : normal);
        }
        EXPECT_EQ(normal, c.normalHit);
        EXPECT_EQ(black, c.blackHit);
        EXPECT_EQ((s.dm().moneyCount - money).ToString(), BigNumber(50.0 * (normal + black)).ToString());
    }
}

TEST(LaserSweep, OnAGoldLevelOnlyAShotStrictlyInsideTheGoldBrickHitsItAndPaysItsDamage)
{
    // Gold level 10: the gold brick (1000 hit points) spans x -1.5 to 1.5 and y 1.5 to 4.5 on the unit field.
    struct Case
    {
        Shot shot;
        float at;
        bool hits;
    };
    const Case cases[] = {
        {Shot::Vertical, -1.6f, false}, {Shot::Vertical, -1.5f, false},  {Shot::Vertical, -1.4f, true},
        {Shot::Vertical, 0.f, true},    {Shot::Vertical, 1.5f, false},   {Shot::Horizontal, 1.5f, false},
        {Shot::Horizontal, 3.f, true},  {Shot::Horizontal, 4.6f, false}, {Shot::Horizontal, -5.f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (c.shot == Shot::Vertical ? "Vertical x " : "Horizontal y ") << c.at);
        PlayfieldScene s({{"gameLevel", 10}});
        ASSERT_TRUE(s.gpm().IsGoldLevel());
        UseUnitField(Lasers());
        const BigNumber money = s.dm().moneyCount;
        Fire(c.shot, c.shot == Shot::Vertical ? engine::Vector3{c.at, 9.6f, 0.f} : engine::Vector3{-7.1f, c.at, 0.f});
        EXPECT_EQ(s.gpm().goldBrick->hp, c.hits ? 950 : 1000);
        EXPECT_EQ((s.dm().moneyCount - money).ToString(), BigNumber(c.hits ? 50.0 : 0.0).ToString());
    }
}

TEST(LaserSweep, AShotStrongerThanABrickPaysOnlyTheHitPointsItHad)
{
    PlayfieldScene s({{"gameLevel", 57}, {"laserLevel", 2}});
    ASSERT_EQ(s.dm().laserDamage, 100);
    UseUnitField(Lasers());
    LayOut(s, 2);
    int inColumn = 0;
    for (auto& [cell, brick] : s.gpm().cellIndexBrickDic)
        if (CellsOfColumn(7).count(cell))
        {
            brick->hp = 30;
            ++inColumn;
        }
    ASSERT_EQ(inColumn, 10);
    const BigNumber money = s.dm().moneyCount;
    Lasers().Vertical({0.2f, 9.6f, 0.f});
    EXPECT_EQ((s.dm().moneyCount - money).ToString(), BigNumber(300.0).ToString());
    for (auto& [cell, brick] : s.gpm().cellIndexBrickDic)
        EXPECT_EQ(brick->isHide, CellsOfColumn(7).count(cell) == 1) << cell;
    EXPECT_EQ(s.gpm().activeBrickCount, 90);
}

TEST(LaserSweep, BricksHiddenByAPrestigeClaimAreNotHitBeforeTheNextLevelIsLaidOut)
{
    PlayfieldScene s({{"gameLevel", 157}});
    UseUnitField(Lasers());
    // Template 0 is laid out: column 2 holds rows 5 to 14.
    s.gm().prestigeAdType = PrestigeAdType::None;
    s.dm().PrestigeClaim();
    s.gpm().OnPrestigeClaim();
    const auto before = HpByCell(s);
    ASSERT_EQ(Intersect(CellsOfColumn(2), before).size(), 10u);
    for (int cell : CellsOfColumn(2))
    {
        if (before.count(cell))
        {
            ASSERT_TRUE(s.gpm().cellIndexBrickDic.at(cell)->isHide);
        }
    }
    const std::string money = s.money();
    MoneyRaises raises;
    Lasers().Vertical({-5.3f, 9.6f, 0.f});
    Lasers().Horizontal({-7.1f, -4.5f, 0.f});
    EXPECT_EQ(HpByCell(s), before);
    EXPECT_EQ(s.money(), money);
    EXPECT_EQ(raises.count, 0);
}

TEST(LaserSweep, AShotThatClearsTheLevelLeavesTheNextLevelsBricksAlone)
{
    // Level 1 on template 0; everything but column 2 (rows 5 to 14) is broken first. The shot breaks the column
    // from the bottom up; its top brick completes the level, and level 2 comes on template 1, whose column 2
    // has bricks above row 14 (rows 17 and 18) that the rest of that shot must not reach.
    PlayfieldScene s({{"gameLevel", 1}});
    UseUnitField(Lasers());
    const std::set<int> column = CellsOfColumn(2);
    for (auto& [cell, brick] : s.gpm().cellIndexBrickDic)
        if (!column.count(cell))
            brick->RecivceDamage(brick->hp, false, nullptr);
    ASSERT_EQ(s.gpm().activeBrickCount, 10);
    Lasers().Vertical({-5.3f, 9.6f, 0.f});
    EXPECT_EQ(s.dm().curLevel, 2);
    EXPECT_EQ(s.gpm().activeBrickCount, 100);
    ASSERT_EQ(s.ShownBricks().size(), 100u);
    for (const Brick* b : s.ShownBricks())
        EXPECT_EQ(b->hp, 2);
}
