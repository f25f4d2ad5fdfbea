/*
 * Checks the order in which an event calls its listeners, what happens when they change during a
 * call, and what a copied button takes along.
 */
#include "UITestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using uitest::UIScene;

TEST(UIEvent, ListenersRunInOrderAndChangesWaitForTheNextInvoke)
{
    UIEvent e;
    std::vector<int> got;
    e.AddListener([&] { got.push_back(1); });
    UIEvent::ListenerId second = e.AddListener([&] {
        got.push_back(2);
        // Rewiring from inside a listener: takes effect from the next Invoke.
        e.RemoveAllListeners();
        e.AddListener([&] { got.push_back(3); });
    });
    e.AddListener([&] { got.push_back(4); });
    e.Invoke();
    // Listener 4 still runs although listener 2 has just removed it, and the newly added 3 waits.
    // The second Invoke then runs 3 alone.
    EXPECT_EQ(got, (std::vector<int>{1, 2, 4}));
    e.Invoke();
    EXPECT_EQ(got, (std::vector<int>{1, 2, 4, 3}));
    e.RemoveListener(second); // already gone: harmless
    EXPECT_EQ(e.listenerCount(), 1u);
}

TEST(Button, CopiesKeepSettingsButNotListeners)
{
    UIScene s;
    GameObject* tpl = s.Box("tpl", RectDef{});
    auto* b = tpl->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->interactable = false;
    b->pressedColor = Color::black();
    GameObject* copy = s.w.Instantiate(tpl, s.canvasObject);
    auto* cb = copy->GetComponent<Button>();
    ASSERT_NE(cb, nullptr);
    EXPECT_FALSE(cb->interactable);
    EXPECT_EQ(cb->pressedColor, Color::black());
    // Listeners capture references to the template's surroundings, so the copy starts with none;
    // pressing it leaves the template's click count at 0.
    EXPECT_EQ(cb->onClick.listenerCount(), 0u);
    cb->interactable = true;
    EXPECT_TRUE(cb->Press());
    EXPECT_EQ(clicks, 0);
}
