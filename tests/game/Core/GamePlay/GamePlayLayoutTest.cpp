// Field geometry and level layout: the ten templates, the grid, black bricks, gold levels and the template order.
#include "game/Core/GamePlay/PlayfieldScene.h"

#include <algorithm>
#include <set>

using playfield_test::PlayfieldScene;

namespace
{

// Pins down how the playfield is measured and filled. The table tests call static functions or a
// bare GamePlayManager in an otherwise empty world, while the layout and progression tests build a
// PlayfieldScene, whose saved level is already laid out when the test body starts. There the level
// decides the template, the kinds and the hit points, and the cell-to-brick dictionary shows the
// result. ClearLevel then drives the scene from one level to the next. Positions are compared
// through Near, which needs each axis to differ by less than eps.
bool Near(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f)
{
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

// Breaks every brick of the level in play the way a tap would (no balls involved).
void ClearLevel(PlayfieldScene& s)
{
    GamePlayManager& gpm = s.gpm();
    if (gpm.IsGoldLevel())
    {
        gpm.goldBrick->RecivceDamage(gpm.goldBrick->hp, false, nullptr);
        return;
    }
    // The last break lays out the next level on the same pooled bricks: take the list first.
    std::vector<Brick*> shown = s.ShownBricks();
    // Each brick takes exactly its current hit points, so one call breaks it. Hidden ones are
    // skipped.
    for (Brick* b : shown)
        if (!b->isHide)
            b->RecivceDamage(b->hp, false, nullptr);
}

} // namespace

TEST(BrickTemplates, EachHoldsAHundredDistinctAscendingCellsAwayFromTheSpawnCells)
{
    const auto templates = GamePlayManager::BrickTemplates();
    ASSERT_EQ(templates.size(), 10u);
    const std::vector<int> spawn{21, 29, 38, 141, 158, 261, 270, 278};
    for (size_t t = 0; t < templates.size(); ++t)
    {
        SCOPED_TRACE(t);
        const auto& cells = templates[t];
        EXPECT_EQ(cells.size(), 100u);
        // Sorted order plus a set of 100 means strictly ascending cells. The range checks on front
        // and back and the binary searches below rely on that order.
        EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
        EXPECT_EQ(std::set<int>(cells.begin(), cells.end()).size(), 100u);
        EXPECT_GE(cells.front(), 0);
        EXPECT_LT(cells.back(), 300);
        for (int s : spawn)
            EXPECT_FALSE(std::binary_search(cells.begin(), cells.end(), s)) << s;
    }
    const std::vector<int> t0Start{45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 65};
    EXPECT_TRUE(std::equal(t0Start.begin(), t0Start.end(), templates[0].begin()));
    const std::vector<int> t6Start{23, 37, 43, 44, 56, 57};
    EXPECT_TRUE(std::equal(t6Start.begin(), t6Start.end(), templates[6].begin()));
}

TEST(BrickTemplates, ResetCellsAreTheEvenCellsTheTemplateLeavesFree)
{
    engine::World world;
    engine::Physics2D physics(world);
    auto* gpm = world.CreateGameObject("GamePlayManager")->AddComponent<GamePlayManager>();
    const auto templates = GamePlayManager::BrickTemplates();
    const struct
    {
        int templateIndex;
        size_t resetCells;
    } cases[] = {{0, 100}, {6, 106}, {4, 101}};
    for (const auto& c : cases)
    {
        // The same manager serves all three cases, so each call has to replace the previous list.
        // The field has 150 even cells: template 0 covers 50 of them and leaves 100, template 6
        // covers 44 and leaves 106, template 4 covers 49 and leaves 101.
        gpm->UpdateTempPosList(templates[static_cast<size_t>(c.templateIndex)]);
        EXPECT_EQ(gpm->tempStartPosIndexList.size(), c.resetCells) << "template " << c.templateIndex;
        for (int cell : gpm->tempStartPosIndexList)
            EXPECT_EQ(cell % 2, 0);
    }
}

TEST(FieldGeometry, CornerPointsGiveTheGridAndTheGoldAndBossPlaces)
{
    engine::World world;
    engine::Physics2D physics(world);
    auto* gpm = world.CreateGameObject("GamePlayManager")->AddComponent<GamePlayManager>();
    // Corners go in as top left, top right, bottom left, bottom right. The 15 by 20 field gives 15
    // columns and 20 rows of 1 by 1 cells, numbered up each column from the bottom left: cell =
    // column * 20 + row, so 299 is column 14, row 19.
    gpm->SetCornerPoint({-7.5f, 10.f, 0.f}, {7.5f, 10.f, 0.f}, {-7.5f, -10.f, 0.f}, {7.5f, -10.f, 0.f});
    EXPECT_FLOAT_EQ(gpm->cellWidth, 1.f);
    EXPECT_FLOAT_EQ(gpm->cellHeight, 1.f);
    ASSERT_EQ(gpm->cellPosList.size(), 300u);
    EXPECT_TRUE(Near(gpm->cellPosList[0], {-7.f, -9.5f, 0.f}));
    EXPECT_TRUE(Near(gpm->cellPosList[299], {7.f, 9.5f, 0.f}));
    EXPECT_TRUE(Near(gpm->cellPosList[21], {-6.f, -8.5f, 0.f})); // column 1, row 1
    EXPECT_TRUE(Near(gpm->goldBrickPos, {0.f, 3.f, 0.f}));
    EXPECT_TRUE(Near(gpm->goldBrickScale, {3.f, 3.f, 0.f}));
    EXPECT_TRUE(Near(gpm->bossBrickPos, {0.f, 0.f, 0.f}));
    EXPECT_TRUE(Near(gpm->bossBrickScale, {5.f, 7.f, 0.f}));
    EXPECT_TRUE(Near(gpm->GetStartPos(), gpm->cellPosList[21]));
    EXPECT_EQ(gpm->cellPosTemplateList.size(), 10u);
    // The field is built once per scene.
    gpm->SetCornerPoint({-1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}, {-1.f, -1.f, 0.f}, {1.f, -1.f, 0.f});
    // Had the second call counted, the width would be 2 / 15 and the template list could have
    // grown to 20.
    EXPECT_FLOAT_EQ(gpm->cellWidth, 1.f);
    EXPECT_EQ(gpm->cellPosTemplateList.size(), 10u);
}

// Up to level 100 there are no black bricks. The counts above that fit (level % 1000) / 10 + 1 in
// whole numbers: 151 gives 15 + 1 = 16, 1995 gives 99 + 1 = 100, and 2001 starts again at 1.
TEST(LevelLayout, BlackBrickCountFollowsTheLevel)
{
    const struct
    {
        int level;
        int black;
    } cases[] = {{1, 0},     {100, 0},  {101, 11}, {105, 11}, {151, 16},   {991, 100},
                 {999, 100}, {1001, 1}, {1009, 1}, {1011, 2}, {1995, 100}, {2001, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(GamePlayManager::BlackBrickCount(c.level), c.black) << c.level;
}

// Gold has 100 times the normal value: 10 becomes 1000, and 1010 * 11 becomes 1111000. Black
// doubles the normal value at level 101, yet at level 1001 both kinds have 11011. From 1000 on the
// thousands add a further factor, 1 * 11 in the first and 2 * 22 in the second.
TEST(LevelLayout, HitPointsFollowTheLevelAndTheKind)
{
    const struct
    {
        BrickType type;
        int level;
        int32_t hp;
    } cases[] = {
        {BrickType::Normal, 1, 1},
        {BrickType::Normal, 101, 101},
        {BrickType::Black, 101, 202},
        {BrickType::Normal, 1001, 1001 * 1 * 11},
        {BrickType::Black, 1001, 1001 * 11},
        {BrickType::Gold, 10, 1000},
        {BrickType::Gold, 1010, 1010 * 11 * 100},
        {BrickType::Normal, 2150, 2150 * 2 * 22},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Brick::HpFor(c.type, c.level), c.hp) << ToString(c.type) << " " << c.level;
}

TEST(LevelLayout, ANewGameHasAHundredOneHitBricksOnTheFirstTemplate)
{
    PlayfieldScene s;
    EXPECT_EQ(s.dm().curLevel, 1);
    EXPECT_EQ(s.money(), "20.00");
    const auto shown = s.ShownBricks();
    EXPECT_EQ(shown.size(), 100u);
    for (const Brick* b : shown)
    {
        EXPECT_EQ(b->brickType, BrickType::Normal);
        EXPECT_EQ(b->hp, 1);
    }
    // The comparison includes order, so the dictionary has to yield its cells ascending, as the
    // template lists them.
    EXPECT_EQ(s.LaidOutCells(), GamePlayManager::BrickTemplates()[0]);
    EXPECT_EQ(s.gpm().activeBrickCount, 100);
    EXPECT_EQ(s.gpm().activeNormalBrickCount, 100);
    // The index names the template for the next normal level, so it reads 1 once template 0 is
    // laid out.
    EXPECT_EQ(s.gpm().posTemplateIndex, 1);
    EXPECT_FALSE(s.gpm().IsGoldLevel());
    EXPECT_TRUE(s.gpm().ballList.empty());
    // Every brick stands on the centre of its cell.
    for (const auto& [cell, brick] : s.gpm().cellIndexBrickDic)
        EXPECT_TRUE(Near(brick->transform().position(), s.gpm().cellPosList[static_cast<size_t>(cell)]));
    // The field lies inside the camera's view.
    const float half = s.world->mainCamera->orthographicSize;
    EXPECT_LT(s.gpm().topLeft->position().y, half);
    EXPECT_GT(s.gpm().bottomLeft->position().y, -half);
    EXPECT_GT(s.gpm().cellWidth, 0.3f);
}

TEST(LevelLayout, LevelAbove100PutsBlackBricksOnTheLowestCells)
{
    PlayfieldScene s({{"gameLevel", 101}});
    const std::vector<int> t0 = GamePlayManager::BrickTemplates()[0];
    int black = 0;
    for (size_t i = 0; i < t0.size(); ++i)
    {
        // A template cell without a brick makes at() throw, which fails the test.
        Brick* b = s.gpm().cellIndexBrickDic.at(t0[i]);
        const bool isBlack = b->brickType == BrickType::Black;
        EXPECT_EQ(isBlack, i < 11) << "cell " << t0[i];
        EXPECT_EQ(b->hp, isBlack ? 202 : 101);
        black += isBlack ? 1 : 0;
    }
    EXPECT_EQ(black, 11);
    // The normal count leaves the black bricks out: 100 - 11 = 89.
    EXPECT_EQ(s.gpm().activeNormalBrickCount, 89);
}

TEST(LevelLayout, GoldLevelShowsOnlyTheGoldBrick)
{
    PlayfieldScene s({{"gameLevel", 10}});
    EXPECT_TRUE(s.gpm().IsGoldLevel());
    EXPECT_TRUE(s.ShownBricks().empty());
    EXPECT_EQ(s.gpm().activeBrickCount, 1);
    EXPECT_EQ(s.gpm().goldBrick->hp, 1000);
    EXPECT_EQ(s.gpm().goldBrick->goldCount, 1);
    // A gold level uses no template, so the index still points at the first one.
    EXPECT_EQ(s.gpm().posTemplateIndex, 0);
    // A scene started on a gold level resets its balls onto the default cells.
    EXPECT_TRUE(s.gpm().tempStartPosIndexList.empty());
}

TEST(LevelProgression, NormalLevelsTakeTheTemplatesInTurnAndGoldLevelsSkipNothing)
{
    PlayfieldScene s;
    const auto templates = GamePlayManager::BrickTemplates();
    std::vector<int> seen;
    for (int level = 1; level <= 12; ++level)
    {
        ASSERT_EQ(s.dm().curLevel, level);
        if (level == 10)
            EXPECT_TRUE(s.gpm().IsGoldLevel());
        else
        {
            const auto cells = s.LaidOutCells();
            auto it = std::find(templates.begin(), templates.end(), cells);
            ASSERT_NE(it, templates.end()) << "level " << level;
            seen.push_back(static_cast<int>(it - templates.begin()));
        }
        // No time is run between levels: the last break lays out the next level within the call,
        // so the level check at the top of the loop already sees it.
        ClearLevel(s);
    }
    // Eleven entries for twelve levels, as level 10 records none. Level 9 takes template 8, level
    // 11 takes template 9, and level 12 wraps round to 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(s.dm().curLevel, 13);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gameLevel", 0), 13);
}
