/*
 * Opens an SDL window or an offscreen surface with a renderer on it, and drives the world frame by
 * frame. Open builds the parts in order and the destructor takes them down in reverse dependency,
 * also after a failure halfway. Run then repeats PumpEvents, World::Frame, the caller's hook,
 * Present and the pacer, whose result is the next frame's time step. RefreshViewport ties output,
 * events and world together: it fits the game area, hands it to the event translator and copies
 * its size to the world, and so has to run after a size change.
 */
#include "engine/render/sdl/SdlWindow.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/sdl/WindowFit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

namespace engine
{

// Both numbers must fill their side of the first x completely: "540x960" stops exactly at the x
// and at the end, whereas "540x960px" and "540x" fail. The outputs are written only on success, so
// a caller's defaults survive bad text.
bool SdlWindow::ParseSize(std::string_view text, int& width, int& height)
{
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return false;
    int w = 0, h = 0;
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() || b.ptr != text.data() + text.size())
        return false;
    // Also catches negative numbers, which from_chars accepts.
    if (w < 64 || h < 64 || w > 16384 || h > 16384)
        return false;
    width = w;
    height = h;
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowDef& def, std::string& error)
{
    // The unique_ptr owns the half-built window from here on, so an early return runs the
    // destructor on whatever exists by then.
    std::unique_ptr<SdlWindow> win(new SdlWindow());
    win->m_def = def;
    // Offscreen nothing waits for a display; a window presents with vsync (def.vsync) where the driver has it.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, !def.offscreen && def.vsync ? "1" : "0");
    if (def.offscreen)
    {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        {
            error = std::string("SDL events: ") + SDL_GetError();
            return nullptr;
        }
        // Set only once the start succeeded, so that the destructor does not quit a subsystem that
        // was never started.
        win->m_subsystems = SDL_INIT_EVENTS;
        win->m_surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, def.offscreenWidth),
                                                        std::max(1, def.offscreenHeight), 32, SDL_PIXELFORMAT_ARGB8888);
        // If the surface failed, the renderer stays null and the check below reports SDL's error
        // for either case.
        if (win->m_surface)
            win->m_renderer = SDL_CreateSoftwareRenderer(win->m_surface);
        if (!win->m_renderer)
        {
            error = std::string("offscreen renderer: ") + SDL_GetError();
            return nullptr;
        }
    }
    else
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        {
            error = std::string("no display: ") + SDL_GetError();
            return nullptr;
        }
        win->m_subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = def.width, h = def.height;
        SDL_Rect usable{};
        const bool fitToScreen = w <= 0 || h <= 0;
        const bool knowsArea = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        if (fitToScreen)
        {
            const WindowSize fit =
                FitWindowToArea(knowsArea ? usable.w : 0, knowsArea ? usable.h : 0, 0, 0, def.aspect);
            w = fit.width;
            h = fit.height;
            if (knowsArea)
            {
                // Centred across and flush with the top: in an area 1920 wide starting at 0, a
                // window 600 wide gets x = 660.
                x = usable.x + (usable.w - w) / 2;
                y = usable.y;
            }
        }
        w = std::max(64, w);
        h = std::max(64, h);
        // Noted before the full-screen branch overwrites x, y, w and h, so a game started in full
        // screen has a window to come back to.
        win->m_windowedX = x;
        win->m_windowedY = y;
        win->m_windowedW = w;
        win->m_windowedH = h;
        SDL_Rect screen{};
        if (def.fullscreen && SDL_GetDisplayBounds(0, &screen) == 0)
        {
            // Made at the screen's size: without a window manager nothing else would make it so, and SDL would lay
            // the game out for the screen in a window of the windowed size (the view cropped).
            x = screen.x;
            y = screen.y;
            w = screen.w;
            h = screen.h;
        }
        if (def.fullscreen)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        win->m_fullscreen = def.fullscreen;
        win->m_window = SDL_CreateWindow(def.title.c_str(), x, y, w, h, flags);
        if (!win->m_window)
        {
            error = std::string("window: ") + SDL_GetError();
            return nullptr;
        }
        // 180 × 320 has the default 9:16 shape.
        SDL_SetWindowMinimumSize(win->m_window, 180, 320);
        int top = 0, left = 0, bottom = 0, right = 0;
        // Refits only a window whose size was chosen here, and only when the frame has height;
        // otherwise the first fit stands.
        if (fitToScreen && knowsArea && SDL_GetWindowBordersSize(win->m_window, &top, &left, &bottom, &right) == 0 &&
            top + bottom > 0)
        {
            // The window manager's frame is known once the window exists: the frame fits on the screen too.
            const WindowSize fit = FitWindowToArea(usable.w, usable.h, left + right, top + bottom, def.aspect);
            win->m_windowedW = fit.width;
            win->m_windowedH = fit.height;
            // SDL positions the area inside the frame, hence the added left and top. With 1920
            // usable, borders of 4 on both sides and a fit 566 wide, x = 4 + (1920 - 8 - 566) / 2
            // = 677.
            win->m_windowedX = usable.x + left + (usable.w - left - right - fit.width) / 2;
            win->m_windowedY = usable.y + top;
            // In full screen the new fit is just remembered, for SetFullscreen(false) to apply.
            if (!def.fullscreen)
            {
                SDL_SetWindowSize(win->m_window, fit.width, fit.height);
                SDL_SetWindowPosition(win->m_window, win->m_windowedX, win->m_windowedY);
            }
        }
        // Without a GPU, Mesa rasterises GL on the CPU (llvmpipe) with a thread per core; past eight threads a
        // frame of this size spends more on handing tiles between threads than it gains (measured: 8 threads
        // draw the late-game frame in about 0.9 of the time 15 take). A value the user set is kept; drivers
        // for real GPUs ignore it.
        const std::string rasterThreads = std::to_string(std::clamp(SDL_GetCPUCount(), 1, 8));
        // The final 0 is what keeps a value already in the environment. 16 cores give "8", 4 cores
        // give "4".
        setenv("LP_NUM_THREADS", rasterThreads.c_str(), 0);
        const Uint32 vsync = def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        if (!def.softwareRenderer)
            win->m_renderer = SDL_CreateRenderer(win->m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
        // Reached when acceleration failed or was not wanted; the warning belongs to the first
        // case alone and reads SDL's error before the next call can replace it.
        if (!win->m_renderer)
        {
            if (!def.softwareRenderer)
                Log::Warning("no accelerated renderer ({}); drawing in software", SDL_GetError());
            win->m_renderer = SDL_CreateRenderer(win->m_window, -1, SDL_RENDERER_SOFTWARE | vsync);
        }
        if (!win->m_renderer)
        {
            error = std::string("renderer: ") + SDL_GetError();
            return nullptr;
        }
    }
    SDL_SetRenderDrawBlendMode(win->m_renderer, SDL_BLENDMODE_BLEND);
    if (win->m_window)
    {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(win->m_renderer, &info);
        // Asked of the renderer made, since the vsync flag is a request. Run chooses its way of
        // waiting by this; offscreen it stays false.
        win->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        int w = 0, h = 0;
        SDL_GetWindowSize(win->m_window, &w, &h);
        Log::Info("window {}x{}{}, renderer {}, vsync {}, display refresh {} Hz", w, h,
                  def.fullscreen ? " (full screen)" : "", info.name ? info.name : "?", win->m_vsync ? "on" : "off",
                  win->displayRefreshRate());
    }
    return win;
}

