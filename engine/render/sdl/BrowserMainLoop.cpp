/*
 * Runs the game one browser callback at a time, carrying the state between frames in a
 * heap-allocated BrowserLoop passed as the callback's argument.
 */
#include "engine/render/sdl/BrowserMainLoop.h"

#ifdef __EMSCRIPTEN__
#include "engine/core/World.h"
#include "engine/render/sdl/SdlWindow.h"

#include <emscripten.h>

#include <algorithm>

namespace engine
{
namespace
{
struct BrowserLoop
{
    SdlWindow* window = nullptr;
    World* world = nullptr;
    std::function<bool(uint64_t)> afterFrame;
    uint64_t frame = 0;
    double lastMs = 0.0;
};

void BrowserFrame(void* arg)
{
    auto* loop = static_cast<BrowserLoop*>(arg);
    const double now = emscripten_get_now();
    // A lastMs of 0 marks the first frame, which has no predecessor and gets 1/60 s. Later, a gap
    // of 3000 ms counts as 0.1 s.
    const double dt = loop->lastMs > 0.0 ? std::min((now - loop->lastMs) / 1000.0, 0.1) : 1.0 / 60.0;
    loop->lastMs = now;
    loop->window->PumpEvents(*loop->world);
    if (loop->world->quitRequested)
    {
        emscripten_cancel_main_loop();
        // Cancelling only stops later callbacks, so the return is what skips the rest of this
        // frame.
        return;
    }
    loop->world->Frame(dt);
    const bool goOn = !loop->afterFrame || loop->afterFrame(loop->frame++);
    // Presented before the loop is cancelled, so the last frame still reaches the screen.
    loop->window->Present();
    if (!goOn)
        emscripten_cancel_main_loop();
}
} // namespace

void RunInBrowser(SdlWindow& window, World& world, std::function<bool(uint64_t frame)> afterFrame)
{
    window.RefreshViewport(world);
    // Lives as long as the page: the browser keeps calling the frame.
    auto* loop = new BrowserLoop{&window, &world, std::move(afterFrame)};
    emscripten_set_main_loop_arg(&BrowserFrame, loop, 0, 0);
}

} // namespace engine
#endif // __EMSCRIPTEN__
