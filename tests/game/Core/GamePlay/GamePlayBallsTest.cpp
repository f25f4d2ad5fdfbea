// Balls on the real physics: launch, the speed check, the roster, and each kind's contact rules (sniper aim,
// scatter extra balls, plasma splash, the cannon's trigger area).
#include "engine/physics/CircleCollider2D.h"
#include "game/Core/AchievementData.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/GamePlay/PlasmaBall.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Misc/TessarPool.h"

#include <cmath>

using playfield_test::PlayfieldScene;

namespace
{

// The period for std::remainder below, which folds an angle difference into -pi to pi so that
// equal directions compare as nearly 0.
constexpr float kTwoPi = 6.28318530718f;

// Cells are stored column by column, and rows grow upwards: row 0 of column 2 sits at index 2 *
// kRows. The index is not range-checked, so column and row must lie on the field.
engine::Vector3 Cell(PlayfieldScene& s, int column, int row)
{
    return s.gpm().cellPosList[static_cast<size_t>(column * GamePlayManager::kRows + row)];
}

// Uses the same cell index as Cell. The lookup is by at(), so a cell that holds no brick throws
// instead of adding an empty entry to the map.
Brick* BrickAtCell(PlayfieldScene& s, int column, int row)
{
    return s.gpm().cellIndexBrickDic.at(column * GamePlayManager::kRows + row);
}

// The ball gets the address of the scene's own record for its kind, so a test can still change
// power or extra-ball count after this call. AddBall appends, which makes back() the new ball.
BaseBall* AddOne(PlayfieldScene& s, BallType bt)
{
    s.gpm().AddBall(&s.data(bt), true);
    return s.gpm().ballList.back();
}

// Frames until pred holds (at most maxFrames); true when it did.
template <typename Pred> bool FramesUntil(PlayfieldScene& s, Pred pred, int maxFrames = 120)
{
    // A frame runs before the first look at pred, so a condition that already holds still costs
    // one frame. At 60 frames a second the default limit is two seconds; running out returns
    // false, which the callers assert on.
    for (int i = 0; i < maxFrames; ++i)
    {
        s.Frame();
        if (pred())
            return true;
    }
    return false;
}

// Unsigned angle between two directions in radians, from 0 to pi; the lengths do not matter
// because both are normalized first.
float Angle(engine::Vector2 a, engine::Vector2 b)
{
    const float c = engine::Vector2::Dot(a.normalized(), b.normalized());
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN and
    // the comparison in the caller would fail.
    return std::acos(std::clamp(c, -1.f, 1.f));
}

} // namespace

TEST(BallLaunch, StartsInAWholeNumberOfRadiansAtItsKindsSpeed)
{
    PlayfieldScene s;
    TempBallData& basic = s.data(BallType::BASIC);
    // One ball is weak evidence: the 360 accepted angles, each 0.002 wide, cover about 0.72 of the
    // 6.28 radians, so an arbitrary angle passes roughly one time in nine. Twenty in a row do not
    // pass by luck.
    for (int i = 0; i < 20; ++i)
    {
        BaseBall* ball = AddOne(s, BallType::BASIC);
        const engine::Vector2 v = ball->rb->velocity();
        EXPECT_NEAR(v.magnitude(), static_cast<float>(basic.finalSpeed), 1e-3f);
        EXPECT_EQ(ball->startSpeed, v);
        float angle = std::atan2(v.y, v.x);
        bool wholeRadians = false;
        for (int k = 1; k <= 360 && !wholeRadians; ++k)
        {
            // atan2 answers within -pi to pi, so k is folded the same way: 7 radians becomes 7 -
            // 6.2832 = 0.7168.
            const float wrapped = std::remainder(static_cast<float>(k), kTwoPi);
            // The difference is folded again for the seam at pi, where 3.1415 and -3.1415 are
            // almost the same direction but differ by nearly a full turn.
            wholeRadians = std::fabs(std::remainder(angle - wrapped, kTwoPi)) < 1e-3f;
        }
        EXPECT_TRUE(wholeRadians) << angle;
    }
}

