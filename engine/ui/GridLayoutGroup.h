#pragma once
// Lays out the active children of its rectangle in a grid of equal cells, left to right from the upper-left
// corner, then down. Every laid-out child is anchored at the upper-left corner and sized to the cell. Runs
// when enabled, every LateUpdate, and on SetLayout (after adding children, to read their places at once).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine
{

enum class GridConstraint
{
    Flexible,         // as many columns as fit the width
    FixedColumnCount, // constraintCount columns
    FixedRowCount     // constraintCount rows, as many columns as needed
};

class GridLayoutGroup : public Component
{
public:
    TESSAR_CLONEABLE(GridLayoutGroup)

    struct Padding
    {
        float left = 0.f;
        float right = 0.f;
        float top = 0.f;
        float bottom = 0.f;
    };

    Vector2 cellSize{100.f, 100.f}; // canvas units
    Vector2 spacing{};              // between cells, canvas units
    Padding padding;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    // Where the block of cells sits when it is smaller than the rectangle.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Columns and rows for n children in the current rectangle.
    void GridShape(int n, int& columns, int& rows) const;
    // Size the cells need, padding included (to size a scrolling content rectangle to its items).
    Vector2 PreferredSize() const;
    void SetLayout();

    void OnEnable() override;
    void LateUpdate() override;

private:
    int CountLaidOutChildren() const;
};

} // namespace engine
