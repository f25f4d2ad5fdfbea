#pragma once
// Drawing cost of a late-game screen: the game scene with 160 bought balls of every kind, each trailing, the
// scatter balls with 9 extra balls each, 100 labelled bricks of a late level and the main panel, drawn by the
// SDL back end (into a window when there is a display, offscreen in software otherwise). The field's effects run:
// the balls' hits flash their bricks, and a burst is set off every few frames.
//
// Only the drawing is timed (BeginFrame, DrawScene, EndFrame and the present); the game step between two frames
// is not. A warm frame must create no texture: glyphs and sprite pictures are cached after the warm-up.
#include <iosfwd>
#include <string>

namespace game
{
class GameSession;
}

// What the late-game load put on the screen.
struct RenderBenchLoad
{
    int balls = 0;      // bought balls in play
    int extraBalls = 0; // scatter extra balls
    int trails = 0;     // balls drawing a trail
    int bricks = 0;     // active bricks with a label
    int level = 0;
};

// Turns a session into the late-game load (starting it when needed). Runs headless as well: nothing here draws.
RenderBenchLoad BuildLateGameLoad(game::GameSession& session);
// Extra balls die on the first brick they touch: gives every scatter ball its nine again, through the game's own
// wall rule, so each measured frame draws the same load.
void TopUpExtraBalls();

enum class RenderBenchTarget
{
    Auto,     // a window when DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER names one, else offscreen
    Window,   // SDL's accelerated renderer in a 540 × 960 window (software when there is none)
    Offscreen // SDL's software renderer into a 1080 × 1920 picture
};

// Warms up, then draws `frames` frames the game's way and `frames` with each of its savings switched off in turn
// (the UI drawn directly instead of from its cached layer, world labels glyph by glyph instead of from the label
// atlas, the frame handed to the driver only at the present, the field's flashes and bursts left out), in
// alternating blocks, and prints:
//   "renderer=NAME target=offscreen|window WxH balls=N extra_balls=N trails=N bricks=N level=N draw_calls=N triangles=T
//    ui_layer_redraws_per_frame=R labels_drawn_into_atlas_per_frame=L"
//   "variant=NAME frame_us=X draw_thread_cpu_us=C process_cpu_us=P ratio_to_game=Q"   (one line per variant)
//   "effects_on_frame_us=X effects_off_frame_us=Y on_over_off=R"                     (the effects' cost)
//   "frame_us=X fps=Y draw_thread_cpu_us=C textures_created_per_frame=Z"            (the game's way)
// frame_us is the mean wall time of drawing one frame and presenting it (with a GL driver in software, such as
// llvmpipe, that includes waiting for its rasterising threads), fps its inverse; C is the drawing thread's own
// CPU time per frame, P the whole process's (every rasterising thread too); textures_created_per_frame is the
// back end's texture count over all measured frames divided by their number. pngPath, when given, receives the
// last frame. Prints the reason instead when nothing can be drawn.
void RunRenderBench(std::ostream& out, int frames, RenderBenchTarget target = RenderBenchTarget::Auto,
                    const std::string& pngPath = {});
