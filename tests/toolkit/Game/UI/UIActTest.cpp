// The UI tween acts on a headless canvas, frames of 1/60 s: what each kind writes, one tween per act however
// often it plays, the loop styles, stopping and a target that went away.
#include "toolkit/Game/UI/EaseType.h"
#include "toolkit/Game/UI/UIActColor.h"
#include "toolkit/Game/UI/UIActPosition.h"
#include "toolkit/Game/UI/UIActScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using toolkit::EaseType;
using toolkit::LoopStyle;

// At this step a 0.2 s act takes 12 frames, so 3 frames are a quarter of the run and 6 are half.
constexpr double kFrame = 1.0 / 60.0;

struct UIActScene
{
    engine::World world;
    engine::GameObject* object = world.CreateGameObject("target");
    engine::RectTransform* rect = object->AddComponent<engine::RectTransform>();
    engine::Image* image = object->AddComponent<engine::Image>();

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
};

// One kind of UI act, made on a scene, with the value it drives as a number from 0 (start) to 1 (end).
struct Kind
{
    const char* name;
    std::function<std::unique_ptr<UIAct>(UIActScene&)> make; // 0.2 s, from 0 to 1 in its own units
    std::function<float(UIActScene&)> progress;
};

// Each progress function maps its own range to 0 to 1, so one test body serves all kinds. At the
// middle, red is 0.5, x is 60, giving (60 - 10) / 100 = 0.5, and the scale is 2, giving (2 - 1) /
// 2 = 0.5.
const Kind kKinds[] = {
    {"colour",
     [](UIActScene& s) {
         return std::make_unique<UIActColor>(s.rect, engine::Color{0.f, 0.f, 0.f, 1.f},
                                             engine::Color{1.f, 0.5f, 0.f, 0.f}, 0.2f);
     },
     [](UIActScene& s) { return s.image->color.r; }},
    {"position",
     [](UIActScene& s) {
         return std::make_unique<UIActPosition>(s.rect, engine::Vector3{10.f, 20.f, 0.f},
                                                engine::Vector3{110.f, 20.f, 0.f}, 0.2f);
     },
     [](UIActScene& s) { return (s.rect->anchoredPosition().x - 10.f) / 100.f; }},
    {"scale", [](UIActScene& s) { return std::make_unique<UIActScale>(s.rect, 1.f, 3.f, 0.2f); },
     [](UIActScene& s) { return (s.rect->transform().localScale().x - 1.f) / 2.f; }},
};

} // namespace

TEST(UIAct, EachKindRunsItsValueFromStartToEndThenFinishes)
{
    for (const Kind& k : kKinds)
    {
        SCOPED_TRACE(k.name);
        UIActScene s;
        auto act = k.make(s);
        int finishes = 0;
        act->SetFinishCallBack([&](Act&) { ++finishes; });
        act->Play();
        // No frame has run since Play, so the start value must have been written by Play itself.
        EXPECT_NEAR(k.progress(s), 0.f, 1e-4f) << "the start value is written at once";
        s.Frames(6);
        EXPECT_NEAR(k.progress(s), 0.5f, 1e-4f) << "linear by default";
        // Brings the run to 11 of 12 frames, the last one in which the finish callback must not
        // have been called.
        s.Frames(5);
        EXPECT_EQ(finishes, 0);
        s.Frames(1);
        EXPECT_NEAR(k.progress(s), 1.f, 1e-4f);
        EXPECT_EQ(finishes, 1);
    }
    // The loop above reads only one channel or axis of each kind; the checks from here on compare
    // the whole colour and the whole scale.
    UIActScene s;
    UIActColor colour(s.rect, engine::Color{0.f, 0.f, 0.f, 1.f}, engine::Color{1.f, 0.5f, 0.f, 0.f}, 0.2f);
    colour.Play();
    s.Frames(12);
    EXPECT_EQ(s.image->color, (engine::Color{1.f, 0.5f, 0.f, 0.f})) << "every channel, alpha too";
    UIActScale scale(s.rect, 1.f, 3.f, 0.2f);
    scale.Play();
    s.Frames(12);
    EXPECT_EQ(s.rect->transform().localScale(), (engine::Vector3{3.f, 3.f, 3.f})) << "the same factor on each axis";
}

TEST(UIAct, PlayingAgainKeepsOneTweenAndReleaseLeavesNone)
{
    for (const Kind& k : kKinds)
    {
        SCOPED_TRACE(k.name);
        UIActScene s;
        auto act = k.make(s);
        // Three frames separate the plays, so each new Play interrupts a running tween. If the old
        // ones stayed, the count would be 3, and if Play resumed instead of restarting, the
        // progress would be 9 / 12 and not 3 / 12.
        for (int i = 0; i < 3; ++i)
        {
            act->Play();
            s.Frames(3);
        }
        EXPECT_EQ(s.world.tweens().Count(), 1u);
        EXPECT_NEAR(k.progress(s), 0.25f, 1e-4f) << "each play starts over from the start value";
        act->Release();
        EXPECT_EQ(s.world.tweens().Count(), 0u);
        EXPECT_EQ(act->m_rectTransform, nullptr);
        // Longer than a full run of 12 frames, so a tween left behind by Release would have
        // reached its end and set m_finish.
        s.Frames(30);
        EXPECT_FALSE(act->m_finish);
    }
}

