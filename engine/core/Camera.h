#pragma once
// Orthographic camera: the view is 2 × orthographicSize world units tall, centred on the camera's position,
// as wide as the screen's aspect ratio makes it. Screen points are pixels with the origin at the lower left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

class Camera : public Component
{
public:
    TESSAR_CLONEABLE(Camera)

    float orthographicSize = 5.f; // world units, half the view height
    Color backgroundColor{0.f, 0.f, 0.f, 1.f};

    // The world's main camera (the first camera to wake up, unless one is set).
    static Camera* main();

    float aspect() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace engine
