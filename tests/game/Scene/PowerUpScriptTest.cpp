// Power-ups driven by `tessar script` texts on a fresh game session, as a player would use them: a card pressed on
// the power-up panel, the main panel's strip counting it down, Click Frenzy's taps and the Demon Core's waves,
// and what `dump` tells of them.
#include "game/Scene/ScriptRunner.h"

#include "support/ScriptText.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

using namespace game;

namespace
{

using script_test::RunText;

// The power-up panel open at level 25 with two charges.
const std::string kOpenPanel = "store set gameLevel int 25\n"
                               "store set pusCount int 2\n"
                               "start\n"
                               "advance 0.5\n"
                               "press MainPanel/powerUpsBtn\n";

// The text of one "key":value of a dump.
std::string DumpField(const std::string& out, const std::string& key)
{
    const std::string k = "\"" + key + "\":";
    const size_t at = out.rfind(k);
    if (at == std::string::npos)
        return "<missing>";
    const size_t from = at + k.size();
    return out.substr(from, out.find_first_of(",}", from) - from);
}

} // namespace

TEST(PowerUpScript, CashedUpReads29AtOnceOnTheStripAndStops30SecondsAfterItsStart)
{
    const std::string out = RunText(kOpenPanel + "press PowerUpPanel/upItemList[0]/btn\n"
                                                 "shown PowerUpPanel\n"
                                                 "text MainPanel/mainPanelPowerUpItem[0]/cdText\n"
                                                 "advance 29.9\n"
                                                 "text MainPanel/mainPanelPowerUpItem[0]/cdText\n"
                                                 "advance 0.2\n"
                                                 "shown MainPanel/mainPanelPowerUpItem[0]\n");
    EXPECT_EQ(out, "PowerUpPanel: hidden\n"
                   "MainPanel/mainPanelPowerUpItem[0]/cdText: 29s\n"
                   "MainPanel/mainPanelPowerUpItem[0]/cdText: 0s\n"
                   "MainPanel/mainPanelPowerUpItem[0]: hidden\n");
}

TEST(PowerUpScript, TheDemonCoreCardsPathStartsTheCoreAndTheDumpShowsItsTimerAndRing)
{
    const std::string out = RunText(kOpenPanel + "text PowerUpPanel/upItemList[2]/nameText\n"
                                                 "press PowerUpPanel/upItemList[2]/btn\n"
                                                 "advance 0.4\n"
                                                 "text MainPanel/mainPanelPowerUpItem[2]/cdText\n"
                                                 "dump\n");
    EXPECT_EQ(out.substr(0, out.find('{')), "PowerUpPanel/upItemList[2]/nameText: Demon Core\n"
                                            "MainPanel/mainPanelPowerUpItem[2]/cdText: 29s\n");
    EXPECT_EQ(DumpField(out, "powerDemonCore"), "true");
    EXPECT_EQ(DumpField(out, "demonCoreShowing"), "true");
    EXPECT_EQ(DumpField(out, "demonCoreEndTime"), "29");
    EXPECT_EQ(DumpField(out, "demonCoreDamage"), "3");
    EXPECT_EQ(DumpField(out, "powerUpsCount"), "1");
    EXPECT_EQ(DumpField(out, "clickFrenzyAreaShown"), "false");
}

TEST(PowerUpScript, ClickFrenzyTapsLaunchBallsThatTheDumpLists)
{
    // Cells 0 and 1 hold no brick at level 25 (the first layout starts at column 2).
    const std::string out = RunText(kOpenPanel + "press PowerUpPanel/upItemList[1]/btn\n"
                                                 "tap cell 0\n"
                                                 "tap cell 1\n"
                                                 "dump\n");
    EXPECT_EQ(DumpField(out, "clickFrenzyAreaShown"), "true");
    size_t balls = 0;
    for (size_t at = out.find("\"name\":\"clickFrenzyBall\""); at != std::string::npos;
         at = out.find("\"name\":\"clickFrenzyBall\"", at + 1))
        ++balls;
    EXPECT_EQ(balls, 2u);
}