TEST(UIAct, LoopStylesRepeatOrMirrorAndNeverFinish)
{
    // The first 12 frames complete one run and the next three are a quarter of the second. Loop
    // starts again from 0 and stands at 0.25; PingPong comes back from 1 and stands at 1 - 0.25 =
    // 0.75.
    struct Case
    {
        LoopStyle style;
        float progressAfterOneAndAQuarterRuns;
    } cases[] = {{LoopStyle::Loop, 0.25f}, {LoopStyle::PingPong, 0.75f}};
    for (const Case& c : cases)
    {
        UIActScene s;
        UIActPosition act(s.rect, {0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, 0.2f);
        act.SetLoopStyle(c.style);
        int finishes = 0;
        act.SetFinishCallBack([&](Act&) { ++finishes; });
        act.Play();
        // A run that ends in a frame starts the next one in the frame after it.
        s.Frames(12 + 1 + 2);
        EXPECT_NEAR(s.rect->anchoredPosition().x, 100.f * c.progressAfterOneAndAQuarterRuns, 0.01f);
        // 600 frames are 10 s, about fifty runs, and none of their ends may count as a finish or
        // leave an extra tween.
        s.Frames(600);
        EXPECT_EQ(finishes, 0);
        EXPECT_EQ(s.world.tweens().Count(), 1u);
    }
}

TEST(UIAct, StopHoldsTheValueAndCallsNoFinish)
{
    UIActScene s;
    UIActScale act(s.rect, 0.f, 1.f, 0.2f);
    int finishes = 0;
    act.SetFinishCallBack([&](Act&) { ++finishes; });
    act.Play();
    s.Frames(6);
    // Stopped after 6 of 12 frames, so the scale has to stay at 0.5 however many frames follow.
    act.Stop();
    s.Frames(60);
    EXPECT_NEAR(s.rect->transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_EQ(finishes, 0);
    act.Play();
    s.Frames(12);
    EXPECT_EQ(finishes, 1) << "a stopped act plays again";
}

TEST(UIAct, EaseShapesTheRun)
{
    UIActScene s;
    UIActPosition act(s.rect, {0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, 0.2f);
    act.SetEaseType(EaseType::InQuad);
    act.Play();
    s.Frames(6);
    // InQuad squares the time: halfway through, 0.5 * 0.5 = 0.25, which is x = 25 on a path of
    // 100.
    EXPECT_NEAR(s.rect->anchoredPosition().x, 25.f, 0.01f);
}

TEST(UIAct, AGoneTargetEndsTheActAtOnce)
{
    UIActScene s;
    UIActPosition act(s.rect, {0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, 0.2f);
    int finishes = 0;
    act.SetFinishCallBack([&](Act&) { ++finishes; });
    act.Play();
    s.Frames(3);
    // Destroying the object in mid-run takes the tween with it, and the finish callback is not
    // called for a run cut off this way.
    s.world.Destroy(s.object);
    s.Frames(30);
    EXPECT_EQ(finishes, 0) << "the tween died with its object";
    // With the target gone there is nothing to animate, so Play calls the finish callback before
    // it returns and starts no tween. No frame runs between this call and the check, so a callback
    // that came later would fail it.
    act.Play();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(s.world.tweens().Count(), 0u);
}

TEST(EaseType, EveryCurveRunsFromZeroToOne)
{
    // Walks the enumerators by number, which relies on their values being consecutive from None to
    // InOutElastic. A curve added after InOutElastic would not be reached.
    for (int e = static_cast<int>(EaseType::None); e <= static_cast<int>(EaseType::InOutElastic); ++e)
    {
        const auto ease = static_cast<EaseType>(e);
        SCOPED_TRACE(e);
        EXPECT_NEAR(toolkit::EvaluateEase(ease, 0.f), 0.f, 1e-5f);
        // Punch shakes about the start and comes back to it.
        EXPECT_NEAR(toolkit::EvaluateEase(ease, 1.f), ease == EaseType::Punch ? 0.f : 1.f, 1e-5f);
        EXPECT_EQ(toolkit::EvaluateEase(ease, 2.f), toolkit::EvaluateEase(ease, 1.f)) << "clamped";
    }
    // Values worked out by hand from the usual formulas: InCubic at 0.5 is 0.5 * 0.5 * 0.5 =
    // 0.125, InOutCubic at 0.25 is 4 * 0.015625 = 0.0625, and InExpo at 0.5 is 2 to the power -5 =
    // 0.03125.
    const struct
    {
        EaseType ease;
        float t, value;
    } points[] = {{EaseType::Linear, 0.3f, 0.3f},         {EaseType::InQuad, 0.5f, 0.25f},
                  {EaseType::OutQuad, 0.5f, 0.75f},       {EaseType::InCubic, 0.5f, 0.125f},
                  {EaseType::InOutCubic, 0.25f, 0.0625f}, {EaseType::InQuint, 0.5f, 0.03125f},
                  {EaseType::InOutSine, 0.5f, 0.5f},      {EaseType::InExpo, 0.5f, 0.03125f},
                  {EaseType::OutBounce, 0.5f, 0.765625f}};
    for (const auto& p : points)
        EXPECT_NEAR(toolkit::EvaluateEase(p.ease, p.t), p.value, 1e-5f) << static_cast<int>(p.ease);
    // The clamp checked above is on the time, not on the result: between their ends the back
    // curves do leave the range from 0 to 1.
    EXPECT_LT(toolkit::EvaluateEase(EaseType::InBack, 0.2f), 0.f) << "back pulls away first";
    EXPECT_GT(toolkit::EvaluateEase(EaseType::OutBack, 0.8f), 1.f) << "and overshoots on the way out";
}
