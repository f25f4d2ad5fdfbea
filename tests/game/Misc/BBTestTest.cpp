/*
 * Checks the developer helper in three ways: what it prints, whether its power table agrees with
 * the game's catalogue, and what its shortcut does to a running game. The printing tests need no
 * scene; they point the helper's output at a string stream and read the text back. The shortcut
 * test takes figures from a live scene before and after the call and compares the differences. A
 * last test makes sure that the players' scene does not contain the helper.
 */
#include "game/Misc/BBTest.h"

#include "game/Core/DataManager.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/PrestigeData.h"
#include "game/Core/TempBallData.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace
{
using playfield_test::PlayfieldScene;

TEST(BBTest, PrintsThePowersOfTwoBelowAThousand)
{
    BBTest t;
    std::ostringstream out;
    t.out = &out;
    t.PrintPowersOfTwo();
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, text.find('\n')), "Level: 0  Value : 1");
    EXPECT_NE(text.find("Level: 9  Value : 512\n"), std::string::npos);
    // The loop must stop before 1024: levels 0 to 9 give ten lines, ending with 512.
    EXPECT_EQ(text.find("1024"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
}

TEST(BBTest, MaxPowerLevelsAtPowerMultiTenThousandAreTheCatalogues)
{
    BBTest t;
    std::ostringstream out;
    t.out = &out;
    // Set before InitBallPower, which fills the rows that MaxLevel reads.
    t.powerMulti = 10000;
    t.InitBallPower();
    ASSERT_EQ(t.powerList.size(), 6u);
    const std::map<BallType, int> expected{{BallType::BASIC, 100000}, {BallType::PLASMA, 66666},
                                           {BallType::SNIPER, 40000}, {BallType::SCATTER, 20000},
                                           {BallType::CANNON, 7999},  {BallType::POISON, 40000}};
    for (const auto& row : t.powerList)
    {
        EXPECT_EQ(t.MaxLevel(row), expected.at(row.ballType)) << ToString(row.ballType);
        // The second comparison ties the helper to DataManager: a changed limit in one of them
        // fails here until the other and the table above follow.
        EXPECT_EQ(t.MaxLevel(row), DataManager::BallMaxPowerLevel(row.ballType)) << ToString(row.ballType);
    }
    EXPECT_NE(out.str().find("CANNON_maxLevel:7999   maxSpeed : 200025  addPower:25----------\n"), std::string::npos);
}

TEST(BBTest, GMToolBuysALateGameSetOfBallsAndUpgrades)
{
    PlayfieldScene s;
    auto& dm = s.dm();
    std::map<BallType, int> counts, powerLevels;
    // Figures are noted first, so the checks hold whatever balls and levels the scene starts with.
    for (int k = 1; k <= 6; ++k)
    {
        const auto bt = static_cast<BallType>(k);
        dm.GetBallCount(bt, counts[bt]);
        powerLevels[bt] = s.data(bt).powerLevel;
    }
    int maxBallsLevel = -1;
    for (auto& p : dm.prestigeDataList)
        if (p->pType == PrestigeType::MaxNumberOfBalls)
            maxBallsLevel = p->curLevel;
    const size_t onField = s.gpm().ballList.size();
    const int range = s.data(BallType::PLASMA).rangeLevel;
    const int extra = s.data(BallType::SCATTER).extraBallLevel;
    const int speed = s.data(BallType::SNIPER).speedLevel;

    BBTest t;
    // GMTool is handed nothing and works on the running game, so the scene has to exist before
    // this call.
    t.GMTool();

    for (int k = 1; k <= 6; ++k)
    {
        const auto bt = static_cast<BallType>(k);
        int now = 0;
        dm.GetBallCount(bt, now);
        EXPECT_EQ(now, counts[bt] + 5) << ToString(bt);
        EXPECT_EQ(s.data(bt).powerLevel, powerLevels[bt] + 6) << ToString(bt);
    }
    EXPECT_EQ(s.data(BallType::PLASMA).rangeLevel, range + 1);
    EXPECT_EQ(s.data(BallType::SCATTER).extraBallLevel, extra + 1);
    EXPECT_EQ(s.data(BallType::SNIPER).speedLevel, speed + 1);
    EXPECT_EQ(s.data(BallType::PLASMA).speedLevel, 1) << "plasma takes range, not speed";
    // Six kinds with five new balls each make 30, and each one must be on the field as well as in
    // the counts.
    EXPECT_EQ(s.gpm().ballList.size(), onField + 30);
    for (auto& p : dm.prestigeDataList)
    {
        if (p->pType == PrestigeType::MaxNumberOfBalls)
        {
            EXPECT_EQ(p->curLevel, maxBallsLevel + 1);
        }
    }
}

// GMTool gives away balls and upgrades, so a copy of the helper in this scene would put that
// within a player's reach.
TEST(BBTest, ThePlayersGameSceneHasNoDeveloperShortcuts)
{
    PlayfieldScene s;
    EXPECT_EQ(s.world->FindObjectOfType<BBTest>(true), nullptr);
}

} // namespace
