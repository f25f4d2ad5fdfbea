// Power-ups on the real playfield: their timers and the main panel's strip, the Demon Core's waves, Click Frenzy's
// taps, the snowball, and the doubled gold that waits for a gold brick that pays.
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Misc/ClickFrenzyCollider.h"
#include "game/Misc/DemonCore.h"
#include "game/Misc/TessarPool.h"
#include "game/UI/MainPanel.h"
#include "game/UI/MainPanelPowerUpItem.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

using playfield_test::PlayfieldScene;

namespace
{

// Plays power-ups on a full PlayfieldScene and checks what they do to bricks, balls, money, gold
// and the main panel's strip. A test starts one through UsePowerUps, moves the world clock with
// Run, and reads the result from the manager's flags, the strip slot found here by casting the
// type to an index, or the bricks' hit points. Run times are chosen to fall between ticks or
// waves, never on them where the outcome must be exact, so a change to a duration or interval
// shifts many expectations at once.
MainPanelPowerUpItem& Slot(PlayfieldScene& s, PowerUpType put)
{
    return *s.gm().mainPanel->mainPanelPowerUpItem[static_cast<size_t>(put)];
}

bool SlotShown(PlayfieldScene& s, PowerUpType put)
{
    // Reads the slot's own active flag, so a hidden parent would not change the answer.
    return Slot(s, put).gameObject()->activeSelf();
}

std::string SlotText(PlayfieldScene& s, PowerUpType put)
{
    return Slot(s, put).cdText->text();
}

std::vector<BaseBall*> ClickFrenzyBalls(PlayfieldScene& s)
{
    std::vector<BaseBall*> out;
    // Click-frenzy balls are missing from ballList, so they are found among the children of the
    // ball root. The active check drops those that have already gone back to the pool.
    for (engine::GameObject* child : s.gpm().ballRoot->gameObject()->children())
        if (auto* ball = child->GetComponent<BaseBall>(); ball && ball->isClickFrenzyBall && child->activeSelf())
            out.push_back(ball);
    return out;
}

// Breaks every brick of the level standing now (the level completes and the next one is laid out).
void ClearLevel(PlayfieldScene& s)
{
    if (s.gpm().IsGoldLevel())
    {
        s.gpm().goldBrick->RecivceDamage(s.gpm().goldBrick->hp, false, nullptr);
        return;
    }
    // The loop walks a list taken once, before the first break. Bricks that the last break lays
    // out again for the next level are therefore not broken a second time.
    for (Brick* b : s.ShownBricks())
        b->RecivceDamage(b->hp, false, nullptr);
}

// Hit points of every brick standing, in pool order.
std::vector<int> StandingHp(PlayfieldScene& s)
{
    std::vector<int> hp;
    for (Brick* b : s.ShownBricks())
        hp.push_back(b->hp);
    return hp;
}

} // namespace

TEST(PowerUpTimers, CashedUpShowsOneSecondLessAtOnceAndStopsItsFullDurationAfterTheStart)
{
    struct Case
    {
        bool timeSkill;
        bool offer;
        int duration;
    };
    // The skill doubles the base time and the offer then adds 60 seconds: 30 * 2 + 60 = 120 with
    // both. Doubling after the offer would give 180.
    for (const Case& c : {Case{false, false, 30}, Case{true, false, 60}, Case{false, true, 90}, Case{true, true, 120}})
    {
        SCOPED_TRACE(c.duration);
        PlayfieldScene s({{"pusCount", 1}});
        s.dm().powerUpTimex2 = c.timeSkill;
        s.dm().powerUpAddDur = c.offer;
        ASSERT_FALSE(SlotShown(s, PowerUpType::CashedUp));
        s.gpm().UsePowerUps(PowerUpType::CashedUp);
        EXPECT_TRUE(SlotShown(s, PowerUpType::CashedUp));
        // The first tick falls at the start itself, so a 30 second run opens at 29s and reaches 0s
        // at second 29, one second before it ends.
        EXPECT_EQ(SlotText(s, PowerUpType::CashedUp), fmt::format("{}s", c.duration - 1));
        EXPECT_EQ(s.gpm().CashedUpAddition(), 2);
        s.Run(1.0);
        EXPECT_EQ(SlotText(s, PowerUpType::CashedUp), fmt::format("{}s", c.duration - 2));
        // Together with the second already run this stops 0.1 s short of the end, and the 0.2 s
        // step below goes 0.1 s past it. For 30 seconds that is 29.9 and then 30.1.
        s.Run(c.duration - 1.1);
        EXPECT_TRUE(s.gpm().powerCashedUp) << "still running just before its end";
        EXPECT_EQ(SlotText(s, PowerUpType::CashedUp), "0s");
        s.Run(0.2);
        EXPECT_FALSE(s.gpm().powerCashedUp);
        EXPECT_EQ(s.gpm().CashedUpAddition(), 1);
        EXPECT_FALSE(SlotShown(s, PowerUpType::CashedUp));
        EXPECT_FALSE(s.gpm().powerCDIng);
    }
}

