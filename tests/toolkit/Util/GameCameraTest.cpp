#include "toolkit/Util/GameCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

TEST(GameCamera, SizeFollowsTheRateOfTheOrientationBetweenItsLimits)
{
    using O = GameOrientation;
    const struct
    {
        O orientation;
        float width, height, size;
    } cases[] = {
        // Portrait: height / width; tall phones see the most.
        {O::Portrait, 1080.f, 1920.f, 9.f},
        {O::Portrait, 1080.f, 2400.f, 9.f},
        {O::Portrait, 1080.f, 1440.f, 5.f},
        {O::Portrait, 1000.f, 1550.f, 7.0183f},
        {O::Portrait, 1080.f, 1080.f, 5.f},
        {O::Portrait, 1920.f, 1080.f, 5.f}, // a landscape screen is a squat portrait one
        // Landscape: width / height; wide screens see the least.
        {O::Landscape, 1920.f, 1080.f, 5.f},
        {O::Landscape, 1440.f, 1080.f, 9.f},
        {O::Landscape, 1600.f, 1000.f, 6.5596f},
        {O::Landscape, 1080.f, 1920.f, 9.f},
        // No size yet: a tall screen of its orientation.
        {O::Portrait, 0.f, 0.f, 9.f},
        {O::Landscape, 0.f, 0.f, 5.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GameCamera::FitSize(c.orientation, c.width, c.height), c.size, 1e-3f)
            << ToString(c.orientation) << " " << c.width << "x" << c.height;
    // The scene's own limits replace the construction values.
    EXPECT_NEAR(GameCamera::FitSize(O::Portrait, 1000.f, 1550.f, 4.f, 8.f, 1.4f, 1.7f), 6.f, 1e-3f);
}

TEST(GameCamera, FitSetsTheCameraAndCachesTheScreenEdgesInTheWorld)
{
    engine::World world;
    world.screenWidth = 1080;
    world.screenHeight = 1920;
    engine::GameObject* o = world.CreateGameObject("Main Camera");
    auto* cam = o->AddComponent<engine::Camera>();
    auto* fit = o->AddComponent<GameCamera>();
    EXPECT_EQ(fit->curCamera, cam); // found on its own object
    fit->gameOrientation = GameOrientation::Portrait;
    fit->Fit();
    EXPECT_FLOAT_EQ(fit->width, 1080.f);
    EXPECT_FLOAT_EQ(fit->rate, 1920.f / 1080.f);
    EXPECT_FLOAT_EQ(fit->CameraSize(), 9.f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9.f);
    // 9 units above and below the centre; 1080 / 1920 of that to either side.
    EXPECT_NEAR(fit->leftCenterPos.x, -5.0625f, 1e-4f);
    EXPECT_NEAR(fit->rightCenterPos.x, 5.0625f, 1e-4f);
    EXPECT_NEAR(fit->topCenterPos.y, 9.f, 1e-4f);
    EXPECT_NEAR(fit->bottomCenterPos.y, -9.f, 1e-4f);
    EXPECT_FLOAT_EQ(fit->leftCenterPos.z, 10.f);
    EXPECT_NEAR(fit->leftCenterPos.y, 0.f, 1e-4f);

    // The borders are read from the camera as it is now.
    o->transform().SetPosition({1.f, -2.f, -10.f});
    EXPECT_NEAR(fit->BorderLeftX(), -4.0625f, 1e-4f);
    EXPECT_NEAR(fit->BorderRightX(), 6.0625f, 1e-4f);
    EXPECT_NEAR(fit->BorderTopY(), 7.f, 1e-4f);
    EXPECT_NEAR(fit->BorderBottomY(), -11.f, 1e-4f);
    EXPECT_NEAR(fit->GetLeftCenterPos().y, -2.f, 1e-4f);

    // A landscape fit of the same screen: rate is width / height, and the squat rate takes the largest size.
    fit->gameOrientation = GameOrientation::Landscape;
    fit->Fit();
    EXPECT_FLOAT_EQ(fit->rate, 1080.f / 1920.f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9.f);
    EXPECT_EQ(GameCamera::Instance(), fit);
}
