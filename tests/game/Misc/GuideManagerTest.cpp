/*
 * Checks which hint the guide shows, where it stands and what removes it, on a main panel built by
 * the fixture. Hints are brought up by the end of start-up, by reaching a level, by a direct call
 * or by a key. One hint shows at a time: a newer one takes the place of the older, and hiding
 * works by type.
 */
#include "game/Misc/GuideManager.h"

#include "game/UI/MainPanelScene.h"

#include <gtest/gtest.h>

namespace
{

using GuideManagerTest = MainPanelScene;

TEST_F(GuideManagerTest, FirstStartWithNoBallShowsTheTapHintOnTheField)
{
    EXPECT_EQ(guide->curShowGuide, GuideType::None);
    FinishStartUp();
    EXPECT_EQ(guide->curShowGuide, GuideType::ClickBrick);
    EXPECT_TRUE(guide->guideRoot->activeSelf());
    EXPECT_EQ(guide->guideText->text(), "Tap a brick");
    EXPECT_EQ(guide->guideRoot->transform().position(), guide->clickPos->transform().position());
}

TEST_F(GuideManagerTest, PowerUpHintGoesAwayOnlyWithThePowerUpsButton)
{
    FinishStartUp();
    // Reaching level 7 replaces the tap hint left from start-up; nothing hides that one first.
    dm->UpdateCurLevel(7);
    ASSERT_EQ(guide->curShowGuide, GuideType::PowerUp);
    EXPECT_EQ(guide->guideText->text(), "Use a power-up");
    EXPECT_EQ(guide->guideRoot->transform().position(), guide->powerUpPos->transform().position());

    dm->reach101Level = true;
    panel->UpdateSystemBtnShow();
    // Pressing a different button comes first, to show that not just any press clears the hint.
    ASSERT_TRUE(panel->achievementBtn->Press());
    EXPECT_EQ(guide->curShowGuide, GuideType::PowerUp);
    EXPECT_TRUE(guide->guideRoot->activeSelf());
    ASSERT_TRUE(panel->powerUpsBtn->Press());
    EXPECT_EQ(guide->curShowGuide, GuideType::None);
    EXPECT_FALSE(guide->guideRoot->activeSelf());
}

TEST_F(GuideManagerTest, ANewHintReplacesTheOneShowing)
{
    guide->ShowGuide(GuideType::PowerUp);
    guide->ShowGuide(GuideType::Achievement);
    // Hiding a type that is not the current one must change nothing, or a late call for an old
    // hint would remove its successor.
    guide->HideGuide(GuideType::PowerUp);
    EXPECT_TRUE(guide->guideRoot->activeSelf());
    EXPECT_EQ(guide->curShowGuide, GuideType::Achievement);
    guide->HideGuide(GuideType::Achievement);
    EXPECT_FALSE(guide->guideRoot->activeSelf());
}

TEST_F(GuideManagerTest, NoHintsAfterAPrestige)
{
    FinishStartUp();
    // The start-up hint is cleared first; otherwise it would still be showing at the end and the
    // check for None would fail.
    guide->HideGuide(GuideType::ClickBrick);
    // The count has to be set before the level changes, because level 7 alone brings up a hint in
    // a game without a prestige.
    dm->prestigeCount = 1;
    for (int level : {7, 11, 21, 101})
        dm->UpdateCurLevel(level);
    EXPECT_EQ(guide->curShowGuide, GuideType::None);
    EXPECT_FALSE(guide->guideRoot->activeSelf());
}

TEST_F(GuideManagerTest, AnchorsOfEveryHint)
{
    EXPECT_EQ(guide->GetGuidePosTsf(GuideType::None), nullptr);
    EXPECT_EQ(guide->GetGuidePosTsf(GuideType::ClickBrick), guide->clickPos);
    EXPECT_EQ(guide->GetGuidePosTsf(GuideType::PowerUp), guide->powerUpPos);
    EXPECT_EQ(guide->GetGuidePosTsf(GuideType::Achievement), guide->achPos);
    EXPECT_EQ(guide->GetGuidePosTsf(GuideType::Prestige), guide->prestigePos);
    EXPECT_EQ(guide->GetGuidePosTsf(GuideType::Boss), guide->bossPos);
}

TEST_F(GuideManagerTest, KeysShowTheLaterHints)
{
    FinishStartUp();
    const std::pair<engine::KeyCode, GuideType> keys[] = {{engine::KeyCode::U, GuideType::PowerUp},
                                                          {engine::KeyCode::I, GuideType::Achievement},
                                                          {engine::KeyCode::O, GuideType::Prestige},
                                                          {engine::KeyCode::P, GuideType::Boss}};
    for (const auto& [key, type] : keys)
    {
        // Each key is pressed and released in separate frames, so the next one starts from a clean
        // state. No hint is hidden in between.
        world->input().QueueKey(key, true);
        world->Frame(0.02);
        world->input().QueueKey(key, false);
        world->Frame(0.02);
        EXPECT_EQ(guide->curShowGuide, type);
    }
}

} // namespace
