/*
 * Places are found by first fit: Allocate walks the shelves of exactly the rounded height, trying
 * a freed place before the unused right end, and opens a new shelf when none has room. Free only
 * files the rectangle with its shelf, so height given to one class stays with it until Clear.
 */
#include "engine/render/sdl/ShelfAtlas.h"

#include <algorithm>

namespace engine
{

namespace
{
int RoundUp(int v, int step)
{
    // A size of 0 or less counts as 1, so it still gets one full step; 70 with step 16 gives 85 /
    // 16 * 16 = 80.
    return (std::max(1, v) + step - 1) / step * step;
}
} // namespace

ShelfAtlas::ShelfAtlas(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {}

std::optional<SDL_Rect> ShelfAtlas::Allocate(int width, int height)
{
    const int w = RoundUp(width, 16), h = RoundUp(height, 8);
    if (w > m_width || h > m_height)
        return std::nullopt;
    for (Shelf& s : m_shelves)
    {
        if (s.height != h)
            continue;
        for (size_t i = 0; i < s.freed.size(); ++i)
            if (s.freed[i].w == w)
            {
                const SDL_Rect r = s.freed[i];
                // The order of freed places has no meaning, so the last one fills the gap.
                s.freed[i] = s.freed.back();
                s.freed.pop_back();
                return r;
            }
        if (s.used + w <= m_width)
        {
            const SDL_Rect r{s.used, s.y, w, h};
            s.used += w;
            return r;
        }
    }
    if (m_nextY + h > m_height)
        return std::nullopt;
    Shelf s;
    s.y = m_nextY;
    s.height = h;
    s.used = w;
    m_nextY += h;
    m_shelves.push_back(s);
    return SDL_Rect{0, s.y, w, h};
}

void ShelfAtlas::Free(const SDL_Rect& place)
{
    for (Shelf& s : m_shelves)
        if (s.y == place.y && s.height == place.h)
        {
            s.freed.push_back(place);
            return;
        }
}

void ShelfAtlas::Clear()
{
    m_shelves.clear();
    m_nextY = 0;
}

} // namespace engine
