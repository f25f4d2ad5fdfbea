// sdl_demo: the SDL back end on a small scene of its own (balls with trails, labelled bricks, a UI canvas), to see
// it work without the game, save a frame of it, or time a frame.
//
//     sdl_demo                                             a window, until it is closed
//     sdl_demo --offscreen --frames 30 --screenshot a.png  no display needed
//     sdl_demo --offscreen --measure 300                   one line: the cost of a warm frame
#include "examples/sdl_demo/SdlDemo.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace
{
struct Options
{
    engine::SdlDemoDef demo;
    int measure = 0; // frames to time unpaced; 0: run the scene
};

int Measure(const Options& o)
{
    engine::SdlDemoStats stats;
    std::string why;
    if (!engine::SdlDemo::Measure(o.demo, o.measure, stats, why))
    {
        fmt::print(stderr, "demo: {}\n", why);
        return 1;
    }
    fmt::print("frames={} ms_per_frame={:.3f} textures_per_warm_frame={:.3f} draw_calls={} sprites={} labels={}\n",
               stats.frames, stats.msPerFrame, stats.texturesPerWarmFrame, stats.drawCallsPerFrame, stats.sprites,
               stats.labels);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    Options o;
    CLI::App app{"sdl_demo: the SDL back end on a small scene of its own"};
    app.add_flag("--offscreen", o.demo.window.offscreen, "draw without a window: 1080 x 1920, software renderer");
    app.add_option("--frames", o.demo.frames,
                   "frames to run; 0: until the window is closed (offscreen: until the "
                   "screenshot frame)");
    app.add_option("--screenshot", o.demo.screenshotPath, "save a frame as this PNG");
    app.add_option("--screenshot-frame", o.demo.screenshotFrame, "the frame --screenshot saves")
        ->check(CLI::PositiveNumber);
    app.add_option("--balls", o.demo.balls, "bouncing balls")->check(CLI::NonNegativeNumber);
    app.add_option("--bricks", o.demo.bricks, "labelled bricks")->check(CLI::Range(0, 60));
    app.add_option("--measure", o.measure, "time this many frames drawn as fast as they go")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    // Offscreen there is no window to close.
    if (o.demo.window.offscreen && o.demo.frames <= 0)
        o.demo.frames = o.demo.screenshotFrame;
    return o.measure > 0 ? Measure(o) : engine::SdlDemo::Run(o.demo);
}
