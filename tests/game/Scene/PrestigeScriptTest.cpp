// The prestige panel driven by `tessar script` texts on a fresh game session, as a player would use it: the
// next-gold line, the plain claim, and the claim after a rewarded video closed early or watched to its end.
#include "game/Scene/ScriptRunner.h"

#include "support/ScriptText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

using namespace game;

namespace
{

using script_test::RunText;

// A run at level 157 with 12 gold to claim, 3 to spend and two balls on the field, the prestige panel open.
const std::string kOpenLateRun = "store set gameLevel int 157\n"
                                 "store set goldCount int 12\n"
                                 "store set cuGoldCount int 3\n"
                                 "store set ballCount1 int 2\n"
                                 "start\n"
                                 "advance 0.5\n"
                                 "press MainPanel/presitigeBtn\n";

// The next gold level lies strictly above the current one: 157 gives 160, but 40, itself a
// multiple of 20, gives 60 and not 40.
TEST(PrestigeScript, TheNextGoldLineNamesTheNextMultipleOf20AboveTheLevel)
{
    const struct
    {
        int level, nextGold;
    } cases[] = {{157, 160}, {21, 40}, {40, 60}}; // the button shows above level 20
    for (const auto& c : cases)
        EXPECT_EQ(RunText("store set gameLevel int " + std::to_string(c.level) +
                          "\nstart\nadvance 0.5\npress MainPanel/presitigeBtn\ntext PrestigePanel/nextGoldLevelText\n"),
                  "PrestigePanel/nextGoldLevelText: Next gold at level " + std::to_string(c.nextGold) + "\n");
}

// Follows one claim from the dialog to the store and back to the panel. The 12 claimable gold
// joins the 3 spendable, giving cuGoldCount 15, and goldCount drops to 0. The level is also 15,
// but that is the restart level and has nothing to do with the gold. The two balls are lost, and
// the next gold level counts from 15, so it is 20.
TEST(PrestigeScript, ClaimAndOkLayOutLevel15AndAddTheClaimableGoldToTheSpendableGold)
{
    // The panel must be hidden right after OK, before any time passes. The main panel's texts are
    // read 0.3 seconds later, once the new level is laid out. A line break inside a text is
    // printed as a backslash and an n, so each text stays on one line of output.
    EXPECT_EQ(RunText(kOpenLateRun + "text PrestigePanel/claimGetGoldText\n"
                                     "text PrestigePanel/canUseGoldText\n"
                                     "press PrestigePanel/claimBtn\n"
                                     "text PrestigePanel/dialogText\n"
                                     "press PrestigePanel/okBtn\n"
                                     "shown PrestigePanel\n"
                                     "advance 0.3\n"
                                     "text MainPanel/levelText\n"
                                     "text MainPanel/moneyText\n"
                                     "text MainPanel/totalBallCount\n"
                                     "store get gameLevel\n"
                                     "store get goldCount\n"
                                     "store get cuGoldCount\n"
                                     "press MainPanel/presitigeBtn\n"
                                     "text PrestigePanel/claimGetGoldText\n"
                                     "text PrestigePanel/canUseGoldText\n"
                                     "text PrestigePanel/nextGoldLevelText\n"),
              "PrestigePanel/claimGetGoldText: Gold to claim: 12\n"
              "PrestigePanel/canUseGoldText: Gold: 3\n"
              "PrestigePanel/dialogText: Claim 12 gold and start over?\\nYour level, money, balls and upgrades "
              "will be reset.\n"
              "PrestigePanel: hidden\n"
              "MainPanel/levelText: Level 15\n"
              "MainPanel/moneyText: $:50.00\n"
              "MainPanel/totalBallCount: BALLS\\n0/30\n"
              "gameLevel=15 (int)\n"
              "goldCount=0 (int)\n"
              "cuGoldCount=15 (int)\n"
              "PrestigePanel/claimGetGoldText: Gold to claim: 0\n"
              "PrestigePanel/canUseGoldText: Gold: 15\n"
              "PrestigePanel/nextGoldLevelText: Next gold at level 20\n");
}

// One run covers both endings of the video: closed early, then opened again and watched to the
// end. The stored level, the gold and prestigeC tell whether a claim took place, and how many.
TEST(PrestigeScript, AClosedVideoChangesNothingAndAFinishedOneClaimsOnceWithTheOfferedBonus)
{
    // What each bonus, named by the dialog's bonus line, leaves after the claim.
    const struct
    {
        // The tip is the key of the table: it is matched against the dialog's printed line, so a
        // change in the wording has to be made here as well.
        const char* tip;
        const char* money;
        int usableGold;
        int balls;
    } bonuses[] = {
        {"start with 10x money (500 instead of 50).", "$:500.00", 15, 0},
        {"+20% gold.", "$:50.00", 18, 0}, // 12 + ceil(2.4)
        {"keep one of the balls on the field.", "$:50.00", 15, 1},
    };
    const std::string tipPrefix = "PrestigePanel/dialogAdTip: Watch a video to claim with a bonus:\\n";
    // No seed is tied to a bonus. The test reads which one was offered and looks up what it should
    // leave.
    for (uint64_t seed : {1, 2, 3, 4})
    {
        SCOPED_TRACE(seed);
        // The tip is read once, before the first video, yet the bonus is checked after the second,
        // so closing a video must not change the offer. Six more seconds pass after the early
        // close, so a claim arriving late would show up too. OK is then pressed while the second
        // video plays, which must not add a plain claim to the rewarded one.
        const std::string out = RunText(kOpenLateRun + "press PrestigePanel/claimBtn\n"
                                                       "text PrestigePanel/dialogAdTip\n"
                                                       "press PrestigePanel/dialogAdBtn\n"
                                                       "shown SimulatedVideoUI\n"
                                                       "advance 2\n"
                                                       "ads close\n"
                                                       "advance 6\n"
                                                       "shown PrestigePanel/dialogRoot\n"
                                                       "text PrestigePanel/claimGetGoldText\n"
                                                       "store get gameLevel\n"
                                                       "store get prestigeC\n"
                                                       "press PrestigePanel/dialogAdBtn\n"
                                                       "press PrestigePanel/okBtn\n"
                                                       "ads finish\n"
                                                       "shown PrestigePanel\n"
                                                       "advance 0.3\n"
                                                       "store get gameLevel\n"
                                                       "store get prestigeC\n"
                                                       "store get cuGoldCount\n"
                                                       "text MainPanel/moneyText\n"
                                                       "text MainPanel/totalBallCount\n"
                                                       "text MainPanel/levelText\n",
                                        seed);
        // An assertion, because the next line cuts the tip out by the prefix's length, which means
        // nothing if the output starts differently.
        ASSERT_EQ(out.rfind(tipPrefix, 0), 0u) << out;
        // The line break within the tip is printed escaped, so the first real newline ends the
        // tip's line. What is left after the prefix is the bonus sentence alone.
        const std::string tip = out.substr(tipPrefix.size(), out.find('\n') - tipPrefix.size());
        const auto* bonus =
            std::find_if(std::begin(bonuses), std::end(bonuses), [&](const auto& b) { return tip == b.tip; });
        // The row is dereferenced below, so an unknown tip has to end the test here; the message
        // shows the tip that was not found.
        ASSERT_NE(bonus, std::end(bonuses)) << tip;
        // From the second line on, the output is the same for every bonus apart from gold, money
        // and balls, which come from the matching row. prestigeC goes from absent to 1, so exactly
        // one claim was counted.
        EXPECT_EQ(out.substr(out.find('\n') + 1),
                  "SimulatedVideoUI: shown\n"
                  // Closed early: nothing claimed, the dialog still open.
                  "PrestigePanel/dialogRoot: shown\n"
                  "PrestigePanel/claimGetGoldText: Gold to claim: 12\n"
                  "gameLevel=157 (int)\n"
                  "prestigeC absent\n"
                  // Watched to its end (OK pressed while it played starts nothing): one claim, with the bonus.
                  "PrestigePanel: hidden\n"
                  "gameLevel=15 (int)\n"
                  "prestigeC=1 (int)\n"
                  "cuGoldCount=" +
                      std::to_string(bonus->usableGold) + " (int)\n" + "MainPanel/moneyText: " + bonus->money + "\n" +
                      "MainPanel/totalBallCount: BALLS\\n" + std::to_string(bonus->balls) + "/30\n" +
                      "MainPanel/levelText: Level 15\n");
    }
}

} // namespace
