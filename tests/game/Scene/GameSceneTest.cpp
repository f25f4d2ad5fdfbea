// The built game scene: managers started in order, the camera fit, the playfield band, the objects named after
// their fields, the layer matrix and the state dump.
#include "engine/core/JsonWriter.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "toolkit/Util/GameCamera.h"

#include <regex>

using playfield_test::PlayfieldScene;

namespace
{

// Counts matches that do not overlap, since the search resumes behind each match: "aa" is found
// twice in "aaaa". The part must not be empty, or the search would stay where it is and never end.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// DumpPlayState writes its keys into an object that is already open, so the braces are put around
// it here. The result is one complete JSON text that the tests search as plain text.
std::string Dump()
{
    engine::JsonWriter w;
    w.BeginObject();
    DumpPlayState(w);
    w.EndObject();
    return w.str();
}

} // namespace

// The checks run on what the fixture leaves after building the scene, with no extra time advanced.
// Filled achievement data shows that this manager has started too, and the main panel is already
// linked to the game manager.
TEST(GameSceneStart, StartsTheDataLayerThenTheAchievementsAtThreeHundredFramesASecond)
{
    PlayfieldScene s;
    EXPECT_EQ(s.world->targetFrameRate, 300);
    EXPECT_EQ(s.dm().curLevel, 1);
    EXPECT_EQ(s.dm().tempBallDataList.size(), 6u);
    EXPECT_FALSE(AchievementManager::Instance()->achievementDatas.empty());
    ASSERT_NE(s.gm().mainPanel, nullptr);
}

// Scripts and tests reach objects by these paths, so renaming a field's object breaks them. Both
// ends of the brick pool are looked up, index 0 and index 99.
TEST(GameSceneStart, ObjectsAreNamedAfterTheFieldsThatHoldThem)
{
    PlayfieldScene s;
    for (const char* path : {"GamePlayManager/brickRoot/bricksList[0]", "GamePlayManager/brickRoot/bricksList[99]",
                             "GamePlayManager/ballRoot", "GamePlayManager/plasmaDamageRoot", "GamePlayManager/topLeft",
                             "GamePlayManager/wallTop", "TessarPool/baseBallRoot"})
        EXPECT_NE(s.world->FindAny(path), nullptr) << path;
    for (const char* wall : {"wallTop", "wallBottom", "wallLeft", "wallRight"})
        EXPECT_EQ(s.world->FindAny(std::string("GamePlayManager/") + wall)->tag, "Wall");
    // These compare the object itself, not just whether the path exists: another object carrying
    // the right name would fail here.
    EXPECT_EQ(s.world->FindAny("GamePlayManager/goldBrick"), s.gpm().goldBrick->gameObject());
    EXPECT_EQ(s.world->FindAny("GamePlayManager/brickRoot/bricksList[99]"), s.gpm().bricksList[99]->gameObject());
    EXPECT_NE(s.world->FindAny("GamePlayManager/topLeft/bumper[0]"), nullptr);
}

TEST(GameCameraFit, OrthographicSizeFollowsTheScreenShape)
{
    const struct
    {
        // Screens of 9:16 and taller share the size 9, and 3:4 gives 5. 1000x1550 lies between
        // those two shapes and gets a value between the sizes, 7.0183.
        float width, height, size;
    } cases[] = {{1080.f, 1920.f, 9.f}, {1080.f, 2400.f, 9.f}, {1080.f, 1440.f, 5.f}, {1000.f, 1550.f, 7.0183f}};
    for (const auto& c : cases)
        EXPECT_NEAR(GameCamera::FitSize(GameOrientation::Portrait, c.width, c.height), c.size, 1e-3f)
            << c.width << "x" << c.height;
}

// Builds the scene by hand instead of through PlayfieldScene, because the screen size has to be
// set on the world before BuildGameScene runs. Each shape gets fresh globals, a fresh world and
// fresh physics, so nothing carries over.
TEST(GameCameraFit, TheWholeFieldIsInViewOnEveryScreenShape)
{
    const struct
    {
        int width, height;
        // Screens wider than 3:4, square and landscape included, stay at 5; the size does not go
        // on shrinking with the shape.
        float size;
    } cases[] = {{1080, 1920, 9.f}, {720, 1280, 9.f},  {1080, 2640, 9.f}, {1536, 2048, 5.f},   {1000, 1000, 5.f},
                 {1920, 1080, 5.f}, {1440, 1080, 5.f}, {2560, 1080, 5.f}, {800, 1200, 7.4771f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::MemoryPrefsStore store;
        engine::TestPlatform platform;
        // Holds pointers to the store and the platform, so it is declared after both. Locals are
        // destroyed in reverse order, which means the globals go before the objects they point to.
        // The physics likewise goes before its world.
        ScopedGameGlobals globals{&store, &platform};
        engine::World world;
        world.screenWidth = c.width;
        world.screenHeight = c.height;
        engine::Physics2D physics(world);
        BuildGameScene(world);
        // The corners and cells are not there right after the build; a quarter of a second of game
        // time lets the start steps run and the field be laid out.
        world.Advance(0.25, 60.f);
        const engine::Camera* cam = world.mainCamera;
        ASSERT_NE(cam, nullptr);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3f);
        EXPECT_EQ(GameCamera::Instance()->curCamera, cam);
        const GamePlayManager& gpm = *GamePlayManager::Instance();
        // There are three times as many cells as the 100 pooled bricks. The count is the same for
        // every shape; only the cell size follows the screen.
        ASSERT_EQ(gpm.cellPosList.size(), 300u);
        EXPECT_GT(gpm.cellWidth, 0.f);
        EXPECT_GT(gpm.cellHeight, 0.f);
        for (const engine::Transform* corner : {gpm.topLeft, gpm.topRight, gpm.bottomLeft, gpm.bottomRight})
        {
            // All four corners are projected, and a corner exactly on the screen's edge still
            // counts as in view.
            const engine::Vector3 s = cam->WorldToScreenPoint(corner->position());
            EXPECT_GE(s.x, 0.f);
            EXPECT_LE(s.x, static_cast<float>(c.width));
            EXPECT_GE(s.y, 0.f);
            EXPECT_LE(s.y, static_cast<float>(c.height));
        }
    }
}