TEST(BallSpeedCheck, CorrectsOnlyASpeedThatDriftedMoreThanTheTolerance)
{
    PlayfieldScene s;
    TempBallData& basic = s.data(BallType::BASIC);
    // The speed and its square are separate fields, so both are set, and before the launch so that
    // startSpeed also has length 10.
    basic.finalSpeed = 10;
    basic.finalSpeedSqr = 100;
    BaseBall* ball = AddOne(s, BallType::BASIC);
    // The first two rows bracket the tolerance, which applies to the squared speed: 36 + 64.016 is
    // close enough to 100, 36 + 64.1601 is not. The last row is far too slow and keeps its
    // direction while its length goes from 3 to 10. A stopped ball has no direction to keep, hence
    // the launch velocity.
    const struct
    {
        engine::Vector2 v;
        engine::Vector2 expected;
    } cases[] = {
        {{6.f, 8.001f}, {6.f, 8.001f}},                                  // |v|^2 - 100 = 0.016: left alone
        {{6.f, 8.01f}, engine::Vector2{6.f, 8.01f}.normalized() * 10.f}, // 0.16: rescaled
        {{0.f, 0.f}, ball->startSpeed.normalized() * 10.f},              // stopped: restarted along the launch
        {{-3.f, 0.f}, {-10.f, 0.f}},
    };
    for (const auto& c : cases)
    {
        ball->rb->SetVelocity(c.v);
        // Called directly with no frame in between, so neither physics nor the timed check can
        // alter the velocity under test.
        ball->CheckSpeed();
        EXPECT_NEAR(ball->rb->velocity().x, c.expected.x, 1e-4f) << c.v.x << "," << c.v.y;
        EXPECT_NEAR(ball->rb->velocity().y, c.expected.y, 1e-4f) << c.v.x << "," << c.v.y;
    }
}

// With the field built at about 0.12 s, the checks fall near 3.12 s and 5.12 s. Each is pinned by
// a look just before it, where the slow speed still stands, and one 0.2 s later, where it has been
// corrected.
TEST(BallSpeedCheck, RunsThreeSecondsAfterTheFieldIsBuiltThenEveryTwoSeconds)
{
    PlayfieldScene s; // the field was built about 0.12 s into the scene
    TempBallData& basic = s.data(BallType::BASIC);
    BaseBall* ball = AddOne(s, BallType::BASIC);
    const float speed = static_cast<float>(basic.finalSpeed);
    // Slow, in the empty bottom rows, so nothing touches it before the check.
    PlayfieldScene::Place(*ball, Cell(s, 7, 2), {0.3f, 0.f});
    // Run takes a duration, so the current time is subtracted to stop at 3.0 s on the scene's
    // clock.
    s.Run(3.0 - s.world->time());
    EXPECT_NEAR(ball->rb->velocity().x, 0.3f, 1e-4f);
    s.Run(0.2);
    EXPECT_NEAR(ball->rb->velocity().magnitude(), speed, 1e-3f);

    // The first check put the ball back to full speed, so it is slowed and moved again; otherwise
    // the second check would have nothing to correct.
    PlayfieldScene::Place(*ball, Cell(s, 7, 2), {0.3f, 0.f});
    s.Run(5.0 - s.world->time());
    EXPECT_NEAR(ball->rb->velocity().x, 0.3f, 1e-4f);
    s.Run(0.2);
    EXPECT_NEAR(ball->rb->velocity().magnitude(), speed, 1e-3f);
}

