/*
 * Checks the floating texts of the main panel by showing some, advancing the clock by fixed steps
 * and reading scale, height and active state. A text grows for 0.3 s, rises for 1 s and is then
 * switched off, ready to be used again for the next text.
 */
#include "game/Misc/FlyTextPanel.h"

#include "game/UI/MainPanelScene.h"

#include <gtest/gtest.h>

namespace
{

using FlyTextPanelTest = MainPanelScene;

engine::GameObject* TextObject(FlyTextPanel* fly, const std::string& content)
{
    // Inactive children are skipped, so a finished text that still holds the same words is not
    // found.
    for (engine::GameObject* c : fly->parentTsf->children())
        if (c->activeSelf())
            if (auto* t = c->GetComponent<engine::Text>(); t && t->text() == content)
                return c;
    return nullptr;
}

TEST_F(FlyTextPanelTest, TextsPopUpThenRiseOneAfterTheOther)
{
    fly->ShowText("first");
    engine::GameObject* first = TextObject(fly, "first");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 0.f);
    Advance(0.1);
    fly->ShowText("second");
    engine::GameObject* second = TextObject(fly, "second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(fly->FlyingCount(), 2);

    Advance(0.3); // first has grown and started rising; second is still growing
    EXPECT_NEAR(first->transform().localScale().x, 1.f, 1e-3f);
    Advance(0.3);
    // At 0.7 s the first text has risen for 0.4 s and the second, shown 0.1 s later, for 0.3 s.
    const float y1 = first->transform().localPosition().y;
    const float y2 = second->transform().localPosition().y;
    EXPECT_GT(y1, y2);
    EXPECT_GT(y2, 0.f);

    Advance(1.0); // first done (1.3 s), second done at 1.4 s
    EXPECT_FALSE(first->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(fly->FlyingCount(), 0);
}

TEST_F(FlyTextPanelTest, RisesToThePanelsHeightPlus300AndReusesFinishedTexts)
{
    fly->ShowText("a");
    engine::GameObject* a = TextObject(fly, "a");
    Advance(1.4); // 0.3 s growing, 1 s rising
    EXPECT_FALSE(a->activeSelf());
    EXPECT_NEAR(a->transform().localPosition().y, fly->transform().localPosition().y + 300.f, 0.01f);
    const size_t objects = fly->parentTsf->children().size();
    fly->ShowText("b");
    EXPECT_EQ(fly->parentTsf->children().size(), objects);
    // The finished object is taken again and must start from height 0, not from where it stopped.
    EXPECT_EQ(TextObject(fly, "b"), a);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 0.f);
}

} // namespace
