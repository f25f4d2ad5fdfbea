#pragma once
// The game's window on SDL2: a portrait window (or no window at all, offscreen), its renderer, the event pump
// into the world and the frame loop.
//
//     engine::SdlWindowDef def;             // as tall as the screen, 9:16, resizable; def.fullscreen for --fullscreen
//     std::string why;
//     auto window = engine::SdlWindow::Open(def, why);
//     if (!window) { /* no display: run headless */ }
//     engine::SdlRenderer2D renderer(*window, ...);   // draws the world in the Render phase
//     window->Run(world);                   // until the world asks to quit
//
// Offscreen (def.offscreen): no window and no video driver; a software renderer draws into a picture of
// offscreenWidth × offscreenHeight (1080 × 1920), for screenshots and tests on machines without a display.
//
// The window is resizable; the 9:16 game area is letterboxed inside it and is what the engine calls the screen:
// World::screenWidth/Height are set to its size in pixels before every frame. F11 switches between the window and
// the full screen. Frames are presented with vsync where the display has it; the loop holds World::targetFrameRate
// as the cap, and no more frames than the display's refresh rate. While the window is minimised or hidden nothing
// is drawn or presented (drawing() is false) and the loop slows to 30 frames per second; the game's fixed steps
// follow game time, whatever the rate. Destroy everything made on the renderer (SdlRenderer2D) before the window.
#include "engine/core/Math.h"
#include "engine/render/sdl/FramePacer.h"
#include "engine/render/sdl/GameViewport.h"
#include "engine/render/sdl/SdlEventTranslator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine
{

class World;

struct SdlWindowDef
{
    std::string title = "Tessar";
    // Window size in points (--windowed WxH); 0: as tall as the usable area of the screen (FitWindowToArea).
    int width = 0;
    int height = 0;
    bool fullscreen = false; // desktop-sized full screen (--fullscreen)
    bool vsync = true;       // presents wait for the display's refresh where it has one
    bool offscreen = false;
    int offscreenWidth = 1080; // pixels
    int offscreenHeight = 1920;
    bool softwareRenderer = false;            // skip the accelerated renderer
    float aspect = 9.f / 16.f;                // width / height of the game area
    Color barColor{0.02f, 0.02f, 0.03f, 1.f}; // letterbox bars
};

class SdlWindow
{
public:
    // nullptr with the reason in error (no display, no renderer).
    static std::unique_ptr<SdlWindow> Open(const SdlWindowDef& def, std::string& error);
    // "540x960" → 540, 960; false for anything else (sizes 64..16384).
    static bool ParseSize(std::string_view text, int& width, int& height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    SDL_Window* window() const { return m_window; }
    const GameViewport& viewport() const { return m_events.viewport(); }
    const SdlWindowDef& def() const { return m_def; }
    bool offscreen() const { return m_surface != nullptr; }
    std::string rendererName() const;

    // Fits the game area to the current output size and gives the world its screen size.
    void RefreshViewport(World& world);
    // Delivers pending window events to the world (pointer, keys, focus, pause, quit).
    void PumpEvents(World& world);
    void Present();
    // Between the window and the desktop-sized full screen (F11); the window comes back at the size it had.
    void SetFullscreen(bool on);
    bool fullscreen() const { return m_fullscreen; }
    // Whether frames are seen: false while minimised or hidden.
    bool drawing() const { return !m_events.minimised() && !m_events.hidden(); }
    // The display's refresh rate in frames per second, 0 when it does not tell.
    int displayRefreshRate() const;
    // Saves the game area of the frame drawn last as a PNG. Call after drawing and before Present (after
    // Present a window's back buffer is undefined).
    bool SavePng(const std::string& path, std::string* error = nullptr);

    // Events → World::Frame(dt) → afterFrame(frame index) → present → wait for the next frame slot, until the
    // world asks to quit or afterFrame returns false. The rate: LoopFrameRate (the target, at most the display's
    // refresh rate; 30 while nothing is drawn: the game goes on, nobody is looking).
    void Run(World& world, const std::function<bool(uint64_t frame)>& afterFrame = {});
    FramePacer& pacer() { return m_pacer; }

private:
    SdlWindow() = default;

    SdlWindowDef m_def;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr; // offscreen target
    uint32_t m_subsystems = 0;
    SdlEventTranslator m_events;
    FramePacer m_pacer;
    bool m_fullscreen = false;
    // The renderer presents with vsync.
    bool m_vsync = false;
    int m_windowedX = 0, m_windowedY = 0, m_windowedW = 0, m_windowedH = 0; // to come back from the full screen
};

} // namespace engine
