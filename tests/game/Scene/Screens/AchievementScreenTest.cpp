// The achievements screen as a script and a player reach it: its paths, what a save shows in it, the way out, and a
// layout where every row is seen without scrolling and no text leaves its row.
#include "game/Scene/Screens/AchievementScreen.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Scene/ScriptRunner.h"
#include "game/UI/AchievementItem.h"
#include "game/UI/AchievementPanel.h"
#include "support/ScriptText.h"

#include <sstream>
#include <string>

namespace
{
using script_test::RunText;

// Each edge of the inner rectangle may stick out by up to half a pixel, and equal rectangles count
// as inside. Both must be in the same space; the callers pass world rectangles. With an outer left
// edge at 100, an inner one at 99.6 passes and one at 99.4 fails.
bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    constexpr float kSlack = 0.5f; // pixels of rounding
    return inner.x >= outer.x - kSlack && inner.xMax() <= outer.xMax() + kSlack && inner.y >= outer.y - kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}
} // namespace

// The saved figures are chosen around the target: the first ball's damage is exactly 100000000 and
// gets the finished mark, so reaching the target is enough, while 2500 stays unmarked. Row 10 is
// about the level and takes its count from gameLevel. The panel's visibility is read before
// opening, after opening and after closing.
TEST(AchievementScreen, AScriptOpensItReadsTheSavedFiguresAndTheFinishedMarksAndClosesIt)
{
    const std::string out = RunText("store set gameLevel int 30\n"
                                    "store set breakBTotalCount int 123456\n"
                                    "store set acBallDamage1 int 100000000\n"
                                    "store set acBallDamage2 int 2500\n"
                                    "start\n"
                                    "advance 0.5\n"
                                    "shown AchievementPanel\n"
                                    "press MainPanel/achievementBtn\n"
                                    "shown AchievementPanel\n"
                                    "text AchievementPanel/titleText\n"
                                    "text AchievementPanel/breakBrickCountText\n"
                                    "text AchievementPanel/breakBrickCountTip\n"
                                    "text AchievementPanel/itemList[0]/curCountText\n"
                                    "shown AchievementPanel/itemList[0]/finishedMark\n"
                                    "text AchievementPanel/itemList[1]/curCountText\n"
                                    "shown AchievementPanel/itemList[1]/finishedMark\n"
                                    "text AchievementPanel/itemList[10]/achievementNameText\n"
                                    "text AchievementPanel/itemList[10]/curCountText\n"
                                    "press AchievementPanel/btnClose\n"
                                    "shown AchievementPanel\n");
    EXPECT_EQ(out, "AchievementPanel: hidden\n"
                   "AchievementPanel: shown\n"
                   "AchievementPanel/titleText: ACHIEVEMENTS\n"
                   "AchievementPanel/breakBrickCountText: 123456\n"
                   "AchievementPanel/breakBrickCountTip: Break 100000000 bricks\n"
                   "AchievementPanel/itemList[0]/curCountText: 100000000\n"
                   "AchievementPanel/itemList[0]/finishedMark: shown\n"
                   "AchievementPanel/itemList[1]/curCountText: 2500\n"
                   "AchievementPanel/itemList[1]/finishedMark: hidden\n"
                   "AchievementPanel/itemList[10]/achievementNameText: Reach level 250\n"
                   "AchievementPanel/itemList[10]/curCountText: 30\n"
                   "AchievementPanel: hidden\n");
}

// Measures the laid-out screen instead of reading texts: first each row against the visible list,
// then each part against its row. A longer text box, a taller row or one more achievement can
// break it.
TEST(AchievementScreen, EveryRowFitsTheListAndEveryTextItsRowOnThePortraitScreen)
{
    playfield_test::PlayfieldScene s({{"gameLevel", 30}});
    AchievementPanel* panel = s.gm().achievementPanel;
    ASSERT_NE(panel, nullptr);
    panel->Show();
    // Without this time the rectangles would be measured while the panel is still growing.
    s.Run(0.5); // the pop-up's growth and a layout pass
    // The grid's parent is the window through which the rows are seen. Measuring against the grid
    // itself would not reveal rows that run out of view.
    auto* viewport = panel->gridTsf->parent()->GetComponent<engine::RectTransform>();
    viewport->ForceUpdate();
    const engine::Rect list = viewport->GetWorldRect();
    // Stops here if the number of rows is wrong; with an empty list the loop below would check
    // nothing and pass.
    ASSERT_EQ(panel->itemList.size(), 12u);
    for (AchievementItem* item : panel->itemList)
    {
        const std::string name = item->gameObject()->name;
        const engine::Rect row = item->gameObject()->GetComponent<engine::RectTransform>()->GetWorldRect();
        EXPECT_TRUE(Inside(row, list)) << name;
        // The finished mark is measured in every row, whether or not the achievement is complete,
        // so its place has to fit in each case.
        for (engine::GameObject* part : {item->achievementNameText->gameObject(), item->curCountText->gameObject(),
                                         item->progressRoot, item->finishedMark})
            EXPECT_TRUE(Inside(part->GetComponent<engine::RectTransform>()->GetWorldRect(), row))
                << name << "/" << part->name;
    }
}
