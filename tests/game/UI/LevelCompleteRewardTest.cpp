// The level-complete bonus in the real game scene: prestige bonus x level, paid as an amount however large.
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/UI/MainPanel.h"

#include <gtest/gtest.h>

using playfield_test::PlayfieldScene;

TEST(LevelCompleteReward, TheBonusIsTheFullProductPastTheRangeOfInt)
{
    struct Case
    {
        int level;
        int bonusPerLevel; // the prestige upgrade's value: 50 x its level, at most 50000
    };
    const Case cases[] = {{57, 50}, {42949, 50000}, {42950, 50000}, {999999999, 50000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " bonus " << c.bonusPerLevel);
        PlayfieldScene s({{"gameLevel", c.level}, {"prestigeLevel0", c.bonusPerLevel / 50}});
        ASSERT_EQ(s.dm().prestigeLevelCompleteCashBonus, c.bonusPerLevel);
        const BigNumber before = s.dm().moneyCount;
        s.gm().mainPanel->ShowLevelCompleteReward(c.bonusPerLevel);
        const double expected = static_cast<double>(c.bonusPerLevel) * c.level;
        EXPECT_DOUBLE_EQ((s.dm().moneyCount - before).ToDouble(), expected);
    }
}
