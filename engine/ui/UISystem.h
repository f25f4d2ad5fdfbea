#pragma once
// Pointer input for the UI. Each frame it takes the pointer events from World::input(), finds the topmost
// raycast-target graphic under each (UIGraphicList order), and sends the pointer events to the components that
// implement the handler interfaces, each going to the nearest object (the hit one or a parent) that handles it:
//  - down: to the down handler; the click handler under the down is remembered;
//  - up: to the object that took the down, wherever the pointer is by then;
//  - click: after the up, when it happens over the same click handler that was under the down;
//  - enter/exit: as the pointer comes onto / leaves an object or its parents. Touches have no hover: the
//    pointer enters on down and leaves everything after the up (releaseEndsHover); with releaseEndsHover off
//    (a mouse) moves hover without a press;
//  - begin-drag/drag/end-drag: to the drag handler under the down, once the pressed pointer has moved
//    dragThreshold pixels. When the drag handler is not the pressed object (a list scrolled by a finger that
//    went down on one of its buttons), the pressed object gets its up at once and there is no click.
// A down that hits no UI goes to the world (worldPointerHandler, with the point through the main camera) and so
// do that pointer's moves and its up, even when they pass over UI; a graphic that handles nothing still blocks
// the world. Handlers may activate, deactivate or destroy objects: the system keeps object ids, not pointers.
//
// Install with world.AddSystem(&ui) and remove it before the system goes away.
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/ui/UIGraphicList.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine
{

class GameObject;
class Graphic;
class PointerEventData;
class World;

class UISystem : public System
{
public:
    explicit UISystem(World& world);

    int Order() const override { return -100; }
    void ProcessInput() override;

    // Taps that miss the UI: the event as it came, and its point in world units (the screen point when the world
    // has no camera).
    std::function<void(const PointerEvent&, Vector2 worldPoint)> worldPointerHandler;
    bool releaseEndsHover = true;
    float dragThreshold = 10.f; // screen pixels

    // One pointer event through the whole path, now (ProcessInput does this for the frame's events).
    void HandlePointer(const PointerEvent& e);
    // The topmost graphic catching a pointer at screen, or nullptr.
    Graphic* Raycast(Vector2 screen);
    // Whether the pointer's last event was over UI (or, pressed, went down on UI).
    bool IsPointerOverUI(int pointerId) const;

    // The script driver's pointer: down / up on target as though the finger were at its centre and nothing
    // covered it; same dispatch (bubbling, click on down+up on the same handler) as a real pointer.
    static constexpr int kScriptPointerId = 1000;
    void PointerDownOn(GameObject* target, int pointerId = kScriptPointerId);
    void PointerUpOn(GameObject* target, int pointerId = kScriptPointerId);
    void ClickOn(GameObject* target, int pointerId = kScriptPointerId);
    // Centre of an object's rectangle on screen, pixels (its position for an object without a rectangle).
    static Vector2 ScreenCenterOf(GameObject* o);

private:
    struct PointerState
    {
        int pointerId = 0;
        bool pressed = false; // went down on UI and not yet up
        bool toWorld = false; // went down on no UI: the rest of the gesture goes to the world
        bool overUI = false;
        uint64_t pressId = 0;
        uint64_t rawPressId = 0;
        uint64_t clickId = 0;
        uint64_t dragId = 0; // drag handler under the down
        bool dragging = false;
        std::vector<uint64_t> hovered; // entered objects, deepest first
        Vector2 position{};
        Vector2 pressPosition{};
        Vector2 delta{};
    };

    PointerState& StateOf(int pointerId);
    GameObject* HitObject(Vector2 screen);
    GameObject* Resolve(uint64_t id) const;
    PointerEventData MakeData(const PointerState& s, GameObject* hit) const;
    void UpdateHover(PointerState& s, GameObject* hit);
    void Press(PointerState& s, GameObject* hit);
    void Release(PointerState& s, GameObject* hit);
    void MovePressed(PointerState& s, GameObject* hit);
    void SendToWorld(const PointerEvent& e);

    World& m_world;
    std::deque<PointerState> m_pointers;   // a deque: handlers may add pointers while one is being served
    std::vector<UIGraphicItem> m_graphics; // reused between raycasts
};

} // namespace engine
