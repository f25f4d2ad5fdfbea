/*
 * Checks that tweens change the colour of sprites and labels as world time advances. Each tween is
 * tied to the component it changes, so it ends with the object that owns it.
 */
#include "engine/render/RenderTweens.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

#include "support/LinearTween.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
constexpr auto Linear = testsupport::LinearTween;
} // namespace

TEST(RenderTweens, FadeAndColourSpritesAndLabels)
{
    World w;
    GameObject* o = w.CreateGameObject("brick");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* label = o->AddComponent<WorldText>("5");
    bool faded = false;
    TweenDef fade = Linear(0.2f);
    fade.delay = 0.1f;
    fade.onComplete = [&] { faded = true; };
    FadeTo(sprite, 0.f, fade);
    ColorTo(label, {1.f, 0.f, 0.f, 1.f}, Linear(0.4f));

    // After 0.2 s the fade has run 0.1 of its 0.2 s, the delay taking the rest, and the label 0.2
    // of 0.4 s, so both are halfway.
    w.Advance(0.2, 100.f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.06f) << "halfway once the delay is over";
    EXPECT_NEAR(label->color.g, 0.5f, 0.03f);
    w.Advance(0.3, 100.f);
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.f);
    EXPECT_EQ(label->color, (Color{1.f, 0.f, 0.f, 1.f}));

    // Destroying the object kills its tweens without completing them.
    bool completed = false;
    TweenDef again = Linear(1.f);
    again.onComplete = [&] { completed = true; };
    FadeTo(label, 0.f, again);
    w.Destroy(o);
    // Longer than the tween's 1 s, so a surviving tween would have completed.
    w.Advance(1.5, 60.f);
    EXPECT_FALSE(completed);
}
