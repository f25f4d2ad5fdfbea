/*
 * Turns the screen's shape into an orthographic size and keeps the world positions of the screen's
 * edge midpoints. Awake registers the instance and finds the camera, but the fitting waits for a
 * call to Fit. The border getters refresh the midpoints from the camera before they answer.
 */
#include "toolkit/Util/GameCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

float GameCamera::FitSize(GameOrientation orientation, float width, float height, float sizeMin, float sizeMax,
                          float rateMin, float rateMax)
{
    const bool portrait = orientation == GameOrientation::Portrait;
    const float across = portrait ? width : height;
    const float along = portrait ? height : width;
    // A screen with no size yet counts as a tall one in its orientation.
    const float r = across > 0.f ? along / across : rateMax;
    if (r >= rateMax)
        return portrait ? sizeMax : sizeMin;
    if (r < rateMin)
        return portrait ? sizeMin : sizeMax;
    // Reached only with rateMin <= r < rateMax, so the divisor is above zero. In Landscape with
    // the default limits, 1200 x 800 gives r = 1.5 and 9 - 0.166 / 0.436 * 4, about 7.48.
    return sizeMax - (r - rateMin) / (rateMax - rateMin) * (sizeMax - sizeMin);
}

void GameCamera::Awake()
{
    SetInstance(this);
    if (curCamera == nullptr)
        curCamera = gameObject()->GetComponent<engine::Camera>();
}

void GameCamera::Fit()
{
    width = static_cast<float>(world().screenWidth);
    height = static_cast<float>(world().screenHeight);
    const bool portrait = gameOrientation == GameOrientation::Portrait;
    rate = portrait ? (width > 0.f ? height / width : 0.f) : (height > 0.f ? width / height : 0.f);
    cameraSize = FitSize(gameOrientation, width, height, sizeMin, sizeMax, rateMin, rateMax);
    if (curCamera != nullptr)
        curCamera->orthographicSize = cameraSize;
    // Must follow the size change, since the edges are projected through the camera.
    CacheEdges();
}

void GameCamera::CacheEdges()
{
    // Relies on width and height from the last Fit; before the first one both are 0 and the four
    // points coincide. Without a camera the old points stay.
    if (curCamera == nullptr)
        return;
    leftCenterPos = curCamera->ScreenToWorldPoint({0.f, height / 2.f, 10.f});
    rightCenterPos = curCamera->ScreenToWorldPoint({width, height / 2.f, 10.f});
    topCenterPos = curCamera->ScreenToWorldPoint({width / 2.f, height, 10.f});
    bottomCenterPos = curCamera->ScreenToWorldPoint({width / 2.f, 0.f, 10.f});
}

float GameCamera::BorderLeftX()
{
    CacheEdges();
    return leftCenterPos.x;
}

float GameCamera::BorderRightX()
{
    CacheEdges();
    return rightCenterPos.x;
}

float GameCamera::BorderTopY()
{
    CacheEdges();
    return topCenterPos.y;
}

float GameCamera::BorderBottomY()
{
    CacheEdges();
    return bottomCenterPos.y;
}

engine::Vector3 GameCamera::GetLeftCenterPos()
{
    CacheEdges();
    return leftCenterPos;
}

void GameCamera::RemapReferences(const engine::CloneMap& map)
{
    curCamera = map.Remap(curCamera);
}
