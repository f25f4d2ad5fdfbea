// The offline earnings screen as a script reaches it, over a save on disk: a long absence opens it at the start,
// the collect button pays it, and a process that then ends without a word (a crash: no pause, no quit) leaves
// nothing to pay again at the next start. The video button's reward through the simulated video service.
#include "game/Scene/Screens/OfflineScreen.h"

#include "engine/platform/Platform.h"
#include "engine/prefs/OpenSaveStore.h"
#include "game/Scene/ScriptRunner.h"

#include "support/ScriptText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace
{

using SaveFolder = TempDir; // a save folder of its own, removed afterwards

// The output of a script run in English, on the save in folder when one is given.
std::string RunText(const std::string& script, const SaveFolder* folder = nullptr, float fps = 60.f)
{
    game::SessionDef def;
    if (folder)
        def.store = engine::OpenSaveStore(folder->Path());
    return script_test::RunText(script, std::move(def), fps);
}

// The session clock starts at 2026-01-01 12:00:00; the save says the player left two hours before.
std::string LeftTwoHoursBefore()
{
    return std::to_string(engine::SecondsSinceYear1({2026, 1, 1, 10, 0, 0}));
}

bool Has(const std::string& out, const std::string& line)
{
    return out.find(line + "\n") != std::string::npos;
}

} // namespace

TEST(OfflineScreen, ALongAbsenceIsOfferedAtTheStartPaidOnceAndNotOfferedAgainAfterACrash)
{
    const struct
    {
        const char* name;
        double played;       // seconds of play after collecting, before the process ends
        const char* restart; // the clock at the next start: 30 s after the end
        float fps;
    } cases[] = {
        {"a crash soon after", 5.0, "2026-01-01T12:00:36", 60.f},
        {"a crash after twelve minutes of play", 720.0, "2026-01-01T12:12:31", 10.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SaveFolder save;
        const std::string first = RunText("store set gameLevel int 30\n"
                                          "store set ballCount1 int 3\n"
                                          "store set offlineStartTime string " +
                                              LeftTwoHoursBefore() +
                                              "\n"
                                              "start\n"
                                              "advance 0.5\n"
                                              "shown OfflinePanel\n"
                                              "text OfflinePanel/tipText\n"
                                              "press OfflinePanel/btnGet\n"
                                              "shown OfflinePanel\n"
                                              "text flyTextPanel\n"
                                              "advance " +
                                              std::to_string(c.played) + "\n",
                                          &save, c.fps);
        EXPECT_TRUE(Has(first, "OfflinePanel: shown")) << first;
        // Two hours away, the first ten minutes unpaid: 1 h 50 min, 110 minutes' worth.
        EXPECT_NE(first.find("OfflinePanel/tipText: You were away for 1 h 50 min."), std::string::npos) << first;
        EXPECT_NE(first.find(" x 110 min x 1)"), std::string::npos) << first;
        EXPECT_TRUE(Has(first, "OfflinePanel: hidden")) << first;
        EXPECT_NE(first.find("flyTextPanel: +$"), std::string::npos) << first;

        const std::string second = RunText(std::string("clock set ") + c.restart +
                                               "\n"
                                               "start\n"
                                               "advance 0.5\n"
                                               "shown OfflinePanel\n",
                                           &save);
        EXPECT_EQ(second, "OfflinePanel: hidden\n");
    }
}

TEST(OfflineScreen, AWatchedVideoPaysTenTimesTheOffer)
{
    const std::string script = "store set gameLevel int 30\n"
                               "store set ballCount1 int 3\n"
                               "store set offlineStartTime string " +
                               LeftTwoHoursBefore() +
                               "\n"
                               "start\n"
                               "advance 0.5\n"
                               "text OfflinePanel/btnAd\n"
                               "press OfflinePanel/btnAd\n"
                               "shown SimulatedVideoUI\n"
                               "ads finish\n"
                               "shown OfflinePanel\n"
                               "text flyTextPanel\n";
    const std::string out = RunText(script);
    // The button's amount is the one the tip then tells.
    const std::string offerLine = "OfflinePanel/btnAd: WATCH A VIDEO\\nCOLLECT $";
    const size_t at = out.find(offerLine);
    ASSERT_NE(at, std::string::npos) << out;
    const size_t from = at + offerLine.size();
    const std::string amount = out.substr(from, out.find('\n', from) - from);
    EXPECT_TRUE(Has(out, "SimulatedVideoUI: shown")) << out;
    EXPECT_TRUE(Has(out, "OfflinePanel: hidden")) << out;
    EXPECT_TRUE(Has(out, "flyTextPanel: +$" + amount)) << out;
}
