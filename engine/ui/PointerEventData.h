#pragma once
// What a pointer handler is told about the pointer: where it is (screen pixels, lower-left origin, y up),
// where it went down, and which objects it is over and pressed. Object pointers are valid for the call only.
#include "engine/core/Math.h"

namespace engine
{

class GameObject;

class PointerEventData
{
public:
    int pointerId = 0;
    Vector2 position{};      // screen pixels
    Vector2 pressPosition{}; // where the pointer went down
    Vector2 delta{};         // movement since the previous event of this pointer
    // The object whose graphic is under the pointer (nullptr: nothing of the UI).
    GameObject* pointerCurrentRaycast = nullptr;
    // The deepest object the pointer has entered.
    GameObject* pointerEnter = nullptr;
    // The object that took the down (or, having no down handler, the click handler under the down).
    GameObject* pointerPress = nullptr;
    // The object hit by the down, handler or not.
    GameObject* rawPointerPress = nullptr;
    // The drag handler under the down (it gets the drag events once the pointer moved far enough).
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    // Still a click if released on the same click handler.
    bool eligibleForClick = false;
    bool used = false;

    void Use() { used = true; }
};

} // namespace engine
