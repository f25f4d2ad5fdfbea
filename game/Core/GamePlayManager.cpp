/*
 * Runs the brick field: it builds the grid, bricks, walls and balls, lays out each level, and
 * drives level completion, power-up timers, the boss fight and taps. SetCornerPoint has to run
 * first, since it sizes the cells and fills the lists that layout and ball placement read. From
 * then on OnBrickHide counts the bricks down, and the last one raises the level and calls
 * UpdateLevelBricks again. A boss fight hides the field without discarding it, and
 * PutFieldBackAfterBoss brings it back. The dump functions write this state out as JSON.
 */
#include "game/Core/GamePlayManager.h"

#include <functional>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/BossBrickData.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlay/PlasmaBall.h"
#include "game/Core/GameSignals.h"
#include "game/Core/GameText.h"
#include "game/Core/LaserManager.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/ClickFrenzyCollider.h"
#include "game/Misc/DemonCore.h"
#include "game/Misc/FreezesTarget.h"
#include "game/Misc/TessarPool.h"
#include "game/Misc/UConstGame.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Util/Util.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// The ten layouts as drawn: one text per row, row 19 (the top) first, column 0 first; X marks a brick.
// clang-format off
constexpr const char* kTemplateRows[GamePlayManager::kTemplateCount][GamePlayManager::kRows] = {
    { // T0
        "...............", // 19
        "...............", // 18
        "...............", // 17
        "...............", // 16
        "...............", // 15
        "..XXXXX.XXXXX..", // 14
        "..XXXXX.XXXXX..", // 13
        "..XXXXX.XXXXX..", // 12
        "..XXXXX.XXXXX..", // 11
        "..XXXXX.XXXXX..", // 10
        "..XXXXX.XXXXX..", // 9
        "..XXXXX.XXXXX..", // 8
        "..XXXXX.XXXXX..", // 7
        "..XXXXX.XXXXX..", // 6
        "..XXXXX.XXXXX..", // 5
        "...............", // 4
        "...............", // 3
        "...............", // 2
        "...............", // 1
        "...............", // 0
    },
    { // T1
        "...............", // 19
        "..XXXXX.XXXXX..", // 18
        "..XXXXX.XXXXX..", // 17
        "...............", // 16
        "...............", // 15
        "..XXXXX.XXXXX..", // 14
        "..XXXXX.XXXXX..", // 13
        "...............", // 12
        "...............", // 11
        "..XXXXX.XXXXX..", // 10
        "..XXXXX.XXXXX..", // 9
        "...............", // 8
        "...............", // 7
        "..XXXXX.XXXXX..", // 6
        "..XXXXX.XXXXX..", // 5
        "...............", // 4
        "...............", // 3
        "..XXXXX.XXXXX..", // 2
        "..XXXXX.XXXXX..", // 1
        "...............", // 0
    },
    { // T2
        "...............", // 19
        "...............", // 18
        "...............", // 17
        "...............", // 16
        "...............", // 15
        "..XXXXXXXXXX...", // 14
        "..XXXXXXXXXX...", // 13
        "..XXXXXXXXXX...", // 12
        "..XXXXXXXXXX...", // 11
        "..XXXXXXXXXX...", // 10
        "..XXXXXXXXXX...", // 9
        "..XXXXXXXXXX...", // 8
        "..XXXXXXXXXX...", // 7
        "..XXXXXXXXXX...", // 6
        "..XXXXXXXXXX...", // 5
        "...............", // 4
        "...............", // 3
        "...............", // 2
        "...............", // 1
        "...............", // 0
    },
    { // T3
        "...............", // 19
        "......X.X......", // 18
        "..X.X.X.X.X.X..", // 17
        "..X.X.X.X.X.X..", // 16
        "..X.X.X.X.X.X..", // 15
        "..X.X.X.X.X.X..", // 14
        "..X.X.X.X.X.X..", // 13
        "..X.X.X.X.X.X..", // 12
        "..X.X.X.X.X.X..", // 11
        "..X.X.X.X.X.X..", // 10
        "..X.X.X.X.X.X..", // 9
        "..X.X.X.X.X.X..", // 8
        "..X.X.X.X.X.X..", // 7
        "..X.X.X.X.X.X..", // 6
        "..X.X.X.X.X.X..", // 5
        "..X.X.X.X.X.X..", // 4
        "..X.X.X.X.X.X..", // 3
        "..X.X.X.X.X.X..", // 2
        "......X.X......", // 1
        "...............", // 0
    },
    { // T4
        "...............", // 19
        "...............", // 18
        ".....X...X.....", // 17
        "....XXX.XXX....", // 16
        "....XXXXXXX....", // 15
        "...XXXXXXXXX...", // 14
        "...XXXXXXXXX...", // 13
        "...XXXXXXXXX...", // 12
        "...XXXXXXXXX...", // 11
        "...XXXXXXXXX...", // 10
        "...XXXXXXXXX...", // 9
        "....XXXXXXX....", // 8
        "....XXXXXXX....", // 7
        ".....XXXXX.....", // 6
        ".....XXXXX.....", // 5
        "......XXX......", // 4
        "......XXX......", // 3
        ".......X.......", // 2
        "...............", // 1
        "...............", // 0
    },
    { // T5
        "...............", // 19
        "...............", // 18
        "...............", // 17
        "..XXXXX.XXXXX..", // 16
        "..XXXXX.XXXXX..", // 15
        "..XXXXX.XXXXX..", // 14
        "..XXXXX.XXXXX..", // 13
        "..XXXXX.XXXXX..", // 12
        "...............", // 11
        "...............", // 10
        "...............", // 9
        "...............", // 8
        "..XXXXX.XXXXX..", // 7
        "..XXXXX.XXXXX..", // 6
        "..XXXXX.XXXXX..", // 5
        "..XXXXX.XXXXX..", // 4
        "..XXXXX.XXXXX..", // 3
        "...............", // 2
        "...............", // 1
        "...............", // 0
    },
    { // T6
        "...............", // 19
        "...............", // 18
        ".XXXXXXXXXXXXX.", // 17
        "..XXXXXXXXXXX..", // 16
        "...XXXXXXXXX...", // 15
        "....XXXXXXX....", // 14
        ".....XXXXX.....", // 13
        "......XXX......", // 12
        ".......X.......", // 11
        "......X.X......", // 10
        ".......X.......", // 9
        "......XXX......", // 8
        ".....XXXXX.....", // 7
        "....XXXXXXX....", // 6
        "...XXXXXXXXX...", // 5
        "..XXXXXXXXXXX..", // 4
        ".XXXXXXXXXXXXX.", // 3
        "...............", // 2
        "...............", // 1
        "...............", // 0
    },
    { // T7
        "...............", // 19
        "...............", // 18
        "...............", // 17
        "..X.........X..", // 16
        "..XX.......XX..", // 15
        "..XXX.....XXX..", // 14
        "..XXXX...XXXX..", // 13
        "..XXXXX.XXXXX..", // 12
        "..XXXXX.XXXXX..", // 11
        "..XXXXX.XXXXX..", // 10
        "..XXXXX.XXXXX..", // 9
        "..XXXXX.XXXXX..", // 8
        "..XXXXX.XXXXX..", // 7
        "..XXXX...XXXX..", // 6
        "..XXX.....XXX..", // 5
        "..XX.......XX..", // 4
        "..X.........X..", // 3
        "...............", // 2
        "...............", // 1
        "...............", // 0
    },
    { // T8
        "...............", // 19
        "...............", // 18
        "...............", // 17
        "......X.X......", // 16
        ".....XX.XX.....", // 15
        "....XXX.XXX....", // 14
        "...XXXX.XXXX...", // 13
        "..XXXXX.XXXXX..", // 12
        "..XXXXX.XXXXX..", // 11
        "..XXXXX.XXXXX..", // 10
        "..XXXXX.XXXXX..", // 9
        "..XXXXX.XXXXX..", // 8
        "..XXXXX.XXXXX..", // 7
        "...XXXX.XXXX...", // 6
        "....XXX.XXX....", // 5
        ".....XX.XX.....", // 4
        "......X.X......", // 3
        "...............", // 2
        "...............", // 1
        "...............", // 0
    },
    { // T9
        "...............", // 19
        "...............", // 18
        ".......X.......", // 17
        "......XXX......", // 16
        ".....XXXXX.....", // 15
        "....XXXXXXX....", // 14
        "....XXXXXXX....", // 13
        "...XXXXXXXXX...", // 12
        "...XXXXXXXXX...", // 11
        "...XXXXXXXXX...", // 10
        "...XXXXXXXXX...", // 9
        "...XXXXXXXXX...", // 8
        "...XXXXXXXXX...", // 7
        "....XXXXXXX....", // 6
        "....XXXXXXX....", // 5
        ".....XXXXX.....", // 4
        "......XXX......", // 3
        ".......X.......", // 2
        "...............", // 1
        "...............", // 0
    },
};
// clang-format on

