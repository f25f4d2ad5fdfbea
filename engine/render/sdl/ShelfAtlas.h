#pragma once
// Room for many small pictures in one texture: shelves (rows) of one height class each, filled left to right;
// a freed place goes back to its shelf and is reused by a picture of the same width class. Sizes are rounded
// up (height to 8 px, width to 16 px) so that labels of nearly the same size share places.
//
//     ShelfAtlas atlas(1024, 1024);
//     std::optional<SDL_Rect> r = atlas.Allocate(70, 22);   // a 80 × 24 place
//     atlas.Free(*r);
#include <SDL_rect.h>

#include <optional>
#include <vector>

namespace engine
{

class ShelfAtlas
{
public:
    ShelfAtlas(int width, int height);

    // A place at least width × height; none when the picture is larger than the atlas or no room is left.
    std::optional<SDL_Rect> Allocate(int width, int height);
    // Gives back a place Allocate handed out.
    void Free(const SDL_Rect& place);
    // Forgets every place.
    void Clear();

private:
    struct Shelf
    {
        int y = 0, height = 0, used = 0;
        std::vector<SDL_Rect> freed;
    };
    int m_width, m_height, m_nextY = 0;
    std::vector<Shelf> m_shelves;
};

} // namespace engine
