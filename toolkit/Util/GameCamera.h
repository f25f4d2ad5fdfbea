#pragma once
// Fits the main camera's orthographic size to the screen's shape at scene start, before the field is built: a
// tall phone sees sizeMax world units above and below the centre, a squat screen sizeMin, and shapes between
// follow a straight line. The field's corners come from the screen (the UI's bands), so whatever size is chosen
// the whole field is in view; the size decides how large the balls and bricks look on it.
//
// In Portrait, rate = height / width and a rate from rateMax on gets sizeMax; in Landscape, rate = width / height
// and a rate from rateMax on gets sizeMin. The scene sets the orientation its layout is made for.
#include "engine/core/Math.h"
#include "toolkit/Util/Singleton.h"
#include "toolkit/Util/UConstEnums.h"

namespace engine
{
class Camera;
}

class GameCamera : public Singleton<GameCamera>
{
public:
    TESSAR_CLONEABLE(GameCamera)
    GameCamera() = default;
    GameCamera(const GameCamera& o) = default;

    GameOrientation gameOrientation = GameOrientation::Landscape;
    engine::Camera* curCamera = nullptr; // the own object's camera when not set
    float width = 0.f;                   // screen pixels
    float height = 0.f;
    float rate = 0.f;
    float sizeMin = 5.f;
    float sizeMax = 9.f;
    float rateMin = 1.334f;
    float rateMax = 1.77f;
    // The screen's edge midpoints in the world (depth 10), as last worked out.
    engine::Vector3 leftCenterPos;
    engine::Vector3 rightCenterPos;
    engine::Vector3 topCenterPos;
    engine::Vector3 bottomCenterPos;
    float cameraSize = 0.f;

    // The orthographic size for a screen of width x height pixels in an orientation, with these limits.
    static float FitSize(GameOrientation orientation, float width, float height, float sizeMin = 5.f,
                         float sizeMax = 9.f, float rateMin = 1.334f, float rateMax = 1.77f);

    // Reads the screen's size, works out rate and cameraSize, gives the size to the camera and caches the edges.
    void Fit();
    float CameraSize() const { return cameraSize; }
    // The screen's edges in the world, worked out again from the camera as it is now.
    float BorderLeftX();
    float BorderRightX();
    float BorderTopY();
    float BorderBottomY();
    engine::Vector3 GetLeftCenterPos();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void CacheEdges();
};
