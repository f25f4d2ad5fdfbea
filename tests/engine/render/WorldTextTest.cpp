/*
 * Checks the version number that tells users of a label when its cached string is out of date.
 * Setting a different text raises it by one, while setting the same text again leaves it alone.
 */
#include "engine/render/WorldText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(WorldText, VersionBumpsOnlyOnARealChange)
{
    struct Step
    {
        const char* set;
        bool bumps;
    };
    const Step steps[] = {
        {"12", true}, {"12", false}, {"11", true}, {"", true}, {"", false}, {"1.5K", true}, {"1.5K", false},
    };
    WorldText label;
    uint64_t v = label.version();
    for (const Step& s : steps)
    {
        label.SetText(s.set);
        EXPECT_EQ(label.version(), s.bumps ? v + 1 : v) << "setting \"" << s.set << "\"";
        EXPECT_EQ(label.text(), s.set);
        // The next step compares with this value, so each step tests one change only.
        v = label.version();
    }
    label.color = Color::black();
    label.fontSize = 2.f;
    EXPECT_EQ(label.version(), v) << "colour and size are read at draw time, the cached string stays";
}

TEST(WorldText, CopiesKeepTextAndVersion)
{
    WorldText a("99");
    a.SetText("98");
    WorldText b(a);
    EXPECT_EQ(b.text(), "98");
    EXPECT_EQ(b.version(), a.version());
}
