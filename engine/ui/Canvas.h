#pragma once
// The root of a UI tree drawn over the screen (screen-space overlay). The canvas object's rectangle covers the whole
// screen in canvas units (screen pixels / scale factor, the scale coming from a CanvasScaler on the same object,
// 1 without one); its Transform is placed so that canvas units map to screen pixels, lower-left origin.
//
// Put a root canvas at the scene root (or under a plain object at the origin with scale one): the canvas writes
// its own local position and scale. Canvases are drawn and hit-tested by sortingOrder, higher on top; equal
// orders keep the scene order of their roots. A Canvas below another canvas's rectangle is laid out as an
// ordinary rectangle and drawn as part of the outer canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine
{

class RectTransform;

enum class RenderMode
{
    ScreenSpaceOverlay
};

class Canvas : public Component
{
public:
    TESSAR_CLONEABLE(Canvas)

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units.
    Vector2 size() const;
    // The world's screen size in pixels.
    Vector2 screenSize() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Places the canvas over the screen and lays out every rectangle below it, when something the layout depends on
    // changed since the last time: the screen size, the scale factor, or any object's parent (the rectangles'
    // own setters re-place what they change at once, and a Transform moved from code is read back lazily).
    void UpdateLayout();
    // The same, whether or not anything changed.
    void ForceLayout();
    // Writes the canvas object's position and scale for the current screen (done by the layout).
    void PlaceOnScreen();
    // Lays out every root canvas of the world now (after code changed the screen size or many rectangles).
    static void ForceUpdateCanvases(World& world);
    // Active root canvases of the world in draw order (bottom first).
    static std::vector<Canvas*> SortedRootCanvases(World& world);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool m_laidOut = false;
    Vector2 m_laidOutScreen;
    float m_laidOutScale = 0.f;
    uint64_t m_laidOutHierarchy = 0;
};

} // namespace engine
