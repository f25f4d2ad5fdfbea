// A frame animation on a headless world, frames of 0.01 s.
#include "toolkit/Game/UI/ImageFrameAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace
{

struct AnimationScene
{
    engine::World world;
    engine::GameObject* object = world.CreateGameObject("frames");
    engine::Image* image = object->AddComponent<engine::Image>();
    ImageFrameAnimation* animation = object->AddComponent<ImageFrameAnimation>();

    AnimationScene(int sprites)
    {
        object->AddComponent<engine::RectTransform>();
        animation->imageUI = image;
        // Ids start at 100 so that shown() can turn the current sprite back into its list place:
        // id 102 is place 2.
        for (int i = 0; i < sprites; ++i)
            animation->spriteList.push_back(engine::Sprite{100 + i, "frame" + std::to_string(i)});
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world.Frame(0.01);
    }
    // The frame shown, by its place in the list.
    int shown() const { return image->sprite.textureId - 100; }
};

} // namespace

TEST(ImageFrameAnimation, ShowsOneFrameEachRateAndLoops)
{
    AnimationScene s(3);
    s.image->SetEnabled(false);
    s.animation->Show();
    EXPECT_TRUE(s.image->enabled());
    // The picture changes every four frames, and the change at 12 wraps from place 2 to 0. The
    // rows at 3, 7 and 11 look one frame before a change.
    const struct
    {
        int frames; // of 0.01 s since Show
        int shown;
    } steps[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {11, 2}, {12, 0}, {16, 1}};
    int at = 0;
    for (const auto& step : steps)
    {
        // The table counts from Show, so only the difference is run: from 4 to 7 that is three
        // frames.
        s.Frames(step.frames - at);
        at = step.frames;
        EXPECT_EQ(s.shown(), step.shown) << "after " << step.frames << " frames";
    }
}

TEST(ImageFrameAnimation, HideStopsItAndShowGoesOnWithTheNextFrame)
{
    AnimationScene s(3);
    s.animation->Show();
    s.Frames(4);
    ASSERT_EQ(s.shown(), 1);
    s.animation->Hide();
    EXPECT_FALSE(s.image->enabled());
    // Twenty frames would be five changes if the animation were still running.
    s.Frames(20);
    EXPECT_EQ(s.shown(), 1);
    s.animation->Show();
    // Show moves on at once, without waiting for a frame: from 1 to 2 here, and from 2 round to 0
    // below.
    EXPECT_EQ(s.shown(), 2);
    s.animation->Show(); // a second Show must not start a second chain of frames
    EXPECT_EQ(s.shown(), 0);
    s.Frames(4);
    // One chain makes one change in four frames; two chains would have reached place 2.
    EXPECT_EQ(s.shown(), 1);
}

TEST(ImageFrameAnimation, NoSpritesShowsNothingAndSchedulesNothing)
{
    AnimationScene s(0);
    const engine::Sprite before = s.image->sprite;
    // A non-zero index with an empty list checks that Show does not read a sprite at that place.
    s.animation->tempIndex = 5;
    s.animation->Show();
    EXPECT_EQ(s.image->sprite, before);
    EXPECT_FALSE(s.animation->IsInvoking());
    s.Frames(10);
    EXPECT_EQ(s.image->sprite, before);
}
