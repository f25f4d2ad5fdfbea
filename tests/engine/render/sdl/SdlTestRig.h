#pragma once
// An offscreen SDL renderer with textures, glyphs and a painter, for tests that draw and read pixels back.
#include "engine/core/World.h"
#include "engine/render/sdl/GlyphCache.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/render/sdl/SdlTextures.h"
#include "engine/render/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sdltest
{

struct Rig
{
    engine::World world;
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlTextures> textures;
    std::unique_ptr<engine::GlyphCache> glyphs;
    std::unique_ptr<engine::SdlPainter> painter;
    std::string error;

    // A width × height offscreen target (the game area covers it when it is 9:16).
    bool Open(int width = 270, int height = 480, bool withFonts = true)
    {
        engine::SdlWindowDef def;
        def.offscreen = true;
        def.offscreenWidth = width;
        def.offscreenHeight = height;
        window = engine::SdlWindow::Open(def, error);
        if (!window)
            return false;
        window->RefreshViewport(world);
        textures = std::make_unique<engine::SdlTextures>(window->renderer());
        if (withFonts)
        {
            glyphs = engine::GlyphCache::Create(*textures, error);
            if (!glyphs)
                return false;
        }
        painter = std::make_unique<engine::SdlPainter>(*textures, glyphs.get());
        return true;
    }
    ~Rig()
    {
        painter.reset();
        glyphs.reset();
        textures.reset();
        window.reset();
    }
    void Begin(engine::Color background = engine::Color::black())
    {
        painter->BeginFrame(window->viewport(), engine::Color::black(), background);
    }
    // The pixel at engine screen point (x, y) (lower-left origin), as 0xRRGGBB.
    uint32_t Pixel(int x, int y)
    {
        const engine::GameViewport& v = window->viewport();
        SDL_Rect saved;
        SDL_RenderGetViewport(window->renderer(), &saved);
        SDL_RenderSetViewport(window->renderer(), nullptr);
        SDL_Rect r{v.x() + x, v.y() + v.height() - 1 - y, 1, 1};
        uint32_t px = 0;
        SDL_RenderReadPixels(window->renderer(), &r, SDL_PIXELFORMAT_RGB888, &px, 4);
        SDL_RenderSetViewport(window->renderer(), &saved);
        return px & 0xFFFFFF;
    }
    // Pixels in the screen rectangle that differ from the background colour.
    int Ink(const engine::Rect& r, uint32_t background = 0)
    {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                n += Pixel(x, y) != background;
        return n;
    }
};

inline int Red(uint32_t px)
{
    return (px >> 16) & 0xFF;
}
inline int Green(uint32_t px)
{
    return (px >> 8) & 0xFF;
}
inline int Blue(uint32_t px)
{
    return px & 0xFF;
}

} // namespace sdltest