// The renderer goes first because it draws into the surface or window, and the subsystems last
// because the window needs them. The checks matter when Open gave up partway.
SdlWindow::~SdlWindow()
{
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_subsystems)
        SDL_QuitSubSystem(m_subsystems);
}

std::string SdlWindow::rendererName() const
{
    SDL_RendererInfo info;
    if (m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name)
        return info.name;
    return "none";
}

void SdlWindow::RefreshViewport(World& world)
{
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    // Output size is in pixels, window size in points: an output 2160 wide for a window of 1080
    // points gives 2. Offscreen there are no points, and it stays 1.
    float pointScale = 1.f;
    if (m_window)
    {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        if (ww > 0)
            pointScale = static_cast<float>(ow) / static_cast<float>(ww);
    }
    GameViewport v = GameViewport::Fit(ow, oh, m_def.aspect, pointScale);
    m_events.SetViewport(v);
    // An empty area leaves the world with its last usable screen size instead of zero.
    if (v.width() > 0 && v.height() > 0)
    {
        world.screenWidth = v.width();
        world.screenHeight = v.height();
    }
}

void SdlWindow::PumpEvents(World& world)
{
    // Comes before polling so that events are translated with the current game area; the refreshes
    // inside the loop do the same for events still queued behind a size change.
    RefreshViewport(world);
    SDL_Event e;
    while (SDL_PollEvent(&e))
    {
        // Key repeats are skipped, or holding F11 would flip the mode again and again. The key
        // still goes on to Handle.
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11)
        {
            SetFullscreen(!m_fullscreen);
            RefreshViewport(world);
        }
        if (m_events.Handle(e, world))
            RefreshViewport(world);
    }
}

