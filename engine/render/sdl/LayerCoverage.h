#pragma once
// Which parts of a cached layer hold anything: the layer is cut into square cells, every drawing into it marks
// the cells its bounding box touches, and Pieces() gives the marked area as few rectangles as it can (runs of
// cells along a row, stacked while the rows below have the same run). Drawing the layer back then costs the
// area that has content, not the whole screen.
//
//     LayerCoverage cover(540, 960, 32);
//     cover.Mark(10.f, 900.f, 530.f, 960.f);      // SDL pixels: left, top, right, bottom
//     for (const SDL_Rect& r : cover.Pieces()) ... // one rectangle for the whole band
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

namespace engine
{

class LayerCoverage
{
public:
    LayerCoverage() = default;
    LayerCoverage(int width, int height, int cell);

    void Clear();
    // A drawn box in layer pixels (top-left origin); parts outside the layer are ignored.
    void Mark(float left, float top, float right, float bottom);
    bool empty() const { return m_marked == 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The marked cells as rectangles in layer pixels, clipped to the layer; they do not overlap.
    const std::vector<SDL_Rect>& Pieces();

private:
    int m_width = 0, m_height = 0, m_cell = 32, m_cols = 0, m_rows = 0;
    std::vector<uint8_t> m_cells;
    size_t m_marked = 0;
    std::vector<SDL_Rect> m_pieces;
    bool m_piecesValid = false;
};

} // namespace engine
