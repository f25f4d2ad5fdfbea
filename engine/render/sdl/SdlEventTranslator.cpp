/*
 * Converts one SDL event at a time into queued pointer and key input on the World, or into its
 * pause, focus and quit callbacks. Mouse and touch positions first pass through the stored
 * viewport, so the containment tests and the queued positions share the same screen coordinates.
 * An accepted press is remembered, in m_mouseDown for the mouse and m_fingers for touch, and later
 * moves and releases consult that state to decide whether they are forwarded. Positions are
 * converted with the viewport set last, so it has to be set before pointer input and again after
 * Handle returns true.
 */
#include "engine/render/sdl/SdlEventTranslator.h"

#include "engine/core/World.h"

#include <SDL.h>

#include <algorithm>

namespace engine
{

KeyCode SdlEventTranslator::MapKey(int32_t key)
{
    // SDL's letter symbols are consecutive, as are its digits, and the casts rely on KeyCode
    // giving letters and digits their character values: two past SDLK_a becomes 'c'.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>('a' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>('0' + (key - SDLK_0));
    // Needs KeyCode::F1 to F12 to be consecutive and in order: SDLK_F5 is four past SDLK_F1, so it
    // becomes F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key)
    {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // the phone's back button
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    // Handle queues nothing for None, so an unmapped key is dropped.
    default:
        return KeyCode::None;
    }
}

void SdlEventTranslator::Pointer(World& world, PointerPhase phase, Vector2 screen, int pointerId)
{
    world.input().QueuePointer(PointerEvent{phase, screen, pointerId});
}

// Looks up the small pointer id for SDL's 64-bit finger id. An unknown finger yields -1, or is
// registered when create is set.
int SdlEventTranslator::FingerPointer(int64_t sdlId, bool create)
{
    for (const Finger& f : m_fingers)
        if (f.sdlId == sdlId)
            return f.pointerId;
    if (!create)
        return -1;
    // The smallest id not in use, so two-finger play keeps ids 1 and 2.
    int id = 1;
    // With ids 1 and 2 held, lifting the first finger and touching again gives 1, because only 2
    // is still taken.
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.pointerId == id; }))
        ++id;
    m_fingers.push_back({sdlId, id});
    return id;
}

bool SdlEventTranslator::Handle(const SDL_Event& e, World& world)
{
    switch (e.type)
    {
    case SDL_QUIT:
        world.SendApplicationQuit();
        return false;
    case SDL_APP_WILLENTERBACKGROUND:
        world.SendApplicationPause(true);
        return false;
    case SDL_APP_DIDENTERFOREGROUND:
        world.SendApplicationPause(false);
        return false;
    case SDL_WINDOWEVENT:
        switch (e.window.event)
        {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            world.SendApplicationFocus(true);
            return false;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            world.SendApplicationFocus(false);
            return false;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag pairs pauses with resumes: a repeated minimise sends no second pause, and a
            // maximise that follows no minimise sends no resume.
            if (!m_minimised)
                world.SendApplicationPause(true);
            m_minimised = true;
            return false;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (m_minimised)
                world.SendApplicationPause(false);
            m_minimised = false;
            return true;
        case SDL_WINDOWEVENT_HIDDEN:
            m_hidden = true;
            return false;
        case SDL_WINDOWEVENT_SHOWN:
            m_hidden = false;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            return true;
        default:
            return false;
        }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Other buttons are dropped on press and release alike, so m_mouseDown follows the left
        // button only.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return false;
        Vector2 p = m_viewport.WindowPointToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN)
        {
            // A refused press leaves m_mouseDown unset, so its release is dropped as well. The
            // release branch tests only that flag, not the position.
            if (!m_viewport.Contains(p) || m_mouseDown)
                return false;
            m_mouseDown = true;
            Pointer(world, PointerPhase::Down, p, 0);
        }
        else if (m_mouseDown)
        {
            m_mouseDown = false;
            Pointer(world, PointerPhase::Up, p, 0);
        }
        return false;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        Vector2 p = m_viewport.WindowPointToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        // Hovering moves only count on the game area (button highlight); a held press is followed anywhere.
        if (!m_mouseDown && !m_viewport.Contains(p))
            return false;
        Pointer(world, PointerPhase::Move, p, 0);
        return false;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, not pixels, hence a different
        // conversion from the mouse.
        Vector2 p = m_viewport.NormalizedToScreen(e.tfinger.x, e.tfinger.y);
        int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
        {
            // A second down for a finger already tracked is ignored, so one touch queues one Down.
            if (!m_viewport.Contains(p) || FingerPointer(id, false) >= 0)
                return false;
            Pointer(world, PointerPhase::Down, p, FingerPointer(id, true));
        }
        else
        {
            int pointer = FingerPointer(id, false);
            // Not registered, for instance because the touch began outside the game area.
            if (pointer < 0)
                return false;
            Pointer(world, e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, p, pointer);
            // Forgetting the finger on release frees its pointer id for the next touch.
            if (e.type == SDL_FINGERUP)
                std::erase_if(m_fingers, [id](const Finger& f) { return f.sdlId == id; });
        }
        return false;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped: a held key queues one press and, later, one release.
        if (e.key.repeat)
            return false;
        KeyCode k = MapKey(e.key.keysym.sym);
        if (k != KeyCode::None)
            world.input().QueueKey(k, e.type == SDL_KEYDOWN);
        return false;
    }
    default:
        return false;
    }
}

} // namespace engine