void PlaySound(const char* name)
{
    // With no SoundManager to be found the sound is skipped, so callers need no check of their
    // own.
    if (SoundManager* sound = Find<SoundManager>())
        sound->PlayAudio(name);
}

// Lets an unset transform pass through as a null object, so a missing root needs no separate test
// at the call.
engine::GameObject* ObjectOf(engine::Transform* t)
{
    return t ? t->gameObject() : nullptr;
}

bool IsShown(const Brick* b)
{
    // activeInHierarchy also takes the parents into account, so a brick that is active itself but
    // sits under a hidden root does not count as shown.
    return b != nullptr && b->gameObject()->activeInHierarchy();
}

constexpr char kCheckSpeedInvoke[] = "CheckSpeed";
// Invoke and CancelInvoke have to use the same key for the power-up tick; with two different keys
// the pending tick would survive the cancel and the timers would count down twice as fast.
constexpr char kPowerUpTickInvoke[] = "UpdatePowerUpsCDTime";
constexpr char kLayoutInvoke[] = "UpdateLevelBricks";

} // namespace

GamePlayManager::GamePlayManager() = default;
GamePlayManager::~GamePlayManager() = default;

void GamePlayManager::Awake()
{
    SetInstance(this);
}

// ---------------------------------------------------------------------------------------------------------------
// Field build and level layout

std::vector<std::vector<int>> GamePlayManager::BrickTemplates()
{
    // Turns the drawings into lists of cell indices, where index = column * kRows + row with row 0
    // at the bottom. The X in column 2 of T0's row 5 becomes 2 * 20 + 5 = 45.
    std::vector<std::vector<int>> out(kTemplateCount);
    for (int t = 0; t < kTemplateCount; ++t)
    {
        for (int column = 0; column < kColumns; ++column)
            for (int row = 0; row < kRows; ++row)
                if (kTemplateRows[t][kRows - 1 - row][column] == 'X')
                    out[static_cast<size_t>(t)].push_back(column * kRows + row);
    }
    return out;
}

void GamePlayManager::ApplyLayerMatrix()
{
    // The names have to be registered before the NameToLayer calls below can look them up, and
    // before SetCornerPoint reads the same layers into its fields.
    engine::Physics2D::SetLayerName(10, kBrickLayerName);
    engine::Physics2D::SetLayerName(11, kSplashLayerName);
    engine::Physics2D::SetLayerName(12, kCannonAreaLayerName);
    engine::Physics2D::SetLayerName(13, kFreezesTargetLayerName);
    const int ball = engine::Physics2D::NameToLayer(UConst::BALL_TAG);
    const int cannon = engine::Physics2D::NameToLayer(UConst::BALLTAG_CANNON);
    const int brick = engine::Physics2D::NameToLayer(kBrickLayerName);
    const int splash = engine::Physics2D::NameToLayer(kSplashLayerName);
    const int cannonArea = engine::Physics2D::NameToLayer(kCannonAreaLayerName);
    // Balls pass through each other: hundreds of them would otherwise jam the field.
    engine::Physics2D::IgnoreLayerCollision(ball, ball);
    engine::Physics2D::IgnoreLayerCollision(ball, cannon);
    engine::Physics2D::IgnoreLayerCollision(cannon, cannon);
    // So the engine moves them as balls: their cost grows with their number.
    engine::Physics2D::SetBallLayers((1u << ball) | (1u << cannon));
    // The cannon ball ploughs through bricks without bouncing; its trigger area (a sensor child on the ball's
    // body, on its own layer) is what deals the cannon damage on entering a brick.
    engine::Physics2D::IgnoreLayerCollision(cannon, brick);
    // The freeze target drifts over everything and bounces off the walls only (the default layer).
    const int freezesTarget = engine::Physics2D::NameToLayer(kFreezesTargetLayerName);
    // Starts at 1 so that layer 0, the default one the walls are on, keeps colliding with the
    // freeze target. Starting at 0 would let the target drift out of the field.
    for (int layer = 1; layer < engine::Physics2D::kLayerCount; ++layer)
        engine::Physics2D::IgnoreLayerCollision(freezesTarget, layer);
    // Plasma splashes and the cannon area only ever meet bricks.
    for (int layer = 0; layer < engine::Physics2D::kLayerCount; ++layer)
    {
        if (layer != brick)
        {
            // The loop also covers the splash and cannon area layers themselves, so two splashes,
            // two cannon areas, or one of each pass through one another.
            engine::Physics2D::IgnoreLayerCollision(splash, layer);
            engine::Physics2D::IgnoreLayerCollision(cannonArea, layer);
        }
    }
}

