#pragma once
// A small scene that exercises the SDL back end end to end: bouncing balls with trails, bricks whose labels
// change every frame, and a UI canvas with a title, a rich-text counter, a fill bar and a button. Run by the
// sdl_demo executable (main.cpp: a smoke test on a real display, a screenshot, the cost of a frame) and by its
// screenshot test.
#include "engine/render/sdl/SdlWindow.h"

#include <cstdint>
#include <string>

namespace engine
{

class World;

struct SdlDemoDef
{
    SdlWindowDef window;
    int balls = 12;
    int bricks = 30;            // labelled bricks, up to 60
    int frames = 0;             // frames to run; 0: until the window is closed
    std::string screenshotPath; // saved after screenshotFrame frames when set
    int screenshotFrame = 30;
    int targetFrameRate = 300;
};

struct SdlDemoStats
{
    int frames = 0;
    double msPerFrame = 0.0;           // one warm frame of the demo scene: World::Frame and Present
    double texturesPerWarmFrame = 0.0; // textures made per frame after the first frames; must be 0
    int drawCallsPerFrame = 0;
    int sprites = 0;
    int labels = 0;
};

class SdlDemo
{
public:
    // The demo's scene in world (camera, balls, bricks, canvas). The button counts its clicks into the counter.
    static void BuildScene(World& world, const SdlDemoDef& def);
    // Opens the window (offscreen when def.window.offscreen), runs the scene, saves the screenshot if asked.
    // Returns a process exit code: 0 on success, 1 when the window, font or screenshot failed.
    static int Run(const SdlDemoDef& def);
    // Draws the scene for frames frames as fast as possible (no pacing) and reports the cost.
    static bool Measure(const SdlDemoDef& def, int frames, SdlDemoStats& out, std::string& error);
};

} // namespace engine
