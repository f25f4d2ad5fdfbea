/*
 * Makes the first camera to wake its world's main one and converts between screen pixels and world
 * units. Both conversions scale by UnitsPerPixel around the screen centre and the camera's
 * position, so one reverses the other.
 */
#include "engine/core/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine
{

Camera* Camera::main()
{
    World* w = World::Current();
    return w ? w->mainCamera : nullptr;
}

void Camera::Awake()
{
    if (world().mainCamera == nullptr)
        world().mainCamera = this;
}

void Camera::OnDestroy()
{
    if (world().mainCamera == this)
        world().mainCamera = nullptr;
}

float Camera::aspect() const
{
    const World& w = world();
    return w.screenHeight > 0 ? static_cast<float>(w.screenWidth) / static_cast<float>(w.screenHeight) : 1.f;
}

float Camera::UnitsPerPixel() const
{
    const World& w = world();
    // With orthographicSize 5 and a screen 1000 pixels high this is 2 * 5 / 1000 = 0.01 units per
    // pixel. Zero height gives 0, which WorldToScreenPoint tests before dividing.
    return w.screenHeight > 0 ? 2.f * orthographicSize / static_cast<float>(w.screenHeight) : 0.f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const World& w = world();
    float upp = UnitsPerPixel();
    Vector3 c = transform().position();
    return {c.x + (screen.x - w.screenWidth * 0.5f) * upp, c.y + (screen.y - w.screenHeight * 0.5f) * upp, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const
{
    const World& w = world();
    float upp = UnitsPerPixel();
    Vector3 c = transform().position();
    if (upp == 0.f)
        return {};
    return {(p.x - c.x) / upp + w.screenWidth * 0.5f, (p.y - c.y) / upp + w.screenHeight * 0.5f, p.z};
}

} // namespace engine