void GamePlayManager::SetCornerPoint(engine::Vector3 topLeftV3, engine::Vector3 topRightV3,
                                     engine::Vector3 bottomLeftV3, engine::Vector3 bottomRightV3)
{
    // The grid and the template list are filled once per scene.
    if (m_fieldBuilt)
        return;
    // Set before the build, so a second call returns at once and cannot append the layouts or
    // create the bricks again. FightBoss also reads it and refuses a fight until the field exists.
    m_fieldBuilt = true;

    ballLayer = engine::Physics2D::NameToLayer(UConst::BALL_TAG);
    cannonBallLayer = engine::Physics2D::NameToLayer(UConst::BALLTAG_CANNON);
    // A negative result means that the layer name is unknown; the field then keeps the value it
    // already had. The brick layer has to be settled before CreateBricksList, which stamps it on
    // each brick, and BrickAt later shifts a bit by it.
    if (const int l = engine::Physics2D::NameToLayer(kBrickLayerName); l >= 0)
        brickLayer = l;
    if (const int l = engine::Physics2D::NameToLayer(kSplashLayerName); l >= 0)
        splashLayer = l;
    if (const int l = engine::Physics2D::NameToLayer(kCannonAreaLayerName); l >= 0)
        cannonAreaLayer = l;

    // The corner objects have to be moved before FitWalls and CreateOffsetCollider run: the first
    // reads topLeft and bottomRight back, the second hangs its bumpers on the corners.
    if (topLeft)
        topLeft->SetPosition(topLeftV3);
    if (topRight)
        topRight->SetPosition(topRightV3);
    if (bottomLeft)
        bottomLeft->SetPosition(bottomLeftV3);
    if (bottomRight)
        bottomRight->SetPosition(bottomRightV3);

    const float width = topRightV3.x - topLeftV3.x;
    const float height = topLeftV3.y - bottomLeftV3.y;
    // The field is split into 15 columns and 20 rows whatever its shape, so cells need not be
    // square. A field 15 wide and 10 high gives cells of 1 by 0.5.
    cellWidth = width / kColumns;
    cellHeight = height / kRows;
    const engine::Vector3 centre{(topLeftV3.x + bottomRightV3.x) / 2.f, (topLeftV3.y + bottomRightV3.y) / 2.f, 0.f};

    // The gold brick spans 3 by 3 cells and its centre lies three cell heights above the field
    // centre. With cells of 1 by 0.5 it is 3 wide and 1.5 high, placed 1.5 above the middle.
    goldBrickScale = {3.f * cellWidth, 3.f * cellHeight, 0.f};
    goldBrickPos = {centre.x, centre.y + 3.f * cellHeight, 0.f};
    if (goldBrick)
    {
        goldBrick->transform().SetPosition(goldBrickPos);
        goldBrick->SetSize({goldBrickScale.x, goldBrickScale.y});
    }

    // The boss brick spans 5 by 7 cells around the exact centre. Its scale is also used as a plain
    // size below, where half of it added to or taken from the position gives two opposite corners.
    bossBrickScale = {5.f * cellWidth, 7.f * cellHeight, 0.f};
    bossBrickPos = centre;
    if (bossBrick)
    {
        bossBrick->transform().SetPosition(bossBrickPos);
        bossBrick->SetSize({bossBrickScale.x, bossBrickScale.y});
    }
    // The boss's screen overlay covers the boss brick: centre, upper-right and lower-left corners on screen.
    if (engine::Camera* cam = engine::Camera::main())
        GameSignals::Raise(&GameSignals::bossBrickPlaced, cam->WorldToScreenPoint(bossBrickPos),
                           cam->WorldToScreenPoint(bossBrickPos + bossBrickScale / 2.f),
                           cam->WorldToScreenPoint(bossBrickPos - bossBrickScale / 2.f));

    // Positions are stored in the order of the cell indices, column by column from the bottom up,
    // so that an index from a layout can be used directly. The 0.5 moves from a cell's corner to
    // its centre: with cells 1 wide, column 2 lies 2.5 to the right of the left edge.
    cellPosList.clear();
    cellPosList.reserve(kCellCount);
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            cellPosList.push_back({bottomLeftV3.x + cellWidth * (static_cast<float>(column) + 0.5f),
                                   bottomLeftV3.y + cellHeight * (static_cast<float>(row) + 0.5f), 0.f});

    // The order of these calls matters. The layouts and the bricks must exist before
    // UpdateLevelBricks pairs them, and the level's free cells are worked out before balls are
    // added. ResetBallPosition, called from UpdateLevelBricks, finds an empty roster this first
    // time and moves nothing.
    FitWalls(width, height);
    InitCellPosIndexTemplate();
    CreateBricksList();
    UpdateLevelBricks();
    InitSpawnBalls();
    CreateOffsetCollider(width, height);
    if (LaserManager* lasers = Find<LaserManager>())
    {
        lasers->InitGoldBrickInfo(goldBrickPos, goldBrickScale.x, goldBrickScale.y);
        lasers->InitBossBrickInfo(bossBrickPos, bossBrickScale.x, bossBrickScale.y);
        lasers->InitLaser(cellWidth, cellHeight, topLeftV3.xy(), topRightV3.xy(), bottomLeftV3.xy(),
                          bottomRightV3.xy());
    }
    // The first check waits 3 seconds; CheckSpeed then schedules itself every 2 seconds.
    Invoke(kCheckSpeedInvoke, 3.f, [this] { CheckSpeed(); });
}

void GamePlayManager::FitWalls(float width, float height)
{
    // Walls sit just outside the field, one cell thick, overlapping at the corners so no ball slips out.
    const float thickX = std::max(cellWidth, 0.5f);
    // The floor of 0.5 keeps the walls from becoming thin when cells are small. A cell height of
    // 0.2 still gives a wall 0.5 thick.
    const float thickY = std::max(cellHeight, 0.5f);
    const engine::Vector3 tl = topLeft ? topLeft->position() : engine::Vector3{};
    const engine::Vector3 br = bottomRight ? bottomRight->position() : engine::Vector3{};
    const float cx = (tl.x + br.x) / 2.f;
    const float cy = (tl.y + br.y) / 2.f;
    // A wall that is not set is skipped, and one without a box collider is moved but not resized.
    auto fit = [](engine::GameObject* wall, engine::Vector3 pos, engine::Vector2 size) {
        if (wall == nullptr)
            return;
        wall->transform().SetPosition(pos);
        if (auto* box = wall->GetComponent<engine::BoxCollider2D>())
            box->SetSize(size);
    };
    // Each wall is shifted outwards by half its thickness, so its inner face lies exactly on the
    // field's edge. The extra two thicknesses in length close the corners: a field 15 wide with
    // walls 1 thick gets a top wall 17 long, reaching 1 past each side.
    fit(wallTop, {cx, tl.y + thickY / 2.f, 0.f}, {width + 2.f * thickX, thickY});
    fit(wallBottom, {cx, br.y - thickY / 2.f, 0.f}, {width + 2.f * thickX, thickY});
    fit(wallLeft, {tl.x - thickX / 2.f, cy, 0.f}, {thickX, height + 2.f * thickY});
    fit(wallRight, {br.x + thickX / 2.f, cy, 0.f}, {thickX, height + 2.f * thickY});
}

void GamePlayManager::InitCellPosIndexTemplate()
{
    // Appends without clearing; the guard in SetCornerPoint is what keeps each layout in the list
    // just once.
    for (auto& t : BrickTemplates())
        cellPosTemplateList.push_back(std::move(t));
}

void GamePlayManager::CreateBricksList()
{
    // Creates the bricks once, and each level reuses them by moving and updating them. Without a
    // template the list stays empty, and UpdateLevelBricks then places no bricks.
    if (brickTemplate == nullptr)
        return;
    bricksList.reserve(kBricksPerLevel);
    for (int i = 0; i < kBricksPerLevel; ++i)
    {
        Brick* brick = Util::CreateItem<Brick>(brickTemplate, ObjectOf(brickRoot));
        // Stops at the first failure and keeps the bricks made so far. UpdateLevelBricks copes
        // with a shorter list because it places only as many bricks as both the list and the
        // layout hold.
        if (brick == nullptr)
            return;
        brick->gameObject()->name = "bricksList[" + std::to_string(i) + "]";
        brick->gameObject()->layer = brickLayer;
        brick->transform().SetLocalScale(engine::Vector3::one());
        brick->SetSize({cellWidth, cellHeight});
        // Bricks wait inactive until a layout gives them a cell, so none of them shows up or is
        // hit on a gold level before that.
        brick->gameObject()->SetActive(false);
        bricksList.push_back(brick);
    }
}

int GamePlayManager::BlackBrickCount(int level)
{
    // Levels up to 100 have no black bricks. Above that it is a tenth of the level, rounded up:
    // 101 gives 11 and 999 gives 100.
    if (level <= 100)
        return 0;
    // From 1000 on only the last three digits count, so the share starts over with each thousand:
    // 1001 gives 1, and 1234 becomes 234 and gives 24. This keeps the count at 100 or below,
    // however high the level climbs.
    const int base = level <= 999 ? level : level % 1000;
    return static_cast<int>(std::ceil(static_cast<float>(base) / 10.f));
}

