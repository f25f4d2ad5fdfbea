// The lasers as `tessar script` shows them: the dump lists each emitter with its position, whether it runs and
// whether its beam is on.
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

// The dump's entry for one emitter, from its "pos" to the closing brace.
std::string LaserEntry(const std::string& dump, const std::string& pos)
{
    const size_t lasers = dump.find("\"lasers\":[");
    if (lasers == std::string::npos)
        return "<no lasers>";
    const size_t at = dump.find("{\"pos\":\"" + pos + "\"", lasers);
    if (at == std::string::npos)
        return "<no " + pos + ">";
    return dump.substr(at, dump.find('}', at) - at + 1);
}

} // namespace

TEST(LaserScript, TheDumpShowsTheUnlockedEmitterRunningAndItsBeamWhileItFires)
{
    struct Case
    {
        const char* advance;
        const char* beam;
    };
    // The field is built 0.1 s after the start; the first shot comes 1.5 s later and lasts 0.1 s.
    const Case cases[] = {{"1.5", "false"}, {"1.65", "true"}, {"1.75", "false"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.advance);
        const std::string out = RunText(std::string("store set prestigeLevel3 int 1\n"
                                                    "start\n"
                                                    "advance ") +
                                        c.advance + "\ndump\n");
        const std::string top = LaserEntry(out, "Top");
        EXPECT_NE(top.find("\"isShow\":true,\"shown\":true,\"beamShown\":" + std::string(c.beam)), std::string::npos)
            << top;
        EXPECT_EQ(top.find("\"position\":[0,0]"), std::string::npos) << top;
        for (const char* locked : {"Down", "Left", "Right"})
            EXPECT_NE(LaserEntry(out, locked).find("\"isShow\":false,\"shown\":false,\"beamShown\":false"),
                      std::string::npos)
                << LaserEntry(out, locked);
    }
}
