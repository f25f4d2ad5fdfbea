// The default window's size on a screen, and the rate the window loop runs at.
#include "engine/render/sdl/WindowFit.h"

#include <gtest/gtest.h>

namespace
{

using engine::WindowSize;

// The window's frame is taken off the area first, then the 9:16 shape is fitted and rounded: 741 -
// 27 = 714 high gives 714 × 9 / 16 = 401.6, so 402 wide. Where the width is the tighter limit it
// leads instead: 600 × 16 / 9 = 1066.7, so 1067 high.
TEST(WindowFit, DefaultWindowIsAsTallAsTheUsableAreaAndKeepsItsShape)
{
    struct Case
    {
        int areaW, areaH, frameW, frameH;
        WindowSize expected;
        const char* what;
    };
    const Case cases[] = {
        {1366, 768, 0, 0, {432, 768}, "a laptop screen: 540 x 960 would not fit"},
        {1366, 741, 0, 27, {402, 714}, "a panel and a title bar take their share"},
        {1920, 1040, 2, 30, {568, 1010}, "a desktop with a panel"},
        {3840, 2160, 0, 0, {1215, 2160}, "a large screen: taller than the old default"},
        {600, 1920, 0, 0, {600, 1067}, "a narrow portrait screen: as wide as it is"},
        {0, 0, 0, 0, {540, 960}, "the display does not tell: the default size"},
        {1366, 20, 0, 40, {540, 960}, "no room left after the frame: the default size"},
    };
    for (const Case& c : cases)
    {
        const WindowSize s = engine::FitWindowToArea(c.areaW, c.areaH, c.frameW, c.frameH, 9.f / 16.f);
        EXPECT_EQ(s, c.expected) << c.what << ": got " << s.width << "x" << s.height;
        // The fallback size is not bound to the area: 540 × 960 cannot fit one 20 px high, so
        // those cases skip the check.
        if (c.areaW > 0 && s != WindowSize{540, 960})
        {
            EXPECT_LE(s.width + c.frameW, c.areaW) << c.what;
            EXPECT_LE(s.height + c.frameH, c.areaH) << c.what;
        }
    }
}

// Zero means "no limit" for the target and "unknown" for the refresh rate. While drawing, the
// lower of the two known rates wins, but a target of 0 stays 0 even on a 60 Hz display. When
// nothing is drawn, the rate is capped at 30, and a lower target such as 20 still holds.
TEST(WindowFit, LoopRunsAtTheTargetButNoFasterThanTheDisplayAndSlowWhenNothingIsSeen)
{
    struct Case
    {
        int target, refresh;
        bool drawing;
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {300, 60, true, 60, "the display shows 60 frames a second: no more are made"},
        {300, 144, true, 144, "a fast display"},
        {30, 60, true, 30, "the scene's target stays the cap"},
        {300, 0, true, 300, "a display that tells no rate: the target"},
        {0, 60, true, 0, "no target: unlimited"},
        {300, 60, false, 30, "minimised or hidden"},
        {20, 60, false, 20, "minimised, with a target below 30"},
        {0, 0, false, 30, "minimised without a target"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::LoopFrameRate(c.target, c.refresh, c.drawing), c.expected) << c.what;
}

} // namespace