TEST(PowerUpTimers, TwoPowerUpsStartedTenSecondsApartShareOneTick)
{
    PlayfieldScene s({{"pusCount", 2}});
    s.gpm().UsePowerUps(PowerUpType::CashedUp);
    s.Run(9.5); // half way between two ticks
    // Ticks at seconds 0 to 9 have taken the text from 29s to 20s. The next one, at second 10, is
    // the only tick inside the later one-second run.
    EXPECT_EQ(SlotText(s, PowerUpType::CashedUp), "20s");
    s.gpm().UsePowerUps(PowerUpType::SnowBall);
    // The running tick takes the new timer along: 30 at once, 29 at the next tick.
    EXPECT_EQ(SlotText(s, PowerUpType::SnowBall), "30s");
    s.Run(1.0);
    EXPECT_EQ(SlotText(s, PowerUpType::SnowBall), "29s");
    EXPECT_EQ(SlotText(s, PowerUpType::CashedUp), "19s");
    EXPECT_EQ(s.dm().powerUpsCount, 0);
}

TEST(DemonCoreWaves, EveryStandingBrickBlackOnesIncludedLosesTheCoreDamagePerWave)
{
    struct Case
    {
        int level;
        int damage; // level / 10 + 1
    };
    // Level 25 has no black bricks and level 125 has 13, so both fields are covered. Two waves
    // take 6 of 25 and 26 of at least 125 hit points, so no brick breaks and the lists stay
    // matched by index.
    for (const Case& c : {Case{25, 3}, Case{125, 13}})
    {
        SCOPED_TRACE(c.level);
        PlayfieldScene s({{"gameLevel", c.level}, {"pusCount", 1}});
        const std::vector<Brick*> bricks = s.ShownBricks();
        const std::vector<int> before = StandingHp(s);
        const auto blacks = std::count_if(bricks.begin(), bricks.end(),
                                          [](const Brick* b) { return b->brickType == BrickType::Black; });
        EXPECT_EQ(blacks, GamePlayManager::BlackBrickCount(c.level));
        const BigNumber moneyBefore = s.dm().moneyCount;

        s.gpm().UsePowerUps(PowerUpType::DemonCore);
        s.gpm().demonCoreDamage = s.gpm().GetDemonCoreDamage(); // as the card sets it
        ASSERT_EQ(s.gpm().demonCoreDamage, c.damage);
        DemonCore& core = *s.gpm().demonCore;
        EXPECT_TRUE(core.gameObject()->activeSelf());
        EXPECT_TRUE(core.isShowIng);
        s.Run(0.25); // the wave lands 0.3 s into the pulse
        EXPECT_EQ(StandingHp(s), before);
        // Meanwhile the ring grows and fades.
        const float scale = core.circleObj->transform().localScale().x;
        EXPECT_GT(scale, 0.f);
        EXPECT_LT(scale, DemonCore::kRingScale);
        EXPECT_LT(core.circleObj->color.a, core.defaultColor.a);
        // The clock now stands at 0.35 s, just past the first wave.
        s.Run(0.1);
        ASSERT_EQ(s.ShownBricks(), bricks);
        for (size_t i = 0; i < bricks.size(); ++i)
            EXPECT_EQ(bricks[i]->hp, before[i] - c.damage) << i;
        // Each of the 100 bricks pays the damage it took, black ones at the same rate: 300 at
        // level 25 and 1300 at level 125.
        EXPECT_EQ(s.dm().moneyCount, moneyBefore + BigNumber(100.0 * c.damage)); // paid once for the wave
        // At 1.45 s the second wave, due at 1.4 s, has landed and the third, due at 2.5 s, has
        // not.
        s.Run(1.1);
        for (size_t i = 0; i < bricks.size(); ++i)
            EXPECT_EQ(bricks[i]->hp, before[i] - 2 * c.damage) << i;
    }
}

