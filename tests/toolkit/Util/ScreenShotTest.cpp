/*
 * Checks the screenshot component: how it names a file, when a key press takes a shot and where
 * the image path ends up. ShotScene supplies a fixed local time, a World to run frames and input,
 * and a capture callback that records paths instead of drawing. The callback, the directory and
 * the current Platform are static, so the scene sets them before creating the component and resets
 * them when it ends.
 */
#include "toolkit/Util/ScreenShot.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A world with the component, a clock of the test's own and a writer that notes the paths it is asked for.
struct ShotScene
{
    engine::TestPlatform platform;
    engine::World world;
    ScreenShot* shot = nullptr;
    std::vector<std::string> written;
    // What the fake writer reports back; setting it to false imitates a shot that could not be
    // saved. The path is recorded either way.
    bool writerSucceeds = true;

    ShotScene()
    {
        engine::Platform::Set(&platform);
        ScreenShot::directory = "/tmp/shots";
        // The static callback holds a pointer to this scene, so it must be cleared before the
        // scene is gone.
        ScreenShot::capture = [this](const std::string& path) {
            written.push_back(path);
            return writerSucceeds;
        };
        platform.now = {2025, 3, 4, 9, 5, 7};
        shot = world.CreateGameObject("ScreenShot")->AddComponent<ScreenShot>();
        shot->prefix = "Tessar";
        world.Frame(0.02);
    }
    // Runs before the members are destroyed, so neither Platform nor the callback is left pointing
    // at them.
    ~ShotScene()
    {
        ScreenShot::capture = nullptr;
        ScreenShot::directory.clear();
        engine::Platform::Set(nullptr);
    }
    // Queues the key going down and runs one frame to handle it. It never releases the key, so a
    // second press of the same key needs a queued release first.
    void PressKey(engine::KeyCode k)
    {
        world.input().QueueKey(k, true);
        world.Frame(0.02);
    }
};

} // namespace

// Numbers are not padded: 09:05:07 becomes 9_5_7 and midnight 0_0. The date is not part of the
// name.
TEST(ScreenShot, NamesTheFileByPrefixChannelScreenAndLocalTime)
{
    const struct
    {
        EChannelType channel;
        int width, height;
        engine::LocalDateTime now;
        const char* name;
    } cases[] = {
        {EChannelType::None, 1080, 1920, {2025, 3, 4, 9, 5, 7}, "TessarNone_1080X1920_9_5_7.png"},
        {EChannelType::TapTap, 1080, 2340, {2025, 3, 4, 23, 59, 0}, "TessarTapTap_1080X2340_23_59_0.png"},
        {EChannelType::GooglePlay, 1920, 1080, {2025, 3, 4, 0, 0, 30}, "TessarGooglePlay_1920X1080_0_0_30.png"},
    };
    for (const auto& c : cases)
    {
        ShotScene s;
        s.shot->channelType = c.channel;
        s.world.screenWidth = c.width;
        s.world.screenHeight = c.height;
        s.platform.now = c.now;
        EXPECT_EQ(s.shot->ScreenShotFileName(), c.name);
    }
}

TEST(ScreenShot, TheKeyTakesOneShotPerPressIntoTheShotsFolder)
{
    ShotScene s;
    s.PressKey(engine::KeyCode::S);
    s.world.Frame(0.02); // still held: no second shot
    s.PressKey(engine::KeyCode::A);
    ASSERT_EQ(s.written.size(), 1u);
    EXPECT_EQ(s.written[0], "/tmp/shots/TessarNone_1080X1920_9_5_7.png");
    EXPECT_EQ(s.shot->i, 1);

    // S was still held; releasing it makes the next PressKey(S) a real new press. Two more presses
    // follow but only one more path, so S no longer triggers a shot.
    s.world.input().QueueKey(engine::KeyCode::S, false);
    s.world.Frame(0.02);
    s.shot->kc = engine::KeyCode::F12;
    s.PressKey(engine::KeyCode::S);
    s.PressKey(engine::KeyCode::F12);
    EXPECT_EQ(s.written.size(), 2u);
    EXPECT_EQ(s.shot->i, 2);
}

// A relative name goes below the shots folder and an absolute one is used as given; ".png" is
// added to both.
TEST(ScreenShot, ANamedShotGoesToThatNameAndIsNotCounted)
{
    ShotScene s;
    EXPECT_TRUE(s.shot->ScreenShotEvent("store/page1"));
    EXPECT_TRUE(s.shot->ScreenShotEvent("/var/tmp/abs"));
    EXPECT_EQ(s.written, (std::vector<std::string>{"/tmp/shots/store/page1.png", "/var/tmp/abs.png"}));
    EXPECT_EQ(s.shot->i, 0);
}

TEST(ScreenShot, AShotThatCannotBeWrittenIsNotCounted)
{
    ShotScene s;
    s.writerSucceeds = false;
    EXPECT_FALSE(s.shot->ScreenShotEvent());
    ScreenShot::capture = nullptr; // headless: nothing drawn
    EXPECT_FALSE(s.shot->ScreenShotEvent());
    // Only the first attempt reached a writer, which noted the path and then failed. The second
    // had no writer to call and also returned false.
    EXPECT_EQ(s.written.size(), 1u);
    EXPECT_EQ(s.shot->i, 0);
}

TEST(ScreenShot, SurvivesASceneChange)
{
    ShotScene s;
    s.world.CreateGameObject("sceneObject");
    s.world.UnloadScene();
    s.world.Frame(0.02);
    // Comparing pointers shows that the same component lived on, not that a new one was made.
    EXPECT_EQ(s.world.FindObjectOfType<ScreenShot>(), s.shot);
    EXPECT_EQ(s.world.Find("sceneObject"), nullptr);
}
