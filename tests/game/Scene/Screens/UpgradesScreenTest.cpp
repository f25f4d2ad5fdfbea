// The upgrades pop-up played through `tessar script` texts on a fresh game session, as a player would: opened from
// the main panel, read by object path, pressed, closed.
#include "game/Scene/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace game;

namespace
{

// Plays short scripts against the upgrades pop-up and compares the printed text with the expected
// transcript. Opened puts the saved values ahead of the start command and then opens the panel;
// RunText parses the result, runs it on a new session and returns the output with any error.
// Nothing carries over between runs, so each script must save the money, balls and levels it
// relies on. The tests cover prices, refusals, the level cap, ball removal, the laser and tap
// rows, and closing.
struct ScriptRun
{
    std::string out;
    // Empty when the script ran through; otherwise the parse or run error, whose message the tests
    // print.
    std::optional<ScriptError> error;
};

ScriptRun RunText(const std::string& script)
{
    auto parsed = ParseScript(script);
    EXPECT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
    // The check above is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value. This return keeps std::get below from throwing on a script that did
    // not parse.
    if (!std::holds_alternative<std::vector<ScriptCommand>>(parsed))
        return {"", std::get<ScriptError>(parsed)};
    SessionDef def;
    // A fixed seed and language keep the transcripts repeatable and the labels in English.
    def.seed = 1;
    def.language = "English";
    GameSession session(std::move(def));
    std::ostringstream out;
    ScriptRun r;
    r.error = RunScript(session, std::get<std::vector<ScriptCommand>>(parsed), out, ScriptRunDef{60.f});
    // Copied even after an error, so whatever was printed before the failing command is kept.
    r.out = out.str();
    return r;
}

// The panel opened from the main panel's button after `saved` (store lines) and the game's start.
std::string Opened(const std::string& saved)
{
    // The saved lines come first so that the game finds them when it starts. `saved` must be empty
    // or end with a newline, or its last line would run into "start".
    return saved + "start\nadvance 0.3\npress MainPanel/upgradesBtn\n";
}

TEST(UpgradesScreen, ThePowerRowOfOneBasicBallSellsALevelAtItsPrice)
{
    // 1000 - 250 leaves 750, checked both on the main panel and in the store. The level is not
    // saved beforehand, so the row starts from 1 and the purchase writes powerLevel1 as 2.
    ScriptRun r = RunText(Opened("store set ballCount1 int 1\nstore set money string 1000\n") + R"(
shown UpgradesPanel
text UpgradesPanel/ballsUpgradeItems[0]/ballCountText
text UpgradesPanel/ballsUpgradeItems[0]/att2/attName
text UpgradesPanel/ballsUpgradeItems[0]/att2/attChange
text UpgradesPanel/ballsUpgradeItems[0]/att2/priceText
press UpgradesPanel/ballsUpgradeItems[0]/att2/upgradeBtn
text MainPanel/moneyText
text UpgradesPanel/ballsUpgradeItems[0]/att2/attChange
text UpgradesPanel/ballsUpgradeItems[0]/att2/priceText
store get powerLevel1
store get money
)");
    ASSERT_FALSE(r.error) << r.error->message;
    // The first BASIC power level costs 250; the next 250 x 1.65.
    EXPECT_EQ(r.out, R"(UpgradesPanel: shown
UpgradesPanel/ballsUpgradeItems[0]/ballCountText: (X1)
UpgradesPanel/ballsUpgradeItems[0]/att2/attName: Power
UpgradesPanel/ballsUpgradeItems[0]/att2/attChange: 1>>2
UpgradesPanel/ballsUpgradeItems[0]/att2/priceText: 250.00
MainPanel/moneyText: $:750.00
UpgradesPanel/ballsUpgradeItems[0]/att2/attChange: 2>>3
UpgradesPanel/ballsUpgradeItems[0]/att2/priceText: 412.50
powerLevel1=2 (int)
money=750.00 (string)
)");
}

TEST(UpgradesScreen, WithoutTheMoneyAPressChangesNothingAndSaysWhy)
{
    // 249 is one short of the 250 price, the closest whole amount that must be refused.
    ScriptRun r = RunText(Opened("store set ballCount1 int 1\nstore set money string 249\n") + R"(
press UpgradesPanel/ballsUpgradeItems[0]/att2/upgradeBtn
text flyTextPanel
text UpgradesPanel/ballsUpgradeItems[0]/att2/attChange
text UpgradesPanel/ballsUpgradeItems[0]/att2/priceText
text MainPanel/moneyText
store get powerLevel1
store get money
)");
    ASSERT_FALSE(r.error) << r.error->message;
    // The saved money is the text the test wrote: nothing was spent, so nothing was saved.
    EXPECT_EQ(r.out, R"(flyTextPanel: Not enough money!
UpgradesPanel/ballsUpgradeItems[0]/att2/attChange: 1>>2
UpgradesPanel/ballsUpgradeItems[0]/att2/priceText: 250.00
MainPanel/moneyText: $:249.00
powerLevel1 absent
money=249 (string)
)");
}

// Ball kinds count from 1 and rows from 0, so ballCount2 and rangeLevel2 belong to row [1]. The 1M
// saved covers the price, so a refusal here comes from the cap and not from a lack of money.
TEST(UpgradesScreen, ThePlasmaRangeRowStopsAtLevelEight)
{
    struct Case
    {
        int level;
        const char* expected;
    };
    // At level 7 the press buys the last level: 1000 x 2.5^6 = 244140.625, shown as 244.14K, and
    // the price gives way to MAX LEVEL. At level 8 the change text has no arrow, and the press
    // brings up a tip and leaves the level at 8.
    const Case cases[] = {
        // 1000 x 2.5^6 for the level after 7; bought, the row is at the cap.
        {7, "UpgradesPanel/ballsUpgradeItems[1]/att1/attName: Range\n"
            "UpgradesPanel/ballsUpgradeItems[1]/att1/attChange: 7>>8\n"
            "UpgradesPanel/ballsUpgradeItems[1]/att1/priceText: 244.14K\n"
            "flyTextPanel: \n" // no tip: the layer's empty template
            "UpgradesPanel/ballsUpgradeItems[1]/att1/priceText: MAX LEVEL\n"
            "rangeLevel2=8 (int)\n"},
        {8, R"(UpgradesPanel/ballsUpgradeItems[1]/att1/attName: Range
UpgradesPanel/ballsUpgradeItems[1]/att1/attChange: 8
UpgradesPanel/ballsUpgradeItems[1]/att1/priceText: MAX LEVEL
flyTextPanel: Already at the max level!
UpgradesPanel/ballsUpgradeItems[1]/att1/priceText: MAX LEVEL
rangeLevel2=8 (int)
)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        ScriptRun r =
            RunText(Opened("store set ballCount2 int 1\nstore set money string 1M\nstore set rangeLevel2 int " +
                           std::to_string(c.level) + "\n") +
                    R"(
text UpgradesPanel/ballsUpgradeItems[1]/att1/attName
text UpgradesPanel/ballsUpgradeItems[1]/att1/attChange
text UpgradesPanel/ballsUpgradeItems[1]/att1/priceText
press UpgradesPanel/ballsUpgradeItems[1]/att1/upgradeBtn
text flyTextPanel
text UpgradesPanel/ballsUpgradeItems[1]/att1/priceText
store get rangeLevel2
)");
        ASSERT_FALSE(r.error) << r.error->message;
        EXPECT_EQ(r.out, c.expected);
    }
}

// The first press turns the caption to SURE? and leaves the count at 2; the second removes a ball
// and restores REMOVE. The next removal therefore needs two presses again, which the script uses
// to reach zero.
TEST(UpgradesScreen, DeleteTakesTwoPressesAndTheSecondRemovesOneBall)
{
    ScriptRun r = RunText(Opened("store set ballCount1 int 2\n") + R"(
press UpgradesPanel/ballsUpgradeItems[0]/deleteBtn
text UpgradesPanel/ballsUpgradeItems[0]/deleteBtn/deleteText
text UpgradesPanel/ballsUpgradeItems[0]/ballCountText
store get ballCount1
press UpgradesPanel/ballsUpgradeItems[0]/deleteBtn
text UpgradesPanel/ballsUpgradeItems[0]/deleteBtn/deleteText
text UpgradesPanel/ballsUpgradeItems[0]/ballCountText
store get ballCount1
text MainPanel/totalBallCount
# The last ball: the row goes, and the shop card shows no count and the first ball's price.
press UpgradesPanel/ballsUpgradeItems[0]/deleteBtn
press UpgradesPanel/ballsUpgradeItems[0]/deleteBtn
shown UpgradesPanel/ballsUpgradeItems[0]/itemRoot
store get ballCount1
text MainPanel/ballItemList[0]/countText
text MainPanel/ballItemList[0]/priceText
)");
    ASSERT_FALSE(r.error) << r.error->message;
    // In the raw part, the \n in the BALLS line is a backslash and an n: the script prints a
    // text's line break escaped. The last two lines are ordinary literals, where \n ends the line
    // and the blank after the empty countText stays visible. After the last removal the store
    // holds 0, not an absent key.
    EXPECT_EQ(r.out, R"(UpgradesPanel/ballsUpgradeItems[0]/deleteBtn/deleteText: SURE?
UpgradesPanel/ballsUpgradeItems[0]/ballCountText: (X2)
ballCount1=2 (int)
UpgradesPanel/ballsUpgradeItems[0]/deleteBtn/deleteText: REMOVE
UpgradesPanel/ballsUpgradeItems[0]/ballCountText: (X1)
ballCount1=1 (int)
MainPanel/totalBallCount: BALLS\n1/30
UpgradesPanel/ballsUpgradeItems[0]/itemRoot: hidden
ballCount1=0 (int)
)"
                     "MainPanel/ballItemList[0]/countText: \n"
                     "MainPanel/ballItemList[0]/priceText: 25.00\n");
}