// Lays out the level held in DataManager, so the caller has to store a new level before calling.
// Each tenth level gets the single gold brick, the others a layout from the list. It works during
// a boss fight too: bricks are made active under a hidden root and appear when the root does.
void GamePlayManager::UpdateLevelBricks()
{
    const int L = DataManager::Instance()->curLevel;
    // The map describes the current layout only. A gold level leaves it empty, since none of the
    // pooled bricks has a cell then.
    cellIndexBrickDic.clear();
    GameSignals::Raise(&GameSignals::levelShown, L);
    if (L < 200 && L % 2 == 0)
        GameSignals::Raise(&GameSignals::adOfferDue);

    if (L % 10 == 0)
    {
        // One brick stands for the whole level, so the first OnBrickHide call after this completes
        // it.
        activeBrickCount = 1;
        GameSignals::Raise(&GameSignals::adOfferDue);
        if (goldBrick)
        {
            // Laid out during a fight (a prestige claim), it waits for the fight's end like the pooled bricks.
            m_goldBrickPutAway = IsInBossFight();
            goldBrick->gameObject()->SetActive(!m_goldBrickPutAway);
            goldBrick->UpdateBrick(L, BrickType::Gold);
        }
    }
    else
    {
        // Drops a mark left by an earlier gold level; otherwise the end of a boss fight would
        // bring the gold brick back into a level made of normal bricks.
        m_goldBrickPutAway = false;
        const int black = BlackBrickCount(L);
        // The counters come from kBricksPerLevel and not from the number of bricks placed below.
        // Each layout therefore has to mark exactly that many cells: with fewer the level could
        // never be completed, with more it would end early. The ten layouts mark 100 cells each.
        activeBrickCount = kBricksPerLevel;
        activeNormalBrickCount = kBricksPerLevel - black;
        // The index wraps here, at its next use, because the increment below may leave it one past
        // the end. Gold levels do not advance it, so the layout after one follows on from the
        // level before it.
        if (posTemplateIndex >= static_cast<int>(cellPosTemplateList.size()))
            posTemplateIndex = 0;
        if (!cellPosTemplateList.empty())
        {
            const std::vector<int>& T = cellPosTemplateList[static_cast<size_t>(posTemplateIndex)];
            // Has to come before ResetBallPosition at the end, which puts the balls on the cells
            // that this layout leaves free.
            UpdateTempPosList(T);
            const size_t n = std::min(T.size(), bricksList.size());
            for (size_t i = 0; i < n; ++i)
            {
                Brick* brick = bricksList[i];
                brick->gameObject()->SetActive(true);
                cellIndexBrickDic[T[i]] = brick;
                brick->transform().SetPosition(cellPosList[static_cast<size_t>(T[i])]);
                // The first bricks in the layout's order become the black ones, filling columns
                // from the left and from the bottom up. Level 101 has 11: on T0 that is the whole
                // of column 2 and the lowest brick of column 3.
                brick->UpdateBrick(L, static_cast<int>(i) < black ? BrickType::Black : BrickType::Normal);
            }
        }
        posTemplateIndex += 1;
    }
    ResetBallPosition();
}

// Collects the cells where balls may start. Only even indices are tried, and as a column has 20
// cells an even index means an even row. On T0 index 44 (column 2, row 4) is free and kept, while
// 46 (row 6) holds a brick and is left out. The list passed in must be sorted.
void GamePlayManager::UpdateTempPosList(const std::vector<int>& curBrickList)
{
    tempStartPosIndexList.clear();
    for (int i = 0; i < kCellCount; i += 2)
        if (!std::binary_search(curBrickList.begin(), curBrickList.end(), i))
            tempStartPosIndexList.push_back(i);
}

// Spreads the roster over the free cells of the last layout. Gold levels do not refresh that list,
// so they reuse the one from the level before; if there has been none yet, the fixed start cells
// serve instead.
void GamePlayManager::ResetBallPosition()
{
    const std::vector<int>& R = tempStartPosIndexList.empty() ? startPosIndexList : tempStartPosIndexList;
    if (R.empty() || cellPosList.empty())
        return;
    auto place = [&](BaseBall* ball) {
        // The cursor is shared with AddBall and carries over between calls, while the lists differ
        // in length, so it has to be checked before each use.
        if (curBallPosIndex >= static_cast<int>(R.size()))
            curBallPosIndex = 0;
        ball->transform().SetPosition(cellPosList[static_cast<size_t>(R[static_cast<size_t>(curBallPosIndex)])]);
    };
    for (BaseBall* ball : ballList)
    {
        // Extra balls take the cells ahead of their parent, one step each, and the parent then
        // moves on by two. From cursor 0, a scatter ball with two extras puts them on entries 0
        // and 1 and itself on entry 2, and the next ball starts at entry 4.
        if (ball->tempBallData && ball->tempBallData->ballType == BallType::SCATTER)
            for (BaseBall* extra : ball->extraBallList)
            {
                place(extra);
                curBallPosIndex += 1;
            }
        place(ball);
        curBallPosIndex += 2;
    }
}

// Gives the first fixed start cell regardless of the current layout, or the origin while the grid
// or the start list is empty.
engine::Vector3 GamePlayManager::GetStartPos() const
{
    if (startPosIndexList.empty() || cellPosList.empty())
        return {};
    return cellPosList[static_cast<size_t>(startPosIndexList.front())];
}

bool GamePlayManager::IsGoldLevel() const
{
    // Tells whether the gold brick is on the field now, not whether the level is a multiple of
    // ten: during a boss fight, or once the brick is gone, this is false.
    return IsShown(goldBrick);
}

bool GamePlayManager::IsBossLevel() const
{
    return IsShown(bossBrick);
}

engine::Color GamePlayManager::GetBrickColor(int hp) const
{
    if (brickColorList.empty())
        return engine::Color::white();
    // Colours repeat as hp grows: with 5 colours, hp 12 uses entry 2. hp must not be negative,
    // because the remainder would be negative too and become a huge index.
    return brickColorList[static_cast<size_t>(hp % static_cast<int>(brickColorList.size()))];
}

void GamePlayManager::CreateOffsetCollider(float width, float height)
{
    if (bumperTemplate == nullptr)
        return;
    // A bumper's radius is 0.3 of a cell height and every fifth slot is used, which puts
    // neighbours 10 radii, or three cell heights, apart. The loops below count slots of one
    // diameter.
    const float r = 0.3f * cellHeight;
    if (r <= 0.f)
        return;
    // The template is resized before it is copied, so each bumper starts with the right radius and
    // face.
    if (auto* circle = bumperTemplate->GetComponent<engine::CircleCollider2D>())
        circle->SetRadius(r);
    if (auto* face = bumperTemplate->GetComponent<engine::SpriteRenderer>())
        face->size = {2.f * r, 2.f * r};
    const int nW = static_cast<int>(width / (2.f * r));
    // Rounds down to whole slots. The height is 20 cells of 1 / 0.3 radii each, so 20 / 0.6 = 33
    // slots fit, and slots 0, 5, up to 30 give 7 bumpers on each upright side.
    const int nH = static_cast<int>(height / (2.f * r));
    int made = 0;
    auto make = [&](engine::Transform* corner, engine::Vector3 offset) {
        if (corner == nullptr)
            return;
        // Bumpers become children of a corner object and are placed by local offset, so they
        // follow their corner if it moves.
        engine::GameObject* bumper = Util::InstantiateItem(bumperTemplate, corner->gameObject());
        bumper->name = "bumper[" + std::to_string(made++) + "]";
        bumper->transform().SetLocalPosition(offset);
    };
    for (int i = 0; i < nW; ++i)
        if (i % 5 == 0)
        {
            make(topLeft, {2.f * r * static_cast<float>(i), 0.f, 0.f});
            make(bottomLeft, {2.f * r * static_cast<float>(i), 0.f, 0.f});
        }
    for (int i = 0; i < nH; ++i)
        if (i % 5 == 0)
        {
            // The right side is built upwards from the bottom corner and the left side downwards
            // from the top one, hence the opposite signs.
            make(bottomRight, {0.f, 2.f * r * static_cast<float>(i), 0.f});
            make(topLeft, {0.f, -2.f * r * static_cast<float>(i), 0.f});
        }
}

// ---------------------------------------------------------------------------------------------------------------
// Ball roster and speed check

void GamePlayManager::InitSpawnBalls()
{
    DataManager* dm = DataManager::Instance();
    for (const BallKindDef& kind : BallCatalogue::Buyable())
    {
        int n = 0;
        if (!dm->GetBallCount(kind.kind, n) || n <= 0)
            continue;
        TempBallData* tbd = dm->GetTempBallData(kind.kind);
        // These balls are already part of the saved count, so true is passed to keep AddBall from
        // counting them a second time.
        for (int i = 0; i < n; ++i)
            AddBall(tbd, true);
    }
}