TEST(BallRoster, SavedBallsComeBackOnTheSpawnCellsAndPurchasesAreSaved)
{
    // The number in the key is the kind: 1 is BASIC, 3 is SNIPER and, further down, 5 is CANNON.
    // Balls come back in that order.
    PlayfieldScene s({{"ballCount1", 2}, {"ballCount3", 1}});
    GamePlayManager& gpm = s.gpm();
    ASSERT_EQ(gpm.ballList.size(), 3u);
    EXPECT_EQ(gpm.ballList[0]->tempBallData->ballType, BallType::BASIC);
    EXPECT_EQ(gpm.ballList[1]->tempBallData->ballType, BallType::BASIC);
    EXPECT_EQ(gpm.ballList[2]->tempBallData->ballType, BallType::SNIPER);
    EXPECT_EQ(gpm.ballList[2]->gameObject()->tag, "SNIPER");
    // The spawn position index moves on by one for each restored ball, so three balls leave it at
    // 3.
    EXPECT_EQ(gpm.curBallPosIndex, 3);
    int count = 0;
    ASSERT_TRUE(s.dm().GetBallCount(BallType::BASIC, count));
    EXPECT_EQ(count, 2);

    // With false as the second argument the purchase is written to the saved count, here from none
    // to 1.
    gpm.AddBall(&s.data(BallType::CANNON), false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ballCount5", 0), 1);
    // A cannon ball differs from the others in two ways: it has its own layer, and its trigger
    // object is switched on.
    EXPECT_EQ(gpm.ballList.back()->gameObject()->layer, gpm.cannonBallLayer);
    EXPECT_TRUE(gpm.ballList.back()->cannonTrigger->activeSelf());
    EXPECT_FALSE(gpm.ballList[0]->cannonTrigger->activeSelf());

    BaseBall* firstBasic = gpm.ballList[0];
    // The first ball of the kind leaves, so the second basic moves up to index 0 and the list goes
    // from four to three.
    gpm.RemoveBall(BallType::BASIC);
    EXPECT_EQ(gpm.ballList.size(), 3u);
    EXPECT_EQ(gpm.ballList[0]->tempBallData->ballType, BallType::BASIC);
    EXPECT_NE(gpm.ballList[0], firstBasic);
    // The removed ball is deactivated rather than destroyed, which is why the old pointer can
    // still be read here.
    EXPECT_FALSE(firstBasic->gameObject()->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ballCount1", 0), 1);
    gpm.RemoveBall(BallType::POISON); // none in play: nothing happens
    EXPECT_EQ(gpm.ballList.size(), 3u);
}

TEST(BallRoster, TotalPowerCountsEveryBoughtBall)
{
    PlayfieldScene s;
    s.data(BallType::BASIC).finalPower = 5;
    s.data(BallType::PLASMA).finalPower = 12;
    for (int i = 0; i < 3; ++i)
        AddOne(s, BallType::BASIC);
    AddOne(s, BallType::PLASMA);
    // 3 x 5 + 12 = 27. The call also stores its result in allBallTotalDamage, so the field is read
    // after it.
    EXPECT_EQ(s.gpm().AllBallTotalPower(), BigNumber(27));
    EXPECT_EQ(s.gpm().allBallTotalDamage, BigNumber(27));
}

TEST(BallRoster, FreezingStopsOnlyThatKind)
{
    PlayfieldScene s;
    BaseBall* sniper = AddOne(s, BallType::SNIPER);
    BaseBall* basic = AddOne(s, BallType::BASIC);
    // Freezing turns the bodies of one kind static, and thawing makes them dynamic again with zero
    // velocity. The motion from before the freeze is not restored.
    s.gpm().FreezesBall(BallType::SNIPER, true);
    EXPECT_EQ(sniper->rb->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_EQ(basic->rb->bodyType(), engine::RigidbodyType2D::Dynamic);
    s.gpm().FreezesBall(BallType::SNIPER, false);
    EXPECT_EQ(sniper->rb->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(sniper->rb->velocity(), engine::Vector2{});
}

TEST(SniperBall, AWallBounceSendsItStraightAtTheNearestBrick)
{
    PlayfieldScene s;
    BaseBall* sniper = AddOne(s, BallType::SNIPER);
    const float speed = static_cast<float>(s.data(BallType::SNIPER).finalSpeed);
    PlayfieldScene::Place(*sniper, Cell(s, 7, 1), {0.f, -speed});
    // The ball was sent straight down, so an upward velocity means it has bounced and taken its
    // new aim towards the bricks above.
    ASSERT_TRUE(FramesUntil(s, [&] { return sniper->rb->velocity().y > 0.f; }));
    const engine::Vector2 v = sniper->rb->velocity();
    EXPECT_NEAR(v.magnitude(), speed, 1e-3f);
    Brick* target = s.gpm().GetNearestBrick(sniper->transform().position());
    ASSERT_NE(target, nullptr);
    // The ball may have moved since it took aim, but it moves along the aimed line, so the angle
    // to the brick stays near zero. The limit of 0.001 radians is about 0.06 degrees.
    EXPECT_LT(Angle(v, (target->transform().position() - sniper->transform().position()).xy()), 1e-3f);
}

// The query point is one column away from the black brick at (2, 6). A normal brick further off
// must still win until the last normal one is broken, and then the black neighbour is the answer.
TEST(SniperBall, AimsAtBlackBricksOnlyOnceNoNormalBrickIsLeft)
{
    PlayfieldScene s({{"gameLevel", 101}});
    // The black bricks are the lowest cells of the template: column 2, rows 5 to 14, and (3, 5).
    const engine::Vector3 nearBlack = Cell(s, 1, 6);
    Brick* aim = s.gpm().GetNearestBrick(nearBlack);
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->brickType, BrickType::Normal);
    // Each brick gets exactly its own hit points as damage, so one hit breaks it. The null record
    // means that no ball kind dealt it.
    for (Brick* b : s.ShownBricks())
        if (b->brickType == BrickType::Normal)
            b->RecivceDamage(b->hp, false, nullptr);
    aim = s.gpm().GetNearestBrick(nearBlack);
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim, BrickAtCell(s, 2, 6));
}

TEST(ScatterBall, WallBouncesSpawnExactlyItsExtraBallsUntilOneIsUsedUp)
{
    PlayfieldScene s({{"gameLevel", 51}});
    TempBallData& scatter = s.data(BallType::SCATTER);
    // The limit of live extras per scatter ball. It is compared with the current list, so an extra
    // that leaves play makes room for a new one.
    scatter.extraBall = 3;
    BaseBall* ball = AddOne(s, BallType::SCATTER);
    const float speed = static_cast<float>(scatter.finalSpeed);
    // Sends the ball into the left wall along row 1 and waits until it moves right. An ASSERT in a
    // lambda leaves only the lambda, so the test itself carries on after a failure here.
    auto bounceOffLeftWall = [&] {
        PlayfieldScene::Place(*ball, Cell(s, 0, 1), {-speed, 0.f});
        ASSERT_TRUE(FramesUntil(s, [&] { return ball->rb->velocity().x > 0.f; }));
        // Keep the extras away from the bricks: none of them is used up.
        for (BaseBall* extra : ball->extraBallList)
            PlayfieldScene::Place(*extra, Cell(s, 7, 2), {0.f, 0.f});
    };
    // Five bounces against a limit of three: the last two must add nothing.
    for (int i = 0; i < 5; ++i)
        bounceOffLeftWall();
    ASSERT_EQ(ball->extraBallList.size(), 3u);
    for (BaseBall* extra : ball->extraBallList)
    {
        EXPECT_TRUE(extra->isExtraBall);
        EXPECT_EQ(extra->parentBall, ball);
        EXPECT_EQ(extra->gameObject()->tag, "SCATTEREXTRA");
        EXPECT_EQ(extra->gameObject()->layer, s.gpm().ballLayer);
    }
    EXPECT_EQ(s.gpm().ballList.size(), 1u); // extras are not bought balls

    // One extra reaches a brick: it deals half the scatter's power (rounded up) and leaves play.
    scatter.finalPower = 9;
    BaseBall* extra = ball->extraBallList.front();
    Brick* brick = BrickAtCell(s, 4, 5);
    PlayfieldScene::Place(*extra, Cell(s, 4, 3), {0.f, speed});
    // Power 9 halves to 4.5 and rounds up to 5, which leaves 46 of the brick's 51 hit points.
    ASSERT_TRUE(FramesUntil(s, [&] { return brick->hp < 51; }));
    EXPECT_EQ(brick->hp, 51 - 5);
    EXPECT_EQ(ball->extraBallList.size(), 2u);
    EXPECT_FALSE(extra->gameObject()->activeSelf());
    // The used extra has left the list, so one more bounce fills the free place and brings the
    // count back to three.
    bounceOffLeftWall();
    EXPECT_EQ(ball->extraBallList.size(), 3u);
}

TEST(ScatterBall, ExtraBallDamageDoublesWithTheSkill)
{
    PlayfieldScene s({{"gameLevel", 51}});
    s.dm().extraBallDamage2X = true;
    TempBallData& scatter = s.data(BallType::SCATTER);
    scatter.finalPower = 9;
    scatter.extraBall = 1;
    BaseBall* ball = AddOne(s, BallType::SCATTER);
    const float speed = static_cast<float>(scatter.finalSpeed);
    PlayfieldScene::Place(*ball, Cell(s, 0, 1), {-speed, 0.f});
    ASSERT_TRUE(FramesUntil(s, [&] { return ball->extraBallList.size() == 1u; }));
    // The scatter ball is parked once it has its one extra, so that only the extra can damage the
    // brick.
    PlayfieldScene::Place(*ball, Cell(s, 7, 2), {0.f, 0.f});
    Brick* brick = BrickAtCell(s, 4, 5);
    PlayfieldScene::Place(*ball->extraBallList.front(), Cell(s, 4, 3), {0.f, speed});
    ASSERT_TRUE(FramesUntil(s, [&] { return brick->hp < 51; }));
    // With the skill an extra deals twice the full power, 2 x 9 = 18, and not twice the rounded
    // half, which would be 10.
    EXPECT_EQ(brick->hp, 51 - 18);
}

TEST(PlasmaBall, ASplashGrowsOverHalfASecondAndHitsEveryBrickItReachesOnce)
{
    // A fresh scene for each skill state, so every brick starts again at 51 hit points and the
    // pool count starts over.
    for (bool splash4x : {false, true})
    {
        SCOPED_TRACE(splash4x);
        PlayfieldScene s({{"gameLevel", 51}});
        s.dm().splashDamage4X = splash4x;
        TempBallData& plasma = s.data(BallType::PLASMA);
        plasma.finalPower = 10;
        plasma.range = 3;
        // The skill gives four times the ball's full power, 40, not four times the plain splash of
        // 3.
        const int splashDamage = splash4x ? 40 : 3;
        BaseBall* ball = AddOne(s, BallType::PLASMA);
        Brick* hit = BrickAtCell(s, 4, 5);
        PlayfieldScene::Place(*ball, Cell(s, 4, 3), {0.f, static_cast<float>(plasma.finalSpeed)});
        ASSERT_TRUE(FramesUntil(s, [&] { return hit->hp < 51; }));
        // Out of the way, so this is the only splash.
        PlayfieldScene::Place(*ball, Cell(s, 7, 1), {0.f, 0.f});
        TessarPool* pool = TessarPool::Instance();
        PlasmaBall* splash = s.gpm().plasmaDamageRoot->gameObject()->GetComponentInChildren<PlasmaBall>();
        ASSERT_NE(splash, nullptr);
        // Taken while the splash is still in play, because the object goes back to the pool during
        // the run below.
        const engine::Vector3 centre = splash->transform().position();
        // The range of 3 is a diameter counted in cell heights, so the radius is 1.5 of them. The
        // circle already reports this full value at the start of the splash.
        const float radius = s.gpm().cellHeight * 1.5f;
        EXPECT_FLOAT_EQ(splash->circle->radius(), radius);

        // Long enough for the half second of growth to end, after which the splash lies inactive
        // in the pool, ready for reuse.
        s.Run(0.6);
        EXPECT_EQ(pool->plasmaBallPool.size(), 1u);
        EXPECT_FALSE(splash->gameObject()->activeSelf());
        int reached = 0;
        for (const auto& [cell, brick] : s.gpm().cellIndexBrickDic)
        {
            const engine::Vector3 p = brick->transform().position();
            // Distance from the splash centre to the nearest edge of the brick's rectangle, not to
            // its middle. When the centre lies within the brick's width, dx is 0 and only the
            // height counts, and the same holds for dy.
            const float dx = std::max(std::fabs(p.x - centre.x) - s.gpm().cellWidth / 2.f, 0.f);
            const float dy = std::max(std::fabs(p.y - centre.y) - s.gpm().cellHeight / 2.f, 0.f);
            const float gap = std::sqrt(dx * dx + dy * dy);
            const int taken = 51 - std::max(brick->hp, 0);
            const int direct = brick == hit ? 10 : 0;
            // Bricks within 2 percent of the circle's edge are not judged, since contact there
            // depends on the fine tolerances of the physics.
            if (gap < radius * 0.98f)
            {
                // The struck brick takes the direct 10 as well: 13 in all, or 50 with the skill.
                // Since that stays below 51, a second splash hit on the same brick would show up
                // as a wrong total.
                EXPECT_EQ(taken, std::min(51, direct + splashDamage)) << "cell " << cell;
                ++reached;
            }
            else if (gap > radius * 1.02f)
            {
                EXPECT_EQ(taken, direct) << "cell " << cell;
            }
        }
        // Guards against an empty result: if no brick counted as reached, the checks in the loop
        // would pass without showing anything.
        EXPECT_GE(reached, 5);
    }
}

// The ball climbs column 4 from below the bricks to past row 7. Its velocity must be unchanged at
// the end, so the bricks did not deflect it and the damage came from its trigger area.
TEST(CannonBall, PloughsThroughBricksWhileItsTriggerAreaDamagesEach)
{
    PlayfieldScene s({{"gameLevel", 51}});
    TempBallData& cannon = s.data(BallType::CANNON);
    cannon.finalPower = 8;
    BaseBall* ball = AddOne(s, BallType::CANNON);
    const engine::Vector2 v{0.f, static_cast<float>(cannon.finalSpeed)};
    PlayfieldScene::Place(*ball, Cell(s, 4, 3), v);
    const float stopY = Cell(s, 4, 7).y;
    ASSERT_TRUE(FramesUntil(
        s, [&] { return ball->transform().position().y > stopY; }, 600));
    EXPECT_NEAR(ball->rb->velocity().x, v.x, 1e-4f);
    EXPECT_NEAR(ball->rb->velocity().y, v.y, 1e-4f);
    // A quarter of the power, 8 / 4 = 2, and only once per brick although the ball overlaps it for
    // many frames.
    EXPECT_EQ(BrickAtCell(s, 4, 5)->hp, 51 - 2);
    EXPECT_EQ(BrickAtCell(s, 4, 6)->hp, 51 - 2);
    // The neighbouring columns and the row still ahead are untouched, which bounds how far the
    // trigger area reaches.
    EXPECT_EQ(BrickAtCell(s, 3, 5)->hp, 51);
    EXPECT_EQ(BrickAtCell(s, 5, 5)->hp, 51);
    EXPECT_EQ(BrickAtCell(s, 4, 8)->hp, 51);
}

TEST(BallContact, ABrickTakesTheRecordOfTheBallThatHitItWhateverItsTag)
{
    // A ball launched with a record of its own (basic numbers, power 7): its tag is its kind's, another kind's, none.
    for (const char* tag : {"BASIC", "POISON", ""})
    {
        SCOPED_TRACE(tag);
        PlayfieldScene s({{"gameLevel", 51}});
        // A copy, so that power 7 belongs to this ball alone and tells its damage apart from the
        // shared basic record.
        TempBallData own = s.data(BallType::BASIC);
        own.finalPower = 7;
        // Taken straight from the pool without AddBall, so tag, layer and Init, which launches the
        // ball with its record, are set by hand.
        BaseBall* ball = TessarPool::Instance()->GetBaseBall(s.gpm().ballRoot);
        ball->gameObject()->tag = tag;
        ball->gameObject()->layer = s.gpm().ballLayer;
        ball->Init(&own);
        Brick* brick = BrickAtCell(s, 4, 5);
        PlayfieldScene::Place(*ball, Cell(s, 4, 3), {0.f, 3.f});
        ASSERT_TRUE(FramesUntil(s, [&] { return brick->hp < 51; }));
        EXPECT_EQ(brick->hp, 51 - 7);
        // The achievement is credited by the kind in the ball's record, so BASIC gets the 7 even
        // when the tag says POISON or nothing.
        const AchievementData* basicDamage = AchievementManager::Instance()->achievementDatas.front().get();
        ASSERT_EQ(basicDamage->ballType, BallType::BASIC);
        EXPECT_EQ(basicDamage->curCount, 7);
    }
}

// The two balls head for each other along one row. A collision would turn at least one around, so
// both keeping their sign means they passed. The run ends well before the first speed check.
TEST(BallContact, BallsPassThroughEachOther)
{
    PlayfieldScene s;
    BaseBall* a = AddOne(s, BallType::BASIC);
    BaseBall* b = AddOne(s, BallType::CANNON);
    const float speed = 2.f;
    PlayfieldScene::Place(*a, Cell(s, 6, 2), {speed, 0.f});
    PlayfieldScene::Place(*b, Cell(s, 8, 2), {-speed, 0.f});
    s.Run(0.5);
    EXPECT_GT(a->rb->velocity().x, 0.f);
    EXPECT_LT(b->rb->velocity().x, 0.f);
}

TEST(SnowBall, GrowsInPowerOnBricksAndInSpeedOnEveryContactUpToItsLimit)
{
    PlayfieldScene s({{"gameLevel", 51}});
    // A reference to the shared record, because the ball writes its growth back into it and the
    // checks below read it from there.
    TempBallData& snow = s.dm().snowBallData;
    snow.ballType = BallType::SnowBall;
    snow.finalPower = 1;
    snow.finalSpeed = 1;
    snow.finalSpeedSqr = 1;
    BaseBall* ball = TessarPool::Instance()->GetBaseBall(s.gpm().ballRoot);
    ball->gameObject()->tag = "SNOW";
    ball->gameObject()->layer = s.gpm().ballLayer;
    ball->Init(&snow);

    Brick* brick = BrickAtCell(s, 4, 5);
    // Starts right under the brick so that the brick is the first contact; an earlier one would
    // already have raised the speed.
    PlayfieldScene::Place(*ball, Cell(s, 4, 4), {0.f, 1.f});
    ASSERT_TRUE(FramesUntil(s, [&] { return brick->hp < 51; }));
    // Power grows from 1 to 11 before the damage is dealt, so the very first hit already takes 11.
    // Speed gains 2 on the same contact.
    EXPECT_EQ(brick->hp, 51 - 11);
    EXPECT_EQ(snow.finalPower, 11);
    EXPECT_EQ(snow.finalSpeed, 3);
    EXPECT_NEAR(ball->rb->velocity().magnitude(), 3.f, 1e-3f);

    auto bounceOffLeftWall = [&] {
        PlayfieldScene::Place(*ball, Cell(s, 0, 1), {-static_cast<float>(snow.finalSpeed), 0.f});
        ASSERT_TRUE(FramesUntil(s, [&] { return ball->rb->velocity().x > 0.f; }));
    };
    // A wall adds 2 to the speed but nothing to the power.
    bounceOffLeftWall();
    EXPECT_EQ(snow.finalSpeed, 5);
    EXPECT_EQ(snow.finalPower, 11);
    // Close to the limit: 19 still gains 2 and becomes 21, and the next bounce leaves it there.
    snow.finalSpeed = 19;
    bounceOffLeftWall();
    EXPECT_EQ(snow.finalSpeed, 21);
    bounceOffLeftWall();
    EXPECT_EQ(snow.finalSpeed, 21);
    EXPECT_NEAR(ball->rb->velocity().magnitude(), 21.f, 1e-3f);
}