TEST(UpgradesScreen, TheLaserRowShowsOnceLasersAreUnlocked)
{
    // A new save has no prestige or laser level, so the card must be hidden even though the panel
    // is open.
    ScriptRun locked = RunText(Opened("") + "shown UpgradesPanel/lasersUpgrade\n");
    ASSERT_FALSE(locked.error) << locked.error->message;
    EXPECT_EQ(locked.out, "UpgradesPanel/lasersUpgrade: hidden\n");

    // The 1M covers the 288000 price, so the press goes through and the damage shown moves from 3
    // x 50 = 150 to 4 x 50 = 200.
    ScriptRun r =
        RunText(Opened("store set prestigeLevel3 int 1\nstore set laserLevel int 3\nstore set money string 1M\n") + R"(
shown UpgradesPanel/lasersUpgrade
text UpgradesPanel/lasersUpgrade/attName
text UpgradesPanel/lasersUpgrade/attChange
text UpgradesPanel/lasersUpgrade/priceText
press UpgradesPanel/lasersUpgrade/upgradeBtn
text UpgradesPanel/lasersUpgrade/attChange
store get laserLevel
)");
    ASSERT_FALSE(r.error) << r.error->message;
    // Damage 50 per level; the upgrade from level 3 costs 200000 x 1.2^2.
    EXPECT_EQ(r.out, R"(UpgradesPanel/lasersUpgrade: shown
UpgradesPanel/lasersUpgrade/attName: Laser damage
UpgradesPanel/lasersUpgrade/attChange: 150>>200
UpgradesPanel/lasersUpgrade/priceText: 288K
UpgradesPanel/lasersUpgrade/attChange: 200>>250
laserLevel=4 (int)
)");
}

