#pragma once
// Turns SDL events into what the engine reads: pointer events in engine screen pixels (mouse and touch),
// key codes, and the application's focus / pause / quit callbacks. Kept apart from the window so it can be
// fed hand-made events in tests.
//
// Pointer ids: 0 for the mouse (left button), 1, 2, ... for fingers in the order they touched. Touch screens
// also make SDL send mouse events for the first finger; those are ignored so a tap is not counted twice.
// A press that starts on the letterbox bars is not the game's; moves and releases of a press the game got are
// always delivered, so no button is left held when the finger slides off the game area.
#include "engine/core/Input.h"
#include "engine/render/sdl/GameViewport.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine
{

class World;

class SdlEventTranslator
{
public:
    void SetViewport(const GameViewport& viewport) { m_viewport = viewport; }
    const GameViewport& viewport() const { return m_viewport; }
    // Between a minimise and the following restore.
    bool minimised() const { return m_minimised; }
    // Between a hide and the following show (another desktop, a hidden window): the game is not told, it goes on.
    bool hidden() const { return m_hidden; }

    // Applies one event to the world (input queue, application callbacks, quit request). Returns true for a
    // window size change, after which the caller fits the viewport again.
    bool Handle(const SDL_Event& e, World& world);

    // SDL key symbol to engine key; KeyCode::None for keys the engine has no name for.
    static KeyCode MapKey(int32_t sdlKey);

private:
    struct Finger
    {
        int64_t sdlId;
        int pointerId;
    };
    void Pointer(World& world, PointerPhase phase, Vector2 screen, int pointerId);
    int FingerPointer(int64_t sdlId, bool create);

    GameViewport m_viewport;
    bool m_mouseDown = false;
    std::vector<Finger> m_fingers;
    bool m_minimised = false;
    bool m_hidden = false;
};

} // namespace engine