TEST(GameSceneStart, ThePlayfieldSitsBetweenTheTopBarAndTheBallShop)
{
    PlayfieldScene s;
    EXPECT_FLOAT_EQ(s.world->mainCamera->orthographicSize, 9.f);
    // Top left and bottom right are opposite corners, so these two points give all four edges of
    // the field.
    const engine::Vector3 top = s.world->mainCamera->WorldToScreenPoint(s.gpm().topLeft->position());
    const engine::Vector3 bottom = s.world->mainCamera->WorldToScreenPoint(s.gpm().bottomRight->position());
    const float h = static_cast<float>(s.world->screenHeight);
    // Screen y grows upwards, so the top bar's share is taken off 1 while the ball shop's share is
    // used as it is. Each edge may be off by 4% of the screen height.
    EXPECT_NEAR(top.y / h, 1.f - GameSceneLayout::kTopBarFraction, 0.04f);
    EXPECT_NEAR(bottom.y / h, GameSceneLayout::kBallShopFraction, 0.04f);
    EXPECT_GT(top.x, 0.f);
    EXPECT_LT(bottom.x, static_cast<float>(s.world->screenWidth));
}

// A true entry means that the two layers pass through each other. Bricks stop balls but not the
// cannon, while the splash and cannon area layers still meet bricks and ignore balls.
TEST(GameSceneStart, LayerMatrixLetsBallsPassEachOtherAndTheCannonThroughBricks)
{
    PlayfieldScene s;
    using engine::Physics2D;
    const int ball = Physics2D::NameToLayer("Ball");
    const int cannon = Physics2D::NameToLayer("CANNON");
    const int brick = Physics2D::NameToLayer(GamePlayManager::kBrickLayerName);
    const int splash = Physics2D::NameToLayer(GamePlayManager::kSplashLayerName);
    const int area = Physics2D::NameToLayer(GamePlayManager::kCannonAreaLayerName);
    const struct
    {
        int a, b;
        bool ignored;
    } cases[] = {{ball, ball, true},     {ball, cannon, true}, {cannon, cannon, true}, {cannon, brick, true},
                 {ball, brick, false},   {ball, 0, false},     {cannon, 0, false},     {area, brick, false},
                 {splash, brick, false}, {splash, ball, true}, {area, ball, true},     {splash, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.a, c.b), c.ignored) << c.a << " x " << c.b;
    // The matrix only matters if the objects are on these layers, so one pooled brick is checked
    // for its own.
    EXPECT_EQ(s.gpm().bricksList[0]->gameObject()->layer, brick);
}

TEST(PlayStateDump, ListsEveryPooledBrickWithItsCellAndTheGoldBrickWhileShown)
{
    // Level 9 is why every brick below is expected with 9 hp, and the single ball is why the ball
    // list starts with one BASIC entry.
    PlayfieldScene s({{"gameLevel", 9}, {"ballCount1", 1}});
    const std::string first = Dump();
    EXPECT_EQ(first, Dump()); // same state, same text
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(first.rfind("{\"GamePlayManager\":{", 0), 0u) << first.substr(0, 80);
    EXPECT_EQ(Count(first, "\"cell\":"), 100u);
    // A cell of -1 means that a brick is on no cell. Before the gold brick appears, no listed
    // brick may have it.
    EXPECT_EQ(Count(first, "\"cell\":-1"), 0u);
    EXPECT_EQ(Count(first, "\"brickType\":\"Normal\",\"hp\":9,\"isHide\":false"), 100u);
    // The comma belongs to the search: without it, a cell such as 145 would still not match, but
    // 450 would.
    EXPECT_NE(first.find("\"cell\":45,"), std::string::npos);
    EXPECT_NE(first.find("\"balls\":[{\"name\":\"ballList[0]\",\"ballType\":\"BASIC\""), std::string::npos);
    EXPECT_NE(first.find("\"activeBrickCount\":100"), std::string::npos);

    // Each brick takes exactly its remaining hp, so every one breaks with a single hit. Clearing
    // the field is what brings up the gold brick, and the next dump shows it without any time
    // passing.
    for (Brick* b : s.ShownBricks())
        b->RecivceDamage(b->hp, false, nullptr);
    const std::string gold = Dump();
    // Broken bricks stay listed because they belong to the pool: 100 pooled entries plus the gold
    // brick make 101. The gold brick sits on no cell, hence its -1.
    EXPECT_EQ(Count(gold, "\"cell\":"), 101u);
    EXPECT_NE(gold.find("\"name\":\"goldBrick\",\"cell\":-1,\"brickType\":\"Gold\",\"hp\":1000,\"isHide\":false"),
              std::string::npos);
    EXPECT_NE(gold.find("\"isGoldLevel\":true"), std::string::npos);
}