void SdlWindow::Present()
{
    SDL_RenderPresent(m_renderer);
}

void SdlWindow::SetFullscreen(bool on)
{
    // Offscreen there is nothing to switch. Asking for full screen twice must also stop here,
    // since the second call would save the full-screen geometry as the window's own.
    if (!m_window || on == m_fullscreen)
        return;
    if (on)
    {
        // Read before the window is resized below, as this is the place and size to restore.
        SDL_GetWindowPosition(m_window, &m_windowedX, &m_windowedY);
        SDL_GetWindowSize(m_window, &m_windowedW, &m_windowedH);
        // Sized to the screen first: without a window manager the full-screen switch alone leaves the window as
        // it was while SDL reports the screen's size.
        SDL_Rect screen{};
        // SDL_GetWindowDisplayIndex gives a negative number on failure; the first display is used
        // then.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_window)), &screen) == 0)
        {
            SDL_SetWindowPosition(m_window, screen.x, screen.y);
            SDL_SetWindowSize(m_window, screen.w, screen.h);
        }
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    else
    {
        // Full screen is left first, so the saved size and position are applied to an ordinary
        // window.
        SDL_SetWindowFullscreen(m_window, 0);
        if (m_windowedW > 0 && m_windowedH > 0)
        {
            SDL_SetWindowSize(m_window, m_windowedW, m_windowedH);
            SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
        }
    }
    m_fullscreen = on;
}

int SdlWindow::displayRefreshRate() const
{
    SDL_DisplayMode mode{};
    // SDL reports 0 for an unspecified rate, which passes through as "unknown", like the 0
    // returned offscreen.
    if (m_window && SDL_GetWindowDisplayMode(m_window, &mode) == 0)
        return std::max(0, mode.refresh_rate);
    return 0;
}

bool SdlWindow::SavePng(const std::string& path, std::string* error)
{
    // Returns false so that callers can return it directly, and reads SDL's error at the moment of
    // the call.
    auto fail = [&](const char* what) {
        if (error)
            *error = std::string(what) + ": " + SDL_GetError();
        return false;
    };
    const GameViewport& v = viewport();
    if (v.width() <= 0 || v.height() <= 0)
        return fail("nothing drawn yet");
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, v.width(), v.height(), 32, SDL_PIXELFORMAT_RGB888);
    if (!shot)
        return fail("screenshot surface");
    SDL_Rect saved;
    SDL_RenderGetViewport(m_renderer, &saved);
    // SDL clips the read to the current viewport, so the whole output is selected for it. The old
    // viewport is put back before the result is checked, so a failed read leaves the renderer's
    // state as it was.
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_Rect area{v.x(), v.y(), v.width(), v.height()};
    bool ok = SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0;
    SDL_RenderSetViewport(m_renderer, &saved);
    if (!ok)
    {
        SDL_FreeSurface(shot);
        return fail("reading the frame");
    }
    // The surface format has no alpha, so the picture is saved without transparency.
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    // IMG_SavePNG reports through SDL's error as well, so fail can add the reason.
    return ok || fail(("writing " + path).c_str());
}

void SdlWindow::Run(World& world, const std::function<bool(uint64_t frame)>& afterFrame)
{
    RefreshViewport(world);
    // No frame has been timed yet, so the first step is the nominal one: 1/60 second when no
    // target rate is set.
    double dt = 1.0 / (world.targetFrameRate > 0 ? world.targetFrameRate : 60);
    for (uint64_t frame = 0; !world.quitRequested; ++frame)
    {
        PumpEvents(world);
        // A quit among the events ends the loop before another frame is computed.
        if (world.quitRequested)
            break;
        // The renderer draws nothing while the window is not drawing(); nothing is presented then either.
        world.Frame(dt);
        // Runs ahead of Present so that the hook can still call SavePng. Its false ends the loop
        // only after this frame has been presented.
        bool goOn = !afterFrame || afterFrame(frame);
        if (drawing())
            Present();
        if (!goOn)
            break;
        // Worked out anew each turn, because the target, the display and the visibility can change
        // while the loop runs.
        const int fps = LoopFrameRate(world.targetFrameRate, displayRefreshRate(), drawing());
        // A present that waited for the display is not waited for again (nothing is presented while not drawing).
        dt = m_vsync && drawing() ? m_pacer.Cap(fps) : m_pacer.Wait(fps);
    }
}

} // namespace engine