TEST(UpgradesScreen, TheTapDamageRowIsThereFromTheStart)
{
    // 100 pays for exactly two upgrades at 50 each, so the second press also shows that money
    // equal to the price is enough. No ball is saved, so the first ball row stays hidden while the
    // tap row is there.
    ScriptRun r = RunText(Opened("store set money string 100\n") + R"(
text UpgradesPanel/clickXUpgrade/attName
text UpgradesPanel/clickXUpgrade/attChange
text UpgradesPanel/clickXUpgrade/priceText
press UpgradesPanel/clickXUpgrade/upgradeBtn
press UpgradesPanel/clickXUpgrade/upgradeBtn
text UpgradesPanel/clickXUpgrade/attChange
text UpgradesPanel/clickXUpgrade/priceText
store get clickDamage
shown UpgradesPanel/ballsUpgradeItems[0]/itemRoot
)");
    ASSERT_FALSE(r.error) << r.error->message;
    // From tap damage 1 and from 2 the upgrade costs 50, then 50 x 1.2.
    EXPECT_EQ(r.out, R"(UpgradesPanel/clickXUpgrade/attName: Tap damage
UpgradesPanel/clickXUpgrade/attChange: 1>>2
UpgradesPanel/clickXUpgrade/priceText: 50.00
UpgradesPanel/clickXUpgrade/attChange: 3>>4
UpgradesPanel/clickXUpgrade/priceText: 60.00
clickDamage=3 (int)
UpgradesPanel/ballsUpgradeItems[0]/itemRoot: hidden
)");
}

TEST(UpgradesScreen, TheCloseButtonAndTheBackdropBothClose)
{
    // Each way of closing gets its own session. Opening the panel again afterwards shows that
    // closing left the main panel's button working.
    for (const char* closer : {"UpgradesPanel/btnClose", "UpgradesPanel/bgClose"})
    {
        SCOPED_TRACE(closer);
        ScriptRun r = RunText(Opened("") + "shown UpgradesPanel\npress " + closer +
                              "\nshown UpgradesPanel\npress MainPanel/upgradesBtn\nshown UpgradesPanel\n");
        ASSERT_FALSE(r.error) << r.error->message;
        EXPECT_EQ(r.out, "UpgradesPanel: shown\nUpgradesPanel: hidden\nUpgradesPanel: shown\n");
    }
}

} // namespace
