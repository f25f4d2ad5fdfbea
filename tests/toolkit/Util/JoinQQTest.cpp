/*
 * Taps a button that carries JoinQQ and checks which addresses reach a recording platform. QQScene
 * swaps in both the platform and the shared address for its lifetime and puts the address back at
 * the end, so other tests are not affected.
 */
#include "toolkit/Util/JoinQQ.h"

#include "engine/platform/Platform.h"
#include "engine/ui/UISystem.h"
#include "toolkit/Game/UI/UITestCanvas.h"
#include "toolkit/Util/Util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct QQScene : UITestCanvas
{
    engine::TestPlatform platform;
    // Initialised before the constructor body overwrites the shared value, which the destructor
    // then restores.
    std::string savedUrl = Util::joinQQUrl;
    engine::Button* button = nullptr;

    explicit QQScene(bool setButton)
    {
        engine::Platform::Set(&platform);
        Util::joinQQUrl = "https://example.org/group/123";
        button = AddButton("qqBtn", canvas);
        auto* join = button->gameObject()->AddComponent<JoinQQ>();
        // When btn is left unset, JoinQQ has to find the button on its own object.
        if (setButton)
            join->btn = button;
        world->Frame(0.02);
    }
    ~QQScene()
    {
        Util::joinQQUrl = savedUrl;
        // The platform is a member and dies right after this body, so the global pointer must be
        // cleared first.
        engine::Platform::Set(nullptr);
    }
};

} // namespace

TEST(JoinQQ, EachTapOpensTheChatGroupAddressInTheBrowser)
{
    for (bool setButton : {true, false})
    {
        QQScene s(setButton);
        EXPECT_TRUE(s.platform.openedUrls.empty());
        engine::UISystem ui(*s.world);
        s.world->AddSystem(&ui);
        ui.ClickOn(s.button->gameObject());
        ui.ClickOn(s.button->gameObject());
        s.world->RemoveSystem(&ui);
        EXPECT_EQ(s.platform.openedUrls,
                  (std::vector<std::string>{"https://example.org/group/123", "https://example.org/group/123"}))
            << "btn set in the scene: " << setButton;
    }
}

TEST(JoinQQ, TheAddressIsReadAtTapTime)
{
    QQScene s(true);
    // Changed after the scene's first frame, so an address remembered at start would show up as
    // the wrong one.
    Util::joinQQUrl = "https://example.org/group/other";
    s.button->Press();
    EXPECT_EQ(s.platform.openedUrls, (std::vector<std::string>{"https://example.org/group/other"}));
}
