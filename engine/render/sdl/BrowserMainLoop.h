#pragma once
// The frame loop of the browser build. A page must not block: the browser calls one frame per display refresh
// (requestAnimationFrame), so RunInBrowser returns at once and the window, the world and whatever afterFrame uses
// must live on until the page closes (keep them on the heap, never on the caller's stack). Each frame: window
// events → World::Frame(dt) with the real time since the previous frame (at most 0.1 s, so a tab that was in the
// background does not jump) → afterFrame(frame index) → present. Stops when the world asks to quit or afterFrame
// returns false. Native builds have SdlWindow::Run instead.
#include <cstdint>
#include <functional>

namespace engine
{
class SdlWindow;
class World;

void RunInBrowser(SdlWindow& window, World& world, std::function<bool(uint64_t frame)> afterFrame = {});

} // namespace engine