// Puts one ball of the given kind into play. Pass isInit as false only for a ball that is new to
// the player, since that also raises the saved count. Nothing is added or counted if the data, the
// pool or the ball is missing.
void GamePlayManager::AddBall(TempBallData* tbd, bool isInit)
{
    if (tbd == nullptr)
        return;
    TessarPool* pool = Find<TessarPool>();
    BaseBall* ball = pool ? pool->GetBaseBall(ballRoot) : nullptr;
    if (ball == nullptr)
        return;
    if (curBallPosIndex >= static_cast<int>(startPosIndexList.size()))
        curBallPosIndex = 0;
    if (!cellPosList.empty() && !startPosIndexList.empty())
        ball->transform().SetLocalPosition(
            cellPosList[static_cast<size_t>(startPosIndexList[static_cast<size_t>(curBallPosIndex)])]);
    curBallPosIndex += 1;
    engine::GameObject* go = ball->gameObject();
    // A ball from the pool may have served as another kind before, so its tag, layer and name are
    // written on each use. The layer decides whether it bounces off bricks or passes through them.
    go->tag = GetBallTag(tbd->ballType);
    go->layer = GetBallLayer(tbd->ballType);
    go->name = "ballList[" + std::to_string(ballList.size()) + "]";
    ball->Init(tbd);
    ballList.push_back(ball);
    if (!isInit)
        DataManager::Instance()->AddBallCount(tbd->ballType, 1);
}

// Adds balls without touching the saved count, so the caller has to keep that count right.
void GamePlayManager::InitSpwanBalls(TempBallData* tbd, int count)
{
    for (int i = 0; i < count; ++i)
        AddBall(tbd, true);
}

// Takes out the first ball of the kind and lowers the saved count by one. If the roster has none
// of that kind, the count stays as it is.
void GamePlayManager::RemoveBall(BallType bt)
{
    for (auto it = ballList.begin(); it != ballList.end(); ++it)
    {
        BaseBall* ball = *it;
        if (ball->tempBallData && ball->tempBallData->ballType == bt)
        {
            if (TessarPool* pool = Find<TessarPool>())
                pool->RecycleBaseBall(ball);
            ballList.erase(it);
            DataManager::Instance()->RemoveBallCount(bt, 1);
            // erase has made the iterator invalid, so the loop must end here and not go on to the
            // next ball.
            return;
        }
    }
}

// Visits each roster ball and, right after a scatter ball, its extras. fn must not add or remove
// balls: that would invalidate the loops running over these lists.
void GamePlayManager::ForEachBoughtBallAndExtra(const std::function<void(BaseBall*)>& fn)
{
    for (BaseBall* ball : ballList)
    {
        fn(ball);
        if (ball->tempBallData && ball->tempBallData->ballType == BallType::SCATTER)
            for (BaseBall* extra : ball->extraBallList)
                fn(extra);
    }
}

void GamePlayManager::CheckSpeed()
{
    ForEachBoughtBallAndExtra([](BaseBall* b) { b->CheckSpeed(); });
    // Schedules its own next run, so a single call from SetCornerPoint keeps the check going.
    Invoke(kCheckSpeedInvoke, 2.f, [this] { CheckSpeed(); });
}

BigNumber GamePlayManager::AllBallTotalPower()
{
    // The sum starts from zero on each call, so it follows changes in power. Only roster balls
    // with data count; extra balls and the snowball are left out.
    allBallTotalDamage = BigNumber();
    for (BaseBall* ball : ballList)
        if (ball->tempBallData)
            allBallTotalDamage += BigNumber(ball->tempBallData->finalPower);
    return allBallTotalDamage;
}

void GamePlayManager::UpdateBallTrail()
{
    ForEachBoughtBallAndExtra([](BaseBall* b) { b->UpdateTrail(); });
    // The snowball is not in the roster, so the walk above does not reach it.
    if (snowBall)
        snowBall->UpdateTrail();
}

std::string GamePlayManager::GetBallTag(BallType bt)
{
    // The roster holds bought balls only: a kind without a buy button gets no tag here.
    const BallKindDef* k = BallCatalogue::Find(bt);
    return k != nullptr && k->buyable ? k->tag : "";
}

int GamePlayManager::GetBallLayer(BallType bt) const
{
    const BallKindDef* k = BallCatalogue::Find(bt);
    // A kind missing from the catalogue gets the ordinary ball layer, so it still bounces off
    // bricks.
    return k != nullptr && k->cannonLayer ? cannonBallLayer : ballLayer;
}

void GamePlayManager::FreezesBall(BallType bt, bool isF)
{
    for (BaseBall* ball : ballList)
        if (ball->tempBallData && ball->tempBallData->ballType == bt)
            ball->FreezesBall(isF);
}

// ---------------------------------------------------------------------------------------------------------------
// Ball helpers

engine::Sprite GamePlayManager::GetBallSprite(BallType bt) const
{
    const int i = BallCatalogue::IndexOf(bt);
    // The sprites follow the catalogue's order. An unknown kind or a list that is too short gives
    // an empty sprite instead of a read past the end.
    if (i < 0 || i >= static_cast<int>(ballSprite.size()))
        return {};
    return ballSprite[static_cast<size_t>(i)];
}

// A visible gold or boss brick is returned without measuring, because the pooled bricks are not in
// play then. The result is null when no brick qualifies, so callers have to check it.
Brick* GamePlayManager::GetNearestBrick(engine::Vector3 ballPos) const
{
    if (IsGoldLevel())
        return goldBrick;
    if (IsBossLevel())
        return bossBrick;
    Brick* best = nullptr;
    float bestDistance = 0.f;
    for (Brick* brick : bricksList)
    {
        if (brick->isHide)
            continue;
        // Black bricks are passed over as long as normal ones remain and become targets only when
        // activeNormalBrickCount reaches zero. That count therefore has to stay in step with the
        // bricks, which is why OnBrickHide lowers it for normal bricks only.
        if (activeNormalBrickCount > 0 && brick->brickType == BrickType::Black)
            continue;
        // The squared distance gives the same order as the distance itself. On a tie the brick
        // that comes first in the list is kept.
        const float d = Util::SqrDistance(brick->transform().position(), ballPos);
        if (best == nullptr || d < bestDistance)
        {
            best = brick;
            bestDistance = d;
        }
    }
    return best;
}

void GamePlayManager::CreatePlasmaSplashDamage(TempBallData* tbd, engine::Vector3 pos)
{
    if (tbd == nullptr)
        return;
    TessarPool* pool = Find<TessarPool>();
    PlasmaBall* splash = pool ? pool->GetPlasmaBall(plasmaDamageRoot) : nullptr;
    if (splash == nullptr)
        return;
    splash->gameObject()->layer = splashLayer;
    // The scale is zeroed before Init so that a splash from the pool starts from nothing and does
    // not show at its former full size.
    splash->transform().SetLocalScale(engine::Vector3::zero());
    splash->transform().SetPosition(pos);
    const float range = static_cast<float>(tbd->range);
    // The range is a diameter in cell heights. With range 3 and a cell height of 0.5 the picture
    // is 1.5 wide and the trigger radius 0.75, so the two match.
    const float side = cellHeight * range;
    splash->Init(cellHeight * (range * 0.5f), {side, side});
}

// ---------------------------------------------------------------------------------------------------------------
// Level completion and prestige