TEST(DemonCoreWaves, AThirtySecondRunDealsAboutTwentySevenWavesThenTheRingGoes)
{
    // Level 901 gives a brick at least 901 hit points, so the probe outlasts the whole run at one
    // point per wave.
    PlayfieldScene s({{"gameLevel", 901}, {"pusCount", 1}});
    s.gpm().UsePowerUps(PowerUpType::DemonCore);
    s.gpm().SetDemonCoreDamage(1); // one hit point per wave: the hit points lost count the waves
    Brick* probe = s.ShownBricks().front();
    const int before = probe->hp;
    s.Run(31.0);
    const int waves = before - probe->hp;
    // Waves land at 0.3 s, 1.4 s, 2.5 s ... 28.9 s; the one due as the timer stops at 30 s may or may not land.
    EXPECT_GE(waves, 27);
    // Waves come every 1.1 s: the 27th at 0.3 + 26 * 1.1 = 28.9 s, and a 28th would fall at 30.0
    // s, together with the stop.
    EXPECT_LE(waves, 28);
    EXPECT_FALSE(s.gpm().powerDemonCore);
    EXPECT_FALSE(s.gpm().demonCore->gameObject()->activeSelf());
    EXPECT_FALSE(s.gpm().demonCore->isShowIng);
    // Long enough for at least two more waves if the pulse were still going.
    s.Run(3.0);
    EXPECT_EQ(before - probe->hp, waves) << "no wave after the stop";
}

TEST(DemonCoreWaves, OnAGoldLevelOnlyTheGoldBrickIsStruckAndPays)
{
    PlayfieldScene s({{"gameLevel", 30}, {"pusCount", 1}});
    ASSERT_TRUE(s.gpm().IsGoldLevel());
    Brick* gold = s.gpm().goldBrick;
    const int before = gold->hp;
    const BigNumber moneyBefore = s.dm().moneyCount;
    s.gpm().UsePowerUps(PowerUpType::CashedUp);
    s.gpm().UsePowerUps(PowerUpType::DemonCore);
    s.gpm().demonCoreDamage = s.gpm().GetDemonCoreDamage();
    s.Run(0.35);
    // Level 30 gives 30 / 10 + 1 = 4 damage. Cashed Up doubles only the pay, to 8, and leaves the
    // damage alone.
    EXPECT_EQ(gold->hp, before - 4);
    EXPECT_EQ(s.dm().moneyCount, moneyBefore + BigNumber(8.0)) << "doubled under Cashed Up";
}

