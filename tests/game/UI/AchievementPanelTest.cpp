// The achievements pop-up in the real game scene: what it shows from a save, the rows it makes once, the live
// figures while it is open (and none while it is closed), the ball kinds' row links and its close paths.
#include "game/UI/AchievementPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/UI/AchievementItem.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"

#include <functional>
#include <string>

using playfield_test::PlayfieldScene;

namespace
{

// Rows in AchievementManager's order, the bricks goal taking no row.
constexpr int kBasicDamageRow = 0;
// These numbers count from zero and skip the bricks goal, so they are indices into itemList and
// not into achievementDatas. A goal added or moved there shifts them.
constexpr int kPrestigeRow = 7;
constexpr int kBlackBricksRow = 9;
constexpr int kReachLevelRow = 10;
constexpr int kRowCount = 12;

// Records a failure that names the path and still returns the null pointer, as a fatal assertion
// cannot be used in a function with a result. TextAt checks for it.
engine::GameObject* Obj(PlayfieldScene& s, const std::string& path)
{
    engine::GameObject* o = s.world->FindAny(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
}

// A missing object or text gives a string naming the path, so the comparison in the test fails
// with a readable message.
std::string TextAt(PlayfieldScene& s, const std::string& path)
{
    engine::GameObject* o = Obj(s, path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no text at " + path + ">";
}

// RowPath(7, "curCountText") gives "AchievementPanel/itemList[7]/curCountText".
std::string RowPath(int row, const char* part)
{
    return "AchievementPanel/itemList[" + std::to_string(row) + "]/" + part;
}

AchievementPanel& Panel(PlayfieldScene& s)
{
    return *s.gm().achievementPanel;
}

// The way a player opens it: the main panel's button (shown from level 11 on).
void Open(PlayfieldScene& s)
{
    s.ui->ClickOn(Obj(s, "MainPanel/achievementBtn"));
    s.Frame();
    // A fatal assertion leaves only this function, so the calling test still runs on after a
    // failed opening.
    ASSERT_TRUE(Panel(s).IsShow());
}

} // namespace

// Walks the goals and the rows side by side: the row number advances only for a goal that has a
// row, which pins both the order and the one that is left out.
TEST(AchievementPanel, OpensFromTheMainPanelWithTheTitleAndOneRowPerGoalButTheBricksGoal)
{
    // Level 30 is high enough for the main panel to show the button that Open clicks.
    PlayfieldScene s({{"gameLevel", 30}});
    ASSERT_FALSE(Panel(s).IsShow());
    Open(s);
    EXPECT_EQ(TextAt(s, "AchievementPanel/titleText"), Localization::Instance()->GetString("title_Ach"));
    ASSERT_EQ(Panel(s).itemList.size(), static_cast<size_t>(kRowCount));
    const auto& datas = AchievementManager::Instance()->achievementDatas;
    size_t row = 0;
    for (const auto& ad : datas)
        if (ad->achievementType != AchievementType::BreakBricksCount)
        {
            const AchievementItem* item = Panel(s).itemList[row];
            EXPECT_EQ(item->achData, ad.get()) << "row " << row;
            EXPECT_EQ(item->achievementNameText->text(), ad->GetDesc()) << "row " << row;
            ++row;
        }
    // The panel keeps direct pointers to the two rows it updates live, and they must be rows from
    // the list, not copies.
    EXPECT_EQ(Panel(s).eachLevelAcItem, Panel(s).itemList[kReachLevelRow]);
    EXPECT_EQ(Panel(s).blackBrickCountAcItem, Panel(s).itemList[kBlackBricksRow]);
}

TEST(AchievementPanel, TheHeaderCountIsTheStoredTotalOfBrokenBricksEvenBeyondTheGoal)
{
    // Nothing, a part of the goal and more than the goal: the bar fills to 0, about 0.0012 and 1,
    // while the text for the last stays at 150000000 instead of stopping at 100000000.
    for (int stored : {0, 123456, 150000000})
    {
        SCOPED_TRACE(stored);
        PlayfieldScene s({{"gameLevel", 30}, {"breakBTotalCount", stored}});
        Open(s);
        EXPECT_EQ(TextAt(s, "AchievementPanel/breakBrickCountText"), std::to_string(stored));
        EXPECT_FLOAT_EQ(Panel(s).breakBrickBar->fillAmount(), std::min(1.f, stored / 100000000.f));
        // A broken brick while the header caps its record still counts every brick.
        s.dm().UpdateDefeatBrickCount(1);
        EXPECT_EQ(TextAt(s, "AchievementPanel/breakBrickCountText"), std::to_string(stored + 1));
    }
}

// Each case stores one figure and checks its row's text, colour and mark. Going past the goal
// changes nothing more: 9 prestiges of 5 read "5/5", and 1500 black bricks read "1000".
TEST(AchievementPanel, RowsShowTheirFigureCappedAtTheGoalAndAFinishedGoalItsMarkInGreen)
{
    const struct Case
    {
        const char* key;
        int stored;
        int row;
        const char* shown;
        bool finished;
    } cases[] = {
        {"acBallDamage1", 5000, kBasicDamageRow, "5000", false},
        {"acBallDamage1", 100000000, kBasicDamageRow, "100000000", true},
        {"acBallDamage1", -7, kBasicDamageRow, "100000000", true}, // an overflowed total had passed the goal
        {"prestigeC", 3, kPrestigeRow, "3/5", false},
        {"prestigeC", 9, kPrestigeRow, "5/5", true},
        {"breakBBCount", 1500, kBlackBricksRow, "1000", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        PlayfieldScene s({{"gameLevel", 30}, {c.key, c.stored}});
        Open(s);
        EXPECT_EQ(TextAt(s, RowPath(c.row, "curCountText")), c.shown);
        const AchievementItem* item = Panel(s).itemList[static_cast<size_t>(c.row)];
        // The unfinished colour is checked as well, so a row that is green from the start would
        // fail.
        const engine::Color expected = c.finished ? s.gm().btnGreenEnable : engine::Color::white();
        EXPECT_EQ(item->curCountText->color, expected);
        EXPECT_EQ(Obj(s, RowPath(c.row, "finishedMark"))->activeInHierarchy(), c.finished);
        // The bar is looked at only in rows that show their progress part; there it must not fill
        // beyond 1.
        if (item->progressRoot->activeSelf())
        {
            EXPECT_LE(item->bar->fillAmount(), 1.f);
        }
        // Every other goal of this save is unfinished.
        for (int other = 0; other < kRowCount; ++other)
        {
            // Guards against a figure or mark landing in the wrong row: only the row of the stored
            // key may show its mark.
            if (other != c.row)
            {
                EXPECT_FALSE(Obj(s, RowPath(other, "finishedMark"))->activeInHierarchy()) << "row " << other;
            }
        }
    }
}

TEST(AchievementPanel, RowsAreMadeAtTheFirstOpeningAndReusedAfterwards)
{
    PlayfieldScene s({{"gameLevel", 30}});
    EXPECT_TRUE(Panel(s).itemList.empty());
    Open(s);
    // A copy of the pointers, so the comparison after the second opening tells whether the very
    // same row objects are still in use.
    const std::vector<AchievementItem*> first = Panel(s).itemList;
    Panel(s).Hide();
    Open(s);
    EXPECT_EQ(Panel(s).itemList, first);
    // Exactly one child per row: the second opening has added none, and nothing else sits among
    // them.
    EXPECT_EQ(Panel(s).gridTsf->children().size(), static_cast<size_t>(kRowCount));
    // Each row has its own parts, not the template's.
    for (const AchievementItem* item : first)
        EXPECT_EQ(item->curCountText->gameObject()->parent(), item->gameObject());
}

// Each signal is tried with the panel open, where the text must change at once, and closed, where
// it must keep the old figure until the next opening reads the save data again.
TEST(AchievementPanel, FollowsTheLevelAndTheBrickCountsWhileOpenAndReadsThemAgainWhenItNextOpens)
{
    struct Case
    {
        const char* name;
        // Changes the figure through the data manager, as play does, and leaves the panel itself
        // alone.
        std::function<void(PlayfieldScene&)> act;
        std::string path;
        std::string before, after;
    };
    const Case cases[] = {
        {"reachLevelChanged", [](PlayfieldScene& s) { s.dm().UpdateCurLevel(31); },
         RowPath(kReachLevelRow, "curCountText"), "30", "31"},
        {"brickBreakCountChanged", [](PlayfieldScene& s) { s.dm().UpdateDefeatBrickCount(1); },
         "AchievementPanel/breakBrickCountText", "40", "41"},
        {"blackBrickBreakCountChanged", [](PlayfieldScene& s) { s.dm().AddBlackBrick(1); },
         RowPath(kBlackBricksRow, "curCountText"), "7", "8"},
    };
    for (const Case& c : cases)
        for (bool open : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (open ? ", open" : ", closed"));
            PlayfieldScene s({{"gameLevel", 30}, {"breakBTotalCount", 40}, {"breakBBCount", 7}});
            Open(s);
            // Confirms the starting figure, since otherwise a closed panel that never showed it
            // could pass for one that ignored the change.
            ASSERT_EQ(TextAt(s, c.path), c.before);
            if (!open)
                Panel(s).Hide();
            c.act(s);
            // The text can be read while the panel is hidden, which is how the closed case sees
            // that it was not rewritten.
            EXPECT_EQ(TextAt(s, c.path), open ? c.after : c.before);
            if (!open)
            {
                Open(s);
                EXPECT_EQ(TextAt(s, c.path), c.after);
            }
        }
}

TEST(AchievementPanel, ABallKindsDamageRowFollowsItsHitsOnlyWhileOpen)
{
    PlayfieldScene s({{"gameLevel", 31}, {"acBallDamage1", 1000}}); // a level of normal bricks
    TempBallData& basic = s.data(BallType::BASIC);
    // The ball kind is linked to its row by the opening, so before it there is nothing for a hit
    // to update.
    EXPECT_EQ(basic.achievementItem, nullptr);
    Open(s);
    EXPECT_EQ(basic.achievementItem, Panel(s).itemList[kBasicDamageRow]);
    const std::string count = RowPath(kBasicDamageRow, "curCountText");

    Brick* brick = s.ShownBricks().front();
    // The full 10 must be taken, because the expected 1010 is the stored 1000 plus this damage.
    ASSERT_EQ(brick->RecivceDamage(10, false, &basic), 10);
    s.Frame();
    EXPECT_EQ(TextAt(s, count), "1010");
    EXPECT_FLOAT_EQ(Panel(s).itemList[kBasicDamageRow]->bar->fillAmount(), 1010.f / 100000000.f);

    // From here a hit still adds to the total but must not touch the row: the next 5 leave "1010"
    // standing, and reopening shows "1015".
    Panel(s).Hide();
    brick->RecivceDamage(5, false, &basic);
    s.Frame();
    EXPECT_EQ(TextAt(s, count), "1010");
    Open(s);
    EXPECT_EQ(TextAt(s, count), "1015");
}

TEST(AchievementPanel, TheCloseButtonAndTheBackdropCloseIt)
{
    // Each way out gets a fresh scene, as the first click already closes the panel.
    for (const char* path : {"AchievementPanel/btnClose", "AchievementPanel/bgClose"})
    {
        SCOPED_TRACE(path);
        PlayfieldScene s({{"gameLevel", 30}});
        Open(s);
        s.ui->ClickOn(Obj(s, path));
        s.Frame();
        EXPECT_FALSE(Panel(s).IsShow());
    }
}

TEST(AchievementPanel, AnOpenPanelRewritesItsTextsInTheNewLanguage)
{
    PlayfieldScene s({{"gameLevel", 30}});
    Open(s);
    Localization* loc = Localization::Instance();
    loc->SetLanguage(SystemLanguage::Chinese);
    // The language is switched first and announced afterwards, so whoever rewrites its texts on
    // this event already reads the new strings. No frame runs before the checks: the rewriting
    // must happen during the push.
    ZoEvent::EventManager::Instance()->PushEvent(UConst::Event_LanguageChanage, nullptr, std::nullopt);
    EXPECT_EQ(TextAt(s, "AchievementPanel/titleText"), loc->GetString("title_Ach"));
    // The row's name is a format string filled with the goal's number, here level 250, so it has
    // to be built anew and not just looked up.
    EXPECT_EQ(TextAt(s, RowPath(kReachLevelRow, "achievementNameText")), loc->GetFormatString("acDReachLevel", 250));
    // The two checks above take both sides from the same Localization and would also agree if the
    // language had not changed; this one proves that the title is no longer the English one.
    EXPECT_NE(TextAt(s, "AchievementPanel/titleText"), "ACHIEVEMENTS");
}
