/*
 * Checks how a trail samples, keeps and drops the positions of its object. Each world frame can
 * add a point at the current position and removes those older than the trail's time, within a ring
 * buffer of fixed capacity. Enabling the trail again or copying its object starts it without old
 * points. Width and colour are computed from a position along the trail, without a world.
 */
#include "engine/render/TrailRenderer.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TrailRenderer, RingBufferKeepsTheNewestPointsWithoutGrowing)
{
    World w;
    GameObject* ball = w.CreateGameObject("ball");
    auto* trail = ball->AddComponent<TrailRenderer>(16);
    trail->time = 100.f; // nothing expires: only the capacity limits the trail
    // No minimum distance, so each frame adds a point and the buffer wraps many times over.
    trail->minVertexDistance = 0.f;
    const TrailPoint* storage = trail->storage();
    ASSERT_EQ(trail->capacity(), 16u);
    for (int i = 0; i < 1000; ++i)
    {
        ball->transform().SetPosition({static_cast<float>(i), 0.f, 0.f});
        w.Frame(0.01);
        ASSERT_LE(trail->pointCount(), trail->capacity());
    }
    EXPECT_EQ(trail->capacity(), 16u);
    EXPECT_EQ(trail->storage(), storage) << "the buffer never moved";
    ASSERT_EQ(trail->pointCount(), 16u);
    // The last of the 1000 positions is x = 999, so the 16 kept run from 984 to 999. Index 0 is
    // the oldest point wherever the ring starts in memory.
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(trail->point(i).position.x, static_cast<float>(984 + i)) << "oldest first, newest last";
}

TEST(TrailRenderer, PointsExpireAndSamplesWaitForMovement)
{
    World w;
    GameObject* ball = w.CreateGameObject("ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    trail->minVertexDistance = 0.5f;

    w.Frame(0.02); // first sample at the start position
    ball->transform().SetPosition({0.2f, 0.f, 0.f});
    w.Frame(0.02); // too close to the last sample
    EXPECT_EQ(trail->pointCount(), 1u);
    // The distance counts from the last sample at x = 0, not from the previous frame: 0.6 passes
    // the 0.5 limit although this step is only 0.4.
    ball->transform().SetPosition({0.6f, 0.f, 0.f});
    w.Frame(0.02);
    EXPECT_EQ(trail->pointCount(), 2u);

    // Standing still, the points age out one after the other.
    w.Advance(0.09, 100.f);
    // The samples were taken at about 0.02 and 0.06 s and the clock now stands at 0.15 s. Their
    // ages are 0.13 and 0.09 s, so only the first is past the 0.1 s lifetime.
    EXPECT_EQ(trail->pointCount(), 1u);
    w.Advance(0.05, 100.f);
    EXPECT_EQ(trail->pointCount(), 1u) << "the object's own spot is sampled again once the trail is empty";

    // With sampling off, nothing replaces the last point when it expires, unlike in the step
    // before.
    trail->emitting = false;
    w.Advance(0.2, 100.f);
    EXPECT_EQ(trail->pointCount(), 0u);
}

TEST(TrailRenderer, RestartsWhenEnabledAndCopiesStartEmpty)
{
    World w;
    GameObject* ball = w.CreateGameObject("ball");
    auto* trail = ball->AddComponent<TrailRenderer>(8);
    trail->minVertexDistance = 0.f;
    trail->startWidth = 0.4f;
    for (int i = 0; i < 5; ++i)
    {
        ball->transform().SetPosition({static_cast<float>(i), 0.f, 0.f});
        w.Frame(0.01);
    }
    EXPECT_EQ(trail->pointCount(), 5u);

    GameObject* copy = w.Instantiate(ball, nullptr);
    auto* copied = copy->GetComponent<TrailRenderer>();
    // A copy takes over the settings and the capacity but none of the recorded points.
    EXPECT_EQ(copied->pointCount(), 0u);
    EXPECT_EQ(copied->capacity(), 8u);
    EXPECT_FLOAT_EQ(copied->startWidth, 0.4f);

    // A pooled ball put away and taken out elsewhere draws no streak across the field.
    ball->SetActive(false);
    // The move happens while the object is inactive. Had the old points survived, the next sample
    // would join them to this far spot, hence the single point expected below.
    ball->transform().SetPosition({50.f, 50.f, 0.f});
    ball->SetActive(true);
    w.Frame(0.01);
    ASSERT_EQ(trail->pointCount(), 1u);
    EXPECT_EQ(trail->point(0).position, Vector3(50.f, 50.f, 0.f));

    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0u);
}

TEST(TrailRenderer, WidthAndColourRunFromHeadToTail)
{
    TrailRenderer t;
    t.startWidth = 0.2f;
    t.endWidth = 0.f;
    t.startColor = {1.f, 0.f, 0.f, 1.f};
    t.endColor = {1.f, 0.f, 0.f, 0.f};
    EXPECT_FLOAT_EQ(t.WidthAt(0.f), 0.2f);
    EXPECT_FLOAT_EQ(t.WidthAt(0.5f), 0.1f);
    // Positions past the tail are clamped to 1; carrying the line on to 2 would give a width of
    // -0.2.
    EXPECT_FLOAT_EQ(t.WidthAt(2.f), 0.f);
    // A quarter of the way from alpha 1 to 0 leaves 0.75.
    EXPECT_FLOAT_EQ(t.ColorAt(0.25f).a, 0.75f);
    TrailRenderer tiny(0);
    EXPECT_EQ(tiny.capacity(), 2u) << "a trail needs two points to be drawn";
}