void GamePlayManager::OnBrickHide(BrickType bt)
{
    // Keeps the count from before the decrement, so that only the step from 1 to 0 completes the
    // level. Reports arriving at 0 or below end at the test further down and cannot raise the
    // level again.
    const int before = activeBrickCount;
    activeBrickCount -= 1;
    if (bt == BrickType::Normal)
        activeNormalBrickCount -= 1;
    // Lets go of a brick that has vanished under the finger, so Update does not press it after
    // UpdateLevelBricks has put it to use again.
    if (m_heldBrick != nullptr && m_heldBrick->isHide)
        m_heldBrick = nullptr;
    if (before != 1)
        return;

    DataManager* dm = DataManager::Instance();
    // The bonus is based on the level just completed, so it is read and paid before the level goes
    // up. A bonus of 2 on level 50 pays 100.
    const int L = dm->curLevel;
    // The main panel shows the banner and pays the bonus; without one there is no banner, but the bonus is
    // still the player's.
    GameSignals* signals = GameSignals::Current();
    if (signals && !signals->levelCompleted.Empty())
        signals->levelCompleted(dm->prestigeLevelCompleteCashBonus);
    else if (dm->prestigeLevelCompleteCashBonus > 0)
        dm->LevelCompleteAddMoney(BigNumber(static_cast<double>(dm->prestigeLevelCompleteCashBonus) * L));
    // The level is a counter: it stops at the cap.
    dm->UpdateCurLevel(L < UConst::Value_MaxInt ? L + 1 : L);
    // Has to follow the level update, since the layout reads the level from DataManager. It also
    // resets the brick counters.
    UpdateLevelBricks();
}

// Clears the field for a new run: bricks are hidden, balls go back to the pool and power-ups end.
// The saved ball counts and the level are not changed here. The new layout follows 0.1 seconds
// later and uses whatever level is stored by then.
void GamePlayManager::OnPrestigeClaim()
{
    for (Brick* brick : bricksList)
        brick->HideBrick();
    if (goldBrick && !goldBrick->isHide)
        goldBrick->HideBrick();
    m_heldBrick = nullptr;

    GameManager* gm = Find<GameManager>();
    const PrestigeAdType bonus = gm ? gm->prestigeAdType : PrestigeAdType::None;
    if (bonus == PrestigeAdType::KeepABall)
    {
        if (!ballList.empty())
        {
            const int pick = engine::Random::Global().Range(0, static_cast<int>(ballList.size()));
            // Has to happen before the roster is emptied below. What is kept is the kind's data
            // and not the ball, which goes back to the pool with the others.
            randomTempBallData = ballList[static_cast<size_t>(pick)]->tempBallData;
        }
        else
            randomTempBallData = nullptr;
    }

    TessarPool* pool = Find<TessarPool>();
    for (BaseBall* ball : ballList)
    {
        ball->gameObject()->SetActive(false);
        for (BaseBall* extra : ball->extraBallList)
            pool->RecycleBaseBall(extra);
        // The extras now belong to the pool. Clearing the list before the parent is recycled keeps
        // the parent from holding on to balls that may soon be used elsewhere.
        ball->extraBallList.clear();
        pool->RecycleBaseBall(ball);
    }
    ballList.clear();
    posTemplateIndex = 0;

    // Zero does not stop a power-up by itself. The tick called below sees a running one with no
    // time left, switches it off and hides its object.
    cashedUpEndTime = 0;
    clickFrenzyEndTime = 0;
    demonCoreEndTime = 0;
    snowBallEndTime = 0;
    goldX2EndTime = 0;
    UpdatePowerUpsCDTime();

    Invoke(kLayoutInvoke, 0.1f, [this] { UpdateLevelBricks(); });
}

// ---------------------------------------------------------------------------------------------------------------
// Power-up timers

void GamePlayManager::UsePowerUps(PowerUpType put)
{
    DataManager* dm = DataManager::Instance();
    int64_t duration = 30;
    // Doubling comes before the extra minute, so both together give 30 * 2 + 60 = 120 seconds and
    // not 180. The extra alone gives 90.
    if (dm->powerUpTimex2)
        duration *= 2;
    if (dm->powerUpAddDur)
        duration += 60;
    switch (put)
    {
    case PowerUpType::CashedUp:
        cashedUpEndTime = duration;
        powerCashedUp = true;
        PlaySound("CashedUp");
        break;
    case PowerUpType::ClickFrenzy:
        clickFrenzyEndTime = duration;
        if (clickFrenzyCollider)
        {
            clickFrenzyCollider->Init();
            clickFrenzyCollider->gameObject()->SetActive(true);
        }
        powerClickFrenzy = true;
        PlaySound("TapNewBall");
        break;
    case PowerUpType::DemonCore:
        demonCoreEndTime = duration;
        powerDemonCore = true;
        if (demonCore)
            demonCore->ShowDemonCore();
        PlaySound("DemonCore2");
        break;
    case PowerUpType::SnowBall:
        snowBallEndTime = duration;
        // The snowball has no catalogue purchase behind it, so its data is filled in here, before
        // Init receives it. finalSpeedSqr has to remain the square of finalSpeed.
        dm->snowBallData.ballType = BallType::SnowBall;
        dm->snowBallData.finalPower = 1;
        dm->snowBallData.finalSpeed = 1;
        dm->snowBallData.finalSpeedSqr = 1;
        if (snowBall)
        {
            // A snowball coming into play rolls out from the balls' start cell; one already rolling goes on
            // from where it is.
            engine::GameObject* snow = snowBall->gameObject();
            if (!snow->activeInHierarchy())
                snow->transform().SetPosition(GetStartPos());
            snow->SetActive(true);
            snowBall->Init(&dm->snowBallData);
        }
        powerSnowBall = true;
        PlaySound("NewBall");
        break;
    case PowerUpType::GoldX2:
        goldX2EndTime = duration;
        powerGoldx2 = true;
        dm->SetDoubleGold(true);
        PlaySound("CashedUp");
        break;
    }
    dm->UsePowerUp(put);
    GameSignals::Raise(&GameSignals::powerUpsChanged);
    // Only the first power-up starts the tick; later ones join the one already running. The direct
    // call takes the first second off at once, so 30 becomes 29, reaches 0 after 29 seconds and
    // ends at 30. One that joins between ticks may last up to a second longer.
    if (!powerCDIng)
    {
        UpdatePowerUpsCDTime();
        powerCDIng = true;
    }
    if (AchievementManager* am = Find<AchievementManager>())
        am->UpdatePowerUpsUseCount(put);
}

void GamePlayManager::UpdatePowerUpsCDTime()
{
    // Becomes true if at least one power-up still has time to run, which decides whether another
    // tick is scheduled.
    bool any = false;
    // Returns true only on the tick that ends a power-up, so the hiding below happens once. A
    // power-up at 0 ends on the next tick, not on the one that brought it to 0.
    auto tick = [&any](bool& running, int64_t& left) -> bool {
        if (!running)
            return false;
        if (left <= 0)
        {
            running = false;
            return true;
        }
        left -= 1;
        any = true;
        return false;
    };
    tick(powerCashedUp, cashedUpEndTime);
    // tick stands first in the condition because it has to run even when the object is missing;
    // the other way round the timer would never count down.
    if (tick(powerClickFrenzy, clickFrenzyEndTime) && clickFrenzyCollider)
        clickFrenzyCollider->gameObject()->SetActive(false);
    if (tick(powerDemonCore, demonCoreEndTime) && demonCore)
        demonCore->HideDemonCore();
    if (tick(powerSnowBall, snowBallEndTime) && snowBall)
        snowBall->gameObject()->SetActive(false);
    tick(powerGoldx2, goldX2EndTime);

    GameSignals::Raise(&GameSignals::powerUpsChanged);
    // One tick at a time: a direct call (a prestige claim) replaces the one already scheduled.
    CancelInvoke(kPowerUpTickInvoke);
    if (any)
        Invoke(kPowerUpTickInvoke, 1.f, [this] { UpdatePowerUpsCDTime(); });
    else
        powerCDIng = false;
}

int GamePlayManager::GetDemonCoreDamage() const
{
    // Integer division raises the damage by one every ten levels: level 9 gives 1, level 10 gives
    // 2 and level 125 gives 13.
    return DataManager::Instance()->curLevel / 10 + 1;
}

void GamePlayManager::PrestigeResetPowerUp()
{
    // With all times at zero the call below ends each running power-up at once, without waiting
    // for the next second.
    cashedUpEndTime = clickFrenzyEndTime = demonCoreEndTime = snowBallEndTime = goldX2EndTime = 0;
    UpdatePowerUpsCDTime();
}

