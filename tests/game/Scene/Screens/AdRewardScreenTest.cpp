// The advertisement offer driven by a `tessar script` text on a whole game session: offered by the layout of
// level 2, tapped, watched to the end.
#include "game/Scene/GameSession.h"
#include "game/Scene/ScriptRunner.h"

#include "game/Core/BigNumber.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace game;

namespace
{

// Plays a script on a new English session and checks the text it prints. RunText turns the script
// into one string, with a parse or run error written into that string, so a broken script shows up
// as output that does not match. Lines cuts the string up so that the test can address each
// printed line by its index. MoneyIn reads amounts back out of those lines, so the expected pay
// comes from the offer on screen and not from a fixed number.
std::string RunText(const std::string& script)
{
    // ParseScript returns a variant, and any alternative other than the command list counts as a
    // failure. The test then sees one line where it expects fourteen.
    auto parsed = ParseScript(script);
    if (!std::holds_alternative<std::vector<ScriptCommand>>(parsed))
        return "parse error";
    SessionDef def;
    def.language = "English";
    GameSession session(std::move(def));
    std::ostringstream out;
    // What was printed before a failing command stays in front of the error message, so the result
    // tells how far the script got.
    auto error = RunScript(session, std::get<std::vector<ScriptCommand>>(parsed), out, ScriptRunDef{60.f});
    return error ? out.str() + "error at line " + std::to_string(error->line) + ": " + error->message : out.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line break, and a break at the very end adds no empty entry: "a\nb\n"
    // gives two lines.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The money in a line such as "MainPanel/moneyText: $:21.00" or "...: Watch a short video to get $360.00!".
BigNumber MoneyIn(const std::string& line)
{
    // The last dollar sign is taken, so whatever stands before the amount does not matter.
    // "MainPanel/moneyText: $:21.00" leaves ":21.00", and the offer's sentence leaves "360.00!".
    size_t at = line.rfind('$');
    // -1 stands for "no amount found". The check that the offer is above zero fails on it.
    if (at == std::string::npos)
        return BigNumber(-1);
    std::string digits = line.substr(at + 1);
    // Only the money text has a colon after the sign, and only the offer ends in an exclamation
    // mark. With both removed, the two forms reach the parser as plain numbers, 21.00 and 360.00.
    if (!digits.empty() && digits[0] == ':')
        digits.erase(0, 1);
    while (!digits.empty() && digits.back() == '!')
        digits.pop_back();
    BigNumber n;
    return BigNumber::TryParse(digits, n) ? n : BigNumber(-1);
}

} // namespace

TEST(AdRewardScreen, LevelTwoOffersMoneyThatTheWatchedVideoPaysAsShownAtOpening)
{
    // The level and the ball count are stored before "start", so the session begins with them.
    // Only "text" and "shown" print a line here, so a command of either kind added in the middle
    // shifts the indexes below. The OK button is pressed a second time while the video is playing,
    // to show that this does not bring a second payment.
    const std::string out = RunText("store set gameLevel int 2\n"
                                    "store set ballCount1 int 3\n"
                                    "start\n"
                                    "advance 0.5\n"
                                    "text AdRewardPanel/btnMoney/adBtn\n"
                                    "advance 1\n"
                                    "text AdRewardPanel/btnMoney/adBtn\n"
                                    "shown AdRewardPanel/btnGold/adBtn\n"
                                    "press AdRewardPanel/btnMoney/adBtn\n"
                                    "shown AdRewardPanel/rewardPanelRoot\n"
                                    "text AdRewardPanel/contentText\n"
                                    "text AdRewardPanel/okBtn\n"
                                    "press AdRewardPanel/okBtn\n"
                                    "shown SimulatedVideoUI\n"
                                    "shown AdRewardPanel/rewardPanelRoot\n"
                                    "advance 2\n"
                                    "press AdRewardPanel/okBtn\n"
                                    "text MainPanel/moneyText\n"
                                    "ads finish\n"
                                    "text MainPanel/moneyText\n"
                                    "shown SimulatedVideoUI\n"
                                    "shown AdRewardPanel/rewardPanelRoot\n"
                                    "text flyTextPanel\n"
                                    "advance 1\n"
                                    "shown AdRewardPanel/btnMoney/adBtn\n");
    const std::vector<std::string> lines = Lines(out);
    // This has to be an ASSERT: the checks below index up to 13 and would read past the end of a
    // shorter list. The whole output is printed on failure, including an error message from
    // RunText.
    ASSERT_EQ(lines.size(), 14u) << out;
    EXPECT_EQ(lines[0], "AdRewardPanel/btnMoney/adBtn: 30");
    // The caption counts down in seconds: it reads 30 half a second after the start and 29 one
    // second later.
    EXPECT_EQ(lines[1], "AdRewardPanel/btnMoney/adBtn: 29");
    EXPECT_EQ(lines[2], "AdRewardPanel/btnGold/adBtn: hidden");
    EXPECT_EQ(lines[3], "AdRewardPanel/rewardPanelRoot: shown");
    const BigNumber amount = MoneyIn(lines[4]);
    EXPECT_GT(amount, BigNumber(0)) << lines[4];
    // Writing the parsed amount back into the sentence checks its wording and also that the amount
    // survives the trip through BigNumber unchanged.
    EXPECT_EQ(lines[4], "AdRewardPanel/contentText: Watch a short video to get $" + amount.ToString() + "!");
    EXPECT_EQ(lines[5], "AdRewardPanel/okBtn: WATCH");
    EXPECT_EQ(lines[6], "SimulatedVideoUI: shown");
    EXPECT_EQ(lines[7], "AdRewardPanel/rewardPanelRoot: shown") << "open while the video plays";
    // The balls earn on in the frame after the report, so the pay is at least the amount, never twice it.
    const BigNumber before = MoneyIn(lines[8]);
    // With 21 before and an offer of 360, the money afterwards must be at least 381 and below 741.
    const BigNumber after = MoneyIn(lines[9]);
    EXPECT_GE(after, before + amount) << lines[8] << " / " << lines[9];
    EXPECT_LT(after, before + amount + amount) << lines[8] << " / " << lines[9];
    EXPECT_EQ(lines[10], "SimulatedVideoUI: hidden");
    EXPECT_EQ(lines[11], "AdRewardPanel/rewardPanelRoot: hidden");
    EXPECT_EQ(lines[12], "flyTextPanel: +$" + amount.ToString());
    EXPECT_EQ(lines[13], "AdRewardPanel/btnMoney/adBtn: hidden") << "the tapped offer has ended";
}
