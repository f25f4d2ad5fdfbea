// The playfield side of a prestige claim: the field empties at once and the reduced level is laid out 0.1 s later
// on the first template.
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Misc/TessarPool.h"

using playfield_test::PlayfieldScene;

namespace
{

// The claim as the prestige panel runs it: bonus, data side, then the playfield.
void Claim(PlayfieldScene& s, PrestigeAdType bonus)
{
    s.gm().prestigeAdType = bonus;
    s.dm().PrestigeClaim();
    s.gpm().OnPrestigeClaim();
}

} // namespace

TEST(PrestigeClaimInPlay, EmptiesTheFieldThenLaysOutTheReducedLevelOnTheFirstTemplate)
{
    PlayfieldScene s({{"gameLevel", 157}, {"ballCount1", 2}, {"ballCount4", 1}});
    TempBallData& scatter = s.data(BallType::SCATTER);
    ASSERT_EQ(s.gpm().ballList.size(), 3u);
    ASSERT_EQ(s.gpm().posTemplateIndex, 1);
    // The scatter ball has an extra ball out.
    BaseBall* scatterBall = s.gpm().ballList.back();
    ASSERT_EQ(scatterBall->tempBallData, &scatter);
    scatter.extraBall = 1;
    scatterBall->transform().SetPosition(s.gpm().cellPosList[1]);
    scatterBall->rb->SetVelocity({-20.f, 0.f});
    s.Run(0.3);
    const std::vector<BaseBall*> extras = scatterBall->extraBallList;
    ASSERT_EQ(extras.size(), 1u);
    s.gpm().UsePowerUps(PowerUpType::CashedUp);
    s.gpm().cashedUpEndTime = 12;

    Claim(s, PrestigeAdType::None);
    EXPECT_EQ(s.dm().curLevel, 15);
    EXPECT_TRUE(s.ShownBricks().empty());
    EXPECT_TRUE(s.gpm().ballList.empty());
    for (BaseBall* extra : extras)
        EXPECT_FALSE(extra->gameObject()->activeSelf());
    EXPECT_EQ(TessarPool::Instance()->ballPool.size(), 4u); // three bought balls and the extra, idle
    EXPECT_FALSE(s.gpm().powerCashedUp);
    EXPECT_EQ(s.gpm().cashedUpEndTime, 0);
    EXPECT_EQ(s.gpm().posTemplateIndex, 0);
    // No break steps: nothing paid, nothing counted.
    EXPECT_EQ(s.dm().defeatBrickCount, 0);

    s.Run(0.05);
    EXPECT_TRUE(s.ShownBricks().empty());
    s.Run(0.1);
    EXPECT_EQ(s.ShownBricks().size(), 100u);
    EXPECT_EQ(s.LaidOutCells(), GamePlayManager::BrickTemplates()[0]);
    for (Brick* b : s.ShownBricks())
        EXPECT_EQ(b->hp, 15);
    EXPECT_EQ(s.gpm().activeBrickCount, 100);
    EXPECT_EQ(s.gpm().posTemplateIndex, 1);
}

TEST(PrestigeClaimInPlay, KeepABallDrawsAKindFromTheBallsInPlay)
{
    PlayfieldScene s({{"gameLevel", 30 + 7}, {"ballCount2", 1}, {"ballCount6", 2}});
    Claim(s, PrestigeAdType::KeepABall);
    ASSERT_NE(s.gpm().randomTempBallData, nullptr);
    const BallType kept = s.gpm().randomTempBallData->ballType;
    EXPECT_TRUE(kept == BallType::PLASMA || kept == BallType::POISON) << ToString(kept);

    // With nothing in play nothing is drawn.
    Claim(s, PrestigeAdType::KeepABall);
    EXPECT_EQ(s.gpm().randomTempBallData, nullptr);
}

TEST(PrestigeClaimInPlay, AClaimBelowLevelTenLaysOutTheZeroGoldLevelAndMovesOnToLevelOne)
{
    PlayfieldScene s({{"gameLevel", 5}});
    Claim(s, PrestigeAdType::None);
    EXPECT_EQ(s.dm().curLevel, 0);
    const int goldBefore = s.dm().goldCount;
    s.Run(0.15);
    EXPECT_EQ(s.dm().curLevel, 1);
    EXPECT_FALSE(s.gpm().IsGoldLevel());
    EXPECT_EQ(s.ShownBricks().size(), 100u);
    EXPECT_EQ(s.dm().goldCount, goldBefore);
}