TEST(ClickFrenzyTaps, ThreeTapsPutThreeExtraScatterBallsInPlayEachPayingOneExtraBallHit)
{
    PlayfieldScene s({{"gameLevel", 25}, {"pusCount", 1}});
    TempBallData& scatter = s.data(BallType::SCATTER);
    scatter.finalPower = 9; // an extra-ball hit deals ceil(9 / 2) = 5
    ClickFrenzyCollider& area = *s.gpm().clickFrenzyCollider;
    EXPECT_FALSE(area.gameObject()->activeSelf());
    s.gpm().UsePowerUps(PowerUpType::ClickFrenzy);
    EXPECT_TRUE(area.gameObject()->activeSelf());
    EXPECT_EQ(area.tempBallData, &scatter);

    // Three taps on free cells of the field.
    const std::vector<int> laid = s.LaidOutCells();
    const std::set<int> occupied(laid.begin(), laid.end());
    std::vector<engine::Vector3> points;
    // Steps of 7 spread the taps over the field. Occupied cells are passed over so that each ball
    // starts clear of the bricks.
    for (int cell = 0; cell < GamePlayManager::kCellCount && points.size() < 3; cell += 7)
        if (!occupied.count(cell))
            points.push_back(s.gpm().cellPosList[static_cast<size_t>(cell)]);
    const BigNumber moneyBefore = s.dm().moneyCount;
    for (size_t i = 0; i < points.size(); ++i)
    {
        s.PointerAt(engine::PointerPhase::Down, points[i]);
        s.PointerAt(engine::PointerPhase::Up, points[i]);
        EXPECT_EQ(ClickFrenzyBalls(s).size(), i + 1);
    }
    const std::vector<BaseBall*> balls = ClickFrenzyBalls(s);
    ASSERT_EQ(balls.size(), 3u);
    // The tolerance allows for the few frames the earlier balls have flown while the later taps
    // were played.
    for (size_t i = 0; i < balls.size(); ++i)
        EXPECT_LT((balls[i]->transform().position() - points[i]).magnitude(), 0.2f) << "launched from the tap";
    for (const BaseBall* ball : balls)
    {
        // The tag marks an extra ball's hit, but isExtraBall stays false: these balls belong to no
        // scatter ball in play.
        EXPECT_EQ(ball->gameObject()->tag, "SCATTEREXTRA");
        EXPECT_EQ(ball->tempBallData, &scatter);
        EXPECT_FALSE(ball->isExtraBall);
        EXPECT_EQ(ball->gameObject()->layer, s.gpm().ballLayer);
    }
    EXPECT_TRUE(s.gpm().ballList.empty()) << "click-frenzy balls are in no list";

    // Waits in steps of 0.1 s until the last ball has gone, for 20 s at most, so a ball that never
    // hits fails the check below instead of hanging the test.
    for (int i = 0; i < 200 && !ClickFrenzyBalls(s).empty(); ++i)
        s.Run(0.1);
    EXPECT_TRUE(ClickFrenzyBalls(s).empty()) << "each goes at its first brick";
    // Three hits of 5 pay 15. A second hit by one of the balls would show here as a higher sum.
    EXPECT_EQ(s.dm().moneyCount, moneyBefore + BigNumber(15.0));
    // The pointers can still be compared because spent balls go back to the pool.
    for (const BaseBall* ball : balls)
        EXPECT_NE(std::find(TessarPool::Instance()->ballPool.begin(), TessarPool::Instance()->ballPool.end(), ball),
                  TessarPool::Instance()->ballPool.end());

    // A tap on a brick launches a ball there too (the area takes the tap): the ball's hit, not the tap's.
    Brick* tapped = s.ShownBricks().front();
    const int tappedHp = tapped->hp;
    s.Tap(*tapped);
    // Exactly 5 is the ball's hit. Had the brick taken the tap as well, it would have lost one
    // more.
    EXPECT_EQ(tapped->hp, tappedHp - 5);

    // Once the frenzy stops the area goes and a tap hits the brick again.
    s.Run(31.0);
    EXPECT_FALSE(area.gameObject()->activeSelf());
    Brick* next = s.ShownBricks().front();
    const int nextHp = next->hp;
    s.Tap(*next);
    EXPECT_EQ(next->hp, nextHp - 1);
    EXPECT_TRUE(ClickFrenzyBalls(s).empty());
}

TEST(SnowBallInPlay, RollsOutTaggedSnowGrowsWithItsHitsAndLeavesWhenItsTimerStops)
{
    PlayfieldScene s({{"gameLevel", 901}, {"pusCount", 1}});
    BaseBall& snow = *s.gpm().snowBall;
    EXPECT_FALSE(snow.gameObject()->activeSelf());
    s.gpm().UsePowerUps(PowerUpType::SnowBall);
    EXPECT_TRUE(snow.gameObject()->activeSelf());
    EXPECT_EQ(snow.gameObject()->tag, "SNOW");
    EXPECT_EQ(snow.tempBallData, &s.dm().snowBallData);
    // The snowball stays out of ballList, so code that walks that list does not reach it.
    EXPECT_TRUE(s.gpm().ballList.empty());
    const engine::Vector2 faceAtStart = snow.spriteRender->size;
    EXPECT_EQ(s.dm().snowBallData.finalPower, 1);
    // It sets out at speed 1. The direction (0.6, 0.8) used below has length 1, so aiming it
    // leaves that speed unchanged.
    EXPECT_FLOAT_EQ(snow.rb->velocity().magnitude(), 1.f);
    // Its launch direction is drawn; aimed up the field it meets the bricks whatever the draw.
    PlayfieldScene::Place(snow, snow.transform().position(), {0.6f, 0.8f});
    s.Run(20.0);
    const TempBallData& data = s.dm().snowBallData;
    EXPECT_GT(data.finalPower, 1);
    // Power is 1 plus 10 for each hit: three hits make 31, and 31 - 1 divides by 10.
    EXPECT_EQ((data.finalPower - 1) % 10, 0) << "10 power per brick hit";
    EXPECT_GT(data.finalSpeed, 1);
    EXPECT_LE(data.finalSpeed, 21);
    EXPECT_GT(snow.spriteRender->size.x, faceAtStart.x) << "the face grows with the power";
    // Brings the total to 30.5 s, past the 30 second timer.
    s.Run(10.5);
    EXPECT_FALSE(s.gpm().powerSnowBall);
    EXPECT_FALSE(snow.gameObject()->activeSelf());
}

