#pragma once
// The size of the game's window on the screen it opens on: a portrait game is played at the height of the screen,
// so the default window is as tall as the screen's usable area (without panels and docks, and without the window's
// own frame) and as wide as the game's shape gives, never wider than the area. No SDL here, so the sums can be tested.
namespace engine
{

struct WindowSize
{
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The default window for a usable area of areaWidth × areaHeight points, with the frame the window manager adds
// around a window (frameWidth left and right together, frameHeight top and bottom together). The window keeps
// aspect (width / height); an area the display could not tell (0 or less) gives `fallback`.
WindowSize FitWindowToArea(int areaWidth, int areaHeight, int frameWidth, int frameHeight, float aspect,
                           WindowSize fallback = {540, 960});

// Frames per second the window loop runs at: the scene's target, no more than the display shows (its refresh
// rate, when it tells one: with vsync the present waits for it anyway, and without vsync frames beyond it are
// never seen), and 30 while nothing is drawn (minimised or hidden: the game goes on, nobody is looking).
// A target of 0 or less leaves the rate unlimited while drawing.
int LoopFrameRate(int targetFrameRate, int displayRefreshRate, bool drawing);

} // namespace engine