// ---------------------------------------------------------------------------------------------------------------
// Boss fight and its damage lists

void GamePlayManager::ShowBossBrick(int bossLevel)
{
    // One fight at a time: the boss panel charges before it calls, and asks IsInBossFight first.
    if (IsInBossFight() || bossBrick == nullptr)
        return;
    m_bossFight = BossFightState::Fighting;
    // Each fight gets its own number, which the result callback in HideBossBrick compares to tell
    // whether it still belongs to the current fight.
    ++m_bossFightSerial;
    bossBrickInShield = false;
    ResetBallPosition();
    bossBrick->gameObject()->SetActive(true);
    bossBrick->UpdateBrick(bossLevel, BrickType::Boss);
    // Hides the pooled bricks all together through their parent. Their own active flags, positions
    // and counters stay as they are, so the level goes on afterwards where it stopped.
    if (brickRoot)
        brickRoot->gameObject()->SetActive(false);
    // The boss comes first: a gold brick would still take hits (and could complete the level) under the fight.
    m_goldBrickPutAway = goldBrick != nullptr && goldBrick->gameObject()->activeSelf();
    if (m_goldBrickPutAway)
        goldBrick->gameObject()->SetActive(false);
    // A finger still down from before must not go on pressing a brick that is now hidden.
    m_heldBrick = nullptr;
    GameSignals::Raise(&GameSignals::levelTextHidden, true);
}

bool GamePlayManager::FightBoss()
{
    DataManager* dm = DataManager::Instance();
    // The payment comes last in the chain: the tests before it cut the evaluation short, so black
    // bricks are spent only when the fight can really start.
    if (IsInBossFight() || bossBrick == nullptr || !m_fieldBuilt ||
        !dm->UseBlackBrick(DataManager::FightBossUseBB(dm->curBossLevel)))
        return false;
    ShowBossBrick(dm->curBossLevel);
    return true;
}

// Ends the fight in one of two ways. The exit button brings the field back at once and ignores
// result; otherwise the state becomes ResultOpen and the field stays hidden until the close
// callback runs. Outside a fight the call does nothing, so a second call for the same fight has no
// effect.
void GamePlayManager::HideBossBrick(bool result, bool exitBtn)
{
    if (m_bossFight != BossFightState::Fighting)
        return;
    if (exitBtn)
        PutFieldBackAfterBoss();
    else
    {
        if (result)
        {
            DataManager* dm = DataManager::Instance();
            // Only a win raises the boss level, and it stops at the cap instead of overflowing.
            dm->UpdateCurBossLevel(dm->curBossLevel < UConst::Value_MaxInt ? dm->curBossLevel + 1 : dm->curBossLevel);
        }
        m_bossFight = BossFightState::ResultOpen;
    }

    if (bossBrick)
        bossBrick->gameObject()->SetActive(false);
    // The overlay stops the ability timers and ends running effects; the shield is lowered here as well, so a
    // fight without an overlay never leaves the next one shielded.
    GameSignals::Raise(&GameSignals::bossFightHidden);
    bossBrickInShield = false;
    if (freezesTarget)
    {
        freezesTarget->gameObject()->SetActive(false);
        freezesTarget->UnFreezesBall();
    }
    // The fight's data is dropped only after bossFightHidden has been raised. From here on the
    // dump writes null for the boss level.
    bossFightData.reset();
    if (exitBtn)
        return;

    // A callback of an earlier fight (its pop-up closed late, or twice) must not touch a later one.
    const int serial = m_bossFightSerial;
    std::function<void()> close = [this, serial] {
        // Both tests are needed: the serial rejects a callback from an earlier fight, and the
        // state rejects a second call after the field is back.
        if (serial == m_bossFightSerial && m_bossFight == BossFightState::ResultOpen)
            PutFieldBackAfterBoss();
    };
    GameSignals* signals = GameSignals::Current();
    if (signals != nullptr && !signals->bossResultDue.Empty())
        signals->bossResultDue(result, close);
    else
        close();
}

void GamePlayManager::PutFieldBackAfterBoss()
{
    ResetBallPosition();
    if (brickRoot)
        brickRoot->gameObject()->SetActive(true);
    // Shows the gold brick only if the fight put it away or a layout during the fight held it
    // back. On other levels it stays hidden.
    if (m_goldBrickPutAway && goldBrick)
        goldBrick->gameObject()->SetActive(true);
    m_goldBrickPutAway = false;
    m_bossFight = BossFightState::None;
    GameSignals::Raise(&GameSignals::levelTextHidden, false);
}

// Rebuilds both lists from the boss's skills. Each matching skill adds its two ball kinds, so two
// double-damage skills give four entries, and a kind named twice is listed twice. Skills of other
// types add nothing here.
void GamePlayManager::InitBossDamageSkill(const BossBrickData& bbd)
{
    // Clearing first keeps the kinds of the previous boss from carrying over.
    ClearBossDamageSkill();
    for (const BossSkillData& skill : bbd.bossSkillList)
    {
        if (skill.bossSkillType == BossSkillType::DoubleDamage)
        {
            bossDoubleDamageBallList.push_back(skill.ballType1);
            bossDoubleDamageBallList.push_back(skill.ballType2);
        }
        else if (skill.bossSkillType == BossSkillType::HalfDamage)
        {
            bossHalfDamageBallList.push_back(skill.ballType1);
            bossHalfDamageBallList.push_back(skill.ballType2);
        }
    }
}

void GamePlayManager::ClearBossDamageSkill()
{
    bossHalfDamageBallList.clear();
    bossDoubleDamageBallList.clear();
}

std::string GamePlayManager::GetDisableSkillDesc(BossSkillType bst)
{
    // The text key is "Dis" followed by the skill type's name, so a new skill type needs a text
    // under that key.
    return GameText::GetString("Dis" + std::string(ToString(bst)));
}

int GamePlayManager::GetDisableSkillCost(BossSkillType, int level)
{
    // The price is the level itself, whatever the skill: level 7 costs 7.
    return level;
}

BigNumber GamePlayManager::GetDisableSkillCostLarge(BossSkillType, int level)
{
    return BigNumber(10.0, level);
}

// ---------------------------------------------------------------------------------------------------------------
// Taps on the field

Brick* GamePlayManager::BrickAt(engine::Vector2 worldPoint) const
{
    engine::Physics2D* physics = engine::Physics2D::For(world());
    if (physics == nullptr)
        return nullptr;
    // The mask holds the brick layer alone, so balls and splashes over the brick cannot catch the
    // tap. The shift needs a valid layer number.
    engine::Collider2D* hit = physics->OverlapPoint(worldPoint, 1u << static_cast<unsigned>(brickLayer));
    // Looks upwards from the collider, so the brick is also found when the collider sits on a
    // child object.
    return hit ? hit->gameObject()->GetComponentInParent<Brick>() : nullptr;
}

void GamePlayManager::OnFieldPointer(engine::PointerPhase phase, engine::Vector2 worldPoint)
{
    switch (phase)
    {
    case engine::PointerPhase::Down:
        // While Click Frenzy runs its area lies over the field and takes the tap: a ball, not a brick tap.
        if (powerClickFrenzy && clickFrenzyCollider && clickFrenzyCollider->gameObject()->activeInHierarchy() &&
            clickFrenzyCollider->Contains(worldPoint))
        {
            clickFrenzyCollider->OnTap(worldPoint);
            // The tap is used up by the area, so it must not turn into a hold on a brick lying
            // underneath.
            m_pointerHeld = false;
            m_heldBrick = nullptr;
            break;
        }
        m_heldBrick = BrickAt(worldPoint);
        m_pointerHeld = m_heldBrick != nullptr;
        if (m_heldBrick)
        {
            // Starts the hold countdown afresh, so time left from an earlier press does not delay
            // or hasten this one.
            m_heldBrick->pressDamageCd = 0.f;
            // OnBrickHide can clear m_heldBrick if the brick goes, so the call is made through a
            // copy. Both hold fields are set before the tap for the same reason: what the tap
            // changes is not overwritten afterwards.
            Brick* tapped = m_heldBrick;
            tapped->OnTap();
        }
        break;
    // Sliding to another brick does not change the held one; a new press is needed for that.
    case engine::PointerPhase::Move:
        break;
    case engine::PointerPhase::Up:
        m_pointerHeld = false;
        m_heldBrick = nullptr;
        break;
    }
}