TEST(GoldX2InPlay, UsedOnLevelThreeItPaysDoubleOnlyAtLevelTensGoldBrick)
{
    PlayfieldScene s({{"gameLevel", 3}, {"pusCount", 1}});
    s.gpm().UsePowerUps(PowerUpType::GoldX2);
    EXPECT_TRUE(s.dm().DoubleGold());
    EXPECT_TRUE(SlotShown(s, PowerUpType::GoldX2));
    // The slot is shown without seconds, since it stands for gold still due and not for a
    // countdown.
    EXPECT_EQ(SlotText(s, PowerUpType::GoldX2), "");
    s.Run(31.0);
    EXPECT_FALSE(s.gpm().powerGoldx2);
    EXPECT_TRUE(s.dm().DoubleGold()) << "the timer's end leaves the doubled gold due";
    EXPECT_TRUE(SlotShown(s, PowerUpType::GoldX2));
    const int goldBefore = s.dm().goldCount;
    // Each pass completes one level, so the loop ends with level 10's gold brick standing. The
    // check inside shows that levels 3 to 9 pay no gold.
    while (s.dm().curLevel < 10)
    {
        ClearLevel(s);
        EXPECT_EQ(s.dm().goldCount, goldBefore);
    }
    ASSERT_TRUE(s.gpm().IsGoldLevel());
    ClearLevel(s);
    // The level 10 brick pays 1 gold, doubled to 2. That payment uses up the flag and hides the
    // slot.
    EXPECT_EQ(s.dm().goldCount, goldBefore + 2);
    EXPECT_FALSE(s.dm().DoubleGold());
    EXPECT_FALSE(SlotShown(s, PowerUpType::GoldX2)) << "the strip hears the flag go";
}

TEST(GoldX2InPlay, AGoldBrickThatPaysNothingLeavesTheDoubledGoldDue)
{
    // A claim below level 10 lands on level 0, whose gold brick pays no gold.
    PlayfieldScene s({{"gameLevel", 5}, {"pusCount", 1}});
    s.gpm().UsePowerUps(PowerUpType::GoldX2);
    s.dm().PrestigeClaim();
    // Read after the data side of the claim, so the comparison covers only what the playfield does
    // from here on.
    const int goldBefore = s.dm().goldCount;
    s.gpm().OnPrestigeClaim();
    ASSERT_EQ(s.dm().curLevel, 0);
    // Level 0's gold brick has no hit points: it breaks as it is laid out, paying nothing.
    s.Run(0.2);
    ASSERT_EQ(s.dm().curLevel, 1);
    EXPECT_EQ(s.dm().goldCount, goldBefore);
    EXPECT_TRUE(s.dm().DoubleGold());
    EXPECT_TRUE(SlotShown(s, PowerUpType::GoldX2));
    while (s.dm().curLevel < 10)
        ClearLevel(s);
    // The loop stopped with level 10 laid out. This call breaks its gold brick, the first one
    // since the claim that pays.
    ClearLevel(s);
    EXPECT_EQ(s.dm().goldCount, goldBefore + 2);
}

TEST(GoldX2InPlay, ASavedDoubledGoldShowsOnTheStripFromTheStart)
{
    for (int saved : {1, -1})
    {
        SCOPED_TRACE(saved);
        PlayfieldScene s({{"doubleGold", saved}});
        // Only a saved 1 counts as gold due; -1 leaves the slot hidden.
        EXPECT_EQ(SlotShown(s, PowerUpType::GoldX2), saved == 1);
    }
}
