/*
 * Records drawn boxes on a coarse grid of cells and turns the marked cells into non-overlapping
 * rectangles. Mark and Clear change the grid and drop the cached result; Pieces rebuilds it on the
 * next request and otherwise returns the stored list.
 */
#include "engine/render/sdl/LayerCoverage.h"

#include <algorithm>
#include <cmath>

namespace engine
{

// Partial cells at the right and bottom edges count as whole ones: 540 x 960 with cells of 32
// gives 17 columns, the last only 28 px wide, and 30 rows.
LayerCoverage::LayerCoverage(int width, int height, int cell)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_cell(std::max(1, cell))
{
    m_cols = (m_width + m_cell - 1) / m_cell;
    m_rows = (m_height + m_cell - 1) / m_cell;
    m_cells.assign(static_cast<size_t>(m_cols) * static_cast<size_t>(m_rows), 0);
}

void LayerCoverage::Clear()
{
    std::fill(m_cells.begin(), m_cells.end(), uint8_t{0});
    m_marked = 0;
    m_pieces.clear();
    m_piecesValid = false;
}

void LayerCoverage::Mark(float left, float top, float right, float bottom)
{
    if (!(right > left) || !(bottom > top) || m_cols == 0 || m_rows == 0)
        return; // also refuses NaN
    if (right <= 0.f || bottom <= 0.f || left >= static_cast<float>(m_width) || top >= static_cast<float>(m_height))
        return;
    // Smoothed edges and linear filtering reach a pixel past the box.
    const int c0 = std::clamp(static_cast<int>(std::floor((left - 1.f) / static_cast<float>(m_cell))), 0, m_cols - 1);
    // Clamping matters at the far edge: a bottom of 960 gives 961 / 32 = row 30, one past the last
    // row of a 960 px layer, and is pulled back to 29.
    const int c1 = std::clamp(static_cast<int>(std::floor((right + 1.f) / static_cast<float>(m_cell))), 0, m_cols - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor((top - 1.f) / static_cast<float>(m_cell))), 0, m_rows - 1);
    const int r1 = std::clamp(static_cast<int>(std::floor((bottom + 1.f) / static_cast<float>(m_cell))), 0, m_rows - 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
        {
            uint8_t& cell = m_cells[static_cast<size_t>(r) * static_cast<size_t>(m_cols) + static_cast<size_t>(c)];
            // Counts a cell only the first time it is marked, so overlapping boxes do not inflate
            // the total.
            m_marked += cell == 0;
            cell = 1;
        }
    m_piecesValid = false;
}

// The returned reference is to a member, so its contents change when Pieces is called again after
// a Mark or Clear.
const std::vector<SDL_Rect>& LayerCoverage::Pieces()
{
    if (m_piecesValid)
        return m_pieces;
    m_pieces.clear();
    // Runs of the row above that are still open, as indices into m_pieces, by their first column.
    std::vector<std::pair<int, int>> open, next; // (first column, piece index)
    std::vector<int> openEnd, nextEnd;           // last column + 1 of each open run
    for (int r = 0; r < m_rows; ++r)
    {
        next.clear();
        nextEnd.clear();
        const uint8_t* row = m_cells.data() + static_cast<size_t>(r) * static_cast<size_t>(m_cols);
        for (int c = 0; c < m_cols;)
        {
            if (!row[c])
            {
                ++c;
                continue;
            }
            int end = c;
            while (end < m_cols && row[end])
                ++end;
            const int y = r * m_cell, h = std::min(m_cell, m_height - y);
            int index = -1;
            // A piece grows only when both ends of the run match. Only the row directly above is
            // searched, so an empty row ends every piece.
            for (size_t k = 0; k < open.size(); ++k)
                if (open[k].first == c && openEnd[k] == end)
                    index = open[k].second;
            if (index >= 0)
                m_pieces[static_cast<size_t>(index)].h += h; // the same run as the row above: grow that piece
            else
            {
                const int x = c * m_cell, w = std::min(end * m_cell, m_width) - x;
                index = static_cast<int>(m_pieces.size());
                m_pieces.push_back(SDL_Rect{x, y, w, h});
            }
            next.emplace_back(c, index);
            nextEnd.push_back(end);
            c = end;
        }
        open.swap(next);
        openEnd.swap(nextEnd);
    }
    m_piecesValid = true;
    return m_pieces;
}

} // namespace engine