void GamePlayManager::Update()
{
    // The hold countdown runs every frame on the brick the finger went down on, as long as it stands.
    if (m_pointerHeld && m_heldBrick != nullptr)
    {
        // Covers a brick that was destroyed and one whose root was hidden. The hold ends for good,
        // and the finger has to go down again to start another.
        if (m_heldBrick->isHide || !m_heldBrick->gameObject()->activeInHierarchy())
        {
            m_heldBrick = nullptr;
            m_pointerHeld = false;
            return;
        }
        m_heldBrick->OnPress();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// State dump

namespace
{

void WriteVector(engine::JsonWriter& w, std::string_view key, engine::Vector2 v)
{
    w.Key(key).BeginArray().Value(v.x).Value(v.y).EndArray();
}

void WriteBrick(engine::JsonWriter& w, const Brick& b, int cell)
{
    w.BeginObject();
    w.Field("name", b.gameObject()->name);
    w.Field("cell", cell);
    w.Field("brickType", std::string(ToString(b.brickType)));
    // Boss health is a BigNumber and is written as text, while other bricks write a plain number.
    // Readers of the dump have to accept both forms.
    if (b.brickType == BrickType::Boss)
        w.Field("hp", b.bossHp.ToString());
    else
        w.Field("hp", b.hp);
    w.Field("isHide", b.isHide);
    w.EndObject();
}

void WriteBall(engine::JsonWriter& w, const BaseBall& ball)
{
    w.BeginObject();
    w.Field("name", ball.gameObject()->name);
    // A ball without data is written as "None", and one without a body gets zero velocity, so the
    // set of fields is the same for each ball.
    w.Field("ballType", std::string(ball.tempBallData ? ToString(ball.tempBallData->ballType) : "None"));
    w.Field("tag", ball.gameObject()->tag);
    w.Field("isExtraBall", ball.isExtraBall);
    WriteVector(w, "position", ball.transform().position().xy());
    WriteVector(w, "velocity", ball.rb ? ball.rb->velocity() : engine::Vector2{});
    w.Field("extraBalls", static_cast<int>(ball.extraBallList.size()));
    w.EndObject();
}

} // namespace

// Writes the same keys whether or not a fight is on, with null for values that have no meaning at
// the moment.
void GamePlayManager::DumpBossFight(engine::JsonWriter& w) const
{
    auto writeKinds = [&w](std::string_view key, const std::vector<BallType>& list) {
        w.Key(key).BeginArray();
        for (BallType bt : list)
            w.Value(std::string(ToString(bt)));
        w.EndArray();
    };
    w.Key("bossFight").BeginObject();
    w.Field("inFight", m_bossFight == BossFightState::Fighting);
    w.Field("resultOpen", m_bossFight == BossFightState::ResultOpen);
    w.Key("bossLevel");
    if (bossFightData)
        w.Value(bossFightData->bossLevel);
    else
        w.Null();
    w.Key("hp");
    if (m_bossFight == BossFightState::Fighting && bossBrick)
        w.Value(bossBrick->bossHp.ToString());
    else
        w.Null();
    w.Field("shield", bossBrickInShield);
    writeKinds("half", bossHalfDamageBallList);
    writeKinds("double", bossDoubleDamageBallList);
    w.Key("timeLeft");
    // A negative time is not treated as a time left and is written as null, even during a fight.
    if (m_bossFight == BossFightState::Fighting && bossTimeLimitLeft >= 0.f)
        w.Value(bossTimeLimitLeft);
    else
        w.Null();
    w.EndObject();
}

void GamePlayManager::DumpPlayState(engine::JsonWriter& w) const
{
    w.Key("GamePlayManager").BeginObject();
    w.Field("activeBrickCount", activeBrickCount);
    w.Field("activeNormalBrickCount", activeNormalBrickCount);
    w.Field("posTemplateIndex", posTemplateIndex);
    w.Field("curBallPosIndex", curBallPosIndex);
    w.Field("cellWidth", cellWidth);
    w.Field("cellHeight", cellHeight);
    w.Field("ballCount", static_cast<int>(ballList.size()));
    w.Field("isGoldLevel", IsGoldLevel());
    w.Field("isBossLevel", IsBossLevel());
    w.Field("bossBrickInShield", bossBrickInShield);
    w.Field("powerCashedUp", powerCashedUp);
    w.Field("powerClickFrenzy", powerClickFrenzy);
    w.Field("powerDemonCore", powerDemonCore);
    w.Field("powerSnowBall", powerSnowBall);
    w.Field("powerGoldx2", powerGoldx2);
    w.Field("powerCDIng", powerCDIng);
    w.Field("cashedUpEndTime", cashedUpEndTime);
    w.Field("clickFrenzyEndTime", clickFrenzyEndTime);
    w.Field("demonCoreEndTime", demonCoreEndTime);
    w.Field("snowBallEndTime", snowBallEndTime);
    w.Field("goldX2EndTime", goldX2EndTime);
    w.Field("demonCoreDamage", demonCoreDamage);
    w.Field("demonCoreShowing", demonCore != nullptr && demonCore->isShowIng);
    w.Field("clickFrenzyAreaShown",
            clickFrenzyCollider != nullptr && clickFrenzyCollider->gameObject()->activeInHierarchy());
    w.Key("randomTempBallData");
    if (randomTempBallData)
        w.Value(std::string(ToString(randomTempBallData->ballType)));
    else
        w.Null();
    DumpBossFight(w);
    w.EndObject();

    // The layout map leads from cell to brick, but the dump goes through the bricks, so it is
    // turned around once here instead of being searched for each brick.
    std::map<const Brick*, int> cellOf;
    for (const auto& [cell, brick] : cellIndexBrickDic)
        cellOf[brick] = cell;
    w.Key("bricks").BeginArray();
    for (const Brick* brick : bricksList)
    {
        auto it = cellOf.find(brick);
        // -1 stands for a brick without a cell. On a gold level that is each pooled brick, because
        // the layout left the map empty.
        WriteBrick(w, *brick, it == cellOf.end() ? -1 : it->second);
    }
    if (IsGoldLevel())
        WriteBrick(w, *goldBrick, -1);
    if (IsBossLevel())
        WriteBrick(w, *bossBrick, -1);
    w.EndArray();

    w.Key("balls").BeginArray();
    for (const BaseBall* ball : ballList)
    {
        WriteBall(w, *ball);
        // Extras follow their parent directly, whatever its kind, whereas
        // ForEachBoughtBallAndExtra visits them for scatter balls only.
        for (const BaseBall* extra : ball->extraBallList)
            WriteBall(w, *extra);
    }
    if (snowBall && snowBall->gameObject()->activeInHierarchy())
        WriteBall(w, *snowBall);
    // Click-frenzy balls are listed nowhere: they are found under the ball root.
    if (ballRoot)
        for (const engine::GameObject* child : ballRoot->gameObject()->children())
            if (const BaseBall* ball = child->GetComponent<BaseBall>();
                ball && ball->isClickFrenzyBall && child->activeInHierarchy())
                WriteBall(w, *ball);
    w.EndArray();
}

void DumpPlayState(engine::JsonWriter& w)
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    if (gpm == nullptr)
    {
        // Writes the same three top-level keys as the full dump, as null, so a reader finds them
        // even when no field is loaded.
        w.Key("GamePlayManager").Null();
        w.Key("bricks").Null();
        w.Key("balls").Null();
        return;
    }
    gpm->DumpPlayState(w);
}
