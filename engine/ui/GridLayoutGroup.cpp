/*
 * Places children in equal cells in child order. GridShape turns a child count into columns and
 * rows, and both PreferredSize and SetLayout build on it, so the size reported and the cells
 * placed agree. SetLayout then writes each child's anchors, size and position, skipping children
 * already in place because it runs every LateUpdate.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

int GridLayoutGroup::CountLaidOutChildren() const
{
    int n = 0;
    for (GameObject* c : gameObject()->children())
        if (!c->destroyed() && c->activeSelf() && c->GetComponent<RectTransform>())
            ++n;
    return n;
}

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const
{
    int cols = 1;
    if (constraint == GridConstraint::FixedColumnCount)
        cols = std::max(1, constraintCount);
    else if (constraint == GridConstraint::FixedRowCount)
    {
        int r = std::max(1, constraintCount);
        // Rounds up so that no more than r rows are needed: 7 children in 3 rows give 9 / 3 = 3
        // columns.
        cols = std::max(1, (n + r - 1) / r);
    }
    else
    {
        const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
        float width = rt ? rt->size().x : 0.f;
        // The last column needs no gap after it, so one spacing is added back. Width 320 without
        // padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
        float usable = width - padding.left - padding.right + spacing.x;
        float step = cellSize.x + spacing.x;
        // The small slack keeps an exact fit from losing a column to rounding.
        cols = step > 0.f ? std::max(1, static_cast<int>(std::floor((usable + 0.001f) / step))) : 1;
    }
    // Columns shrink to the children present: 3 children in 5 fixed columns give 3 columns and 1
    // row. Without children there are no rows, but the column count stays.
    columns = n > 0 ? std::min(cols, n) : cols;
    rows = n > 0 ? (n + cols - 1) / cols : 0;
}

Vector2 GridLayoutGroup::PreferredSize() const
{
    int cols = 0, rows = 0;
    GridShape(CountLaidOutChildren(), cols, rows);
    float w = padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    float h = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w, h};
}

void GridLayoutGroup::SetLayout()
{
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (rt == nullptr)
        return;
    int n = CountLaidOutChildren();
    int cols = 0, rows = 0;
    GridShape(n, cols, rows);
    Vector2 size = rt->size();
    float blockW = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    Vector2 align = TextAnchorFraction(childAlignment);
    // Offsets of the block from the rectangle's upper-left corner (x to the right, y downwards).
    float startX = padding.left + (size.x - padding.left - padding.right - blockW) * align.x;
    // The offset runs downwards, so the fraction is flipped: align.y of 1 leaves the block at the
    // top padding.
    float startY = padding.top + (size.y - padding.top - padding.bottom - blockH) * (1.f - align.y);
    int i = 0;
    for (GameObject* c : gameObject()->children())
    {
        // These skips must match CountLaidOutChildren, or the shape would be worked out for a
        // different number of cells than are filled.
        if (c->destroyed() || !c->activeSelf())
            continue;
        RectTransform* child = c->GetComponent<RectTransform>();
        if (child == nullptr)
            continue;
        int col = i % cols, row = i / cols;
        ++i;
        float x = startX + col * (cellSize.x + spacing.x);
        float y = startY + row * (cellSize.y + spacing.y);
        Vector2 pivot = child->pivot();
        RectDef d;
        d.anchorMin = {0.f, 1.f};
        d.anchorMax = {0.f, 1.f};
        d.pivot = pivot;
        d.sizeDelta = cellSize;
        // Anchored y grows upwards, hence the minus signs. A cell of 100 x 100 at x 110, y 0 with
        // a centred pivot goes to (160, -50).
        d.anchoredPosition = {x + cellSize.x * pivot.x, -y - cellSize.y * (1.f - pivot.y)};
        RectDef now = child->def();
        // The pivot is not compared because d takes the child's own.
        if (now.anchorMin == d.anchorMin && now.anchorMax == d.anchorMax && now.sizeDelta == d.sizeDelta &&
            now.anchoredPosition == d.anchoredPosition)
            continue;
        child->Set(d);
    }
}

void GridLayoutGroup::OnEnable()
{
    SetLayout();
}
void GridLayoutGroup::LateUpdate()
{
    SetLayout();
}

} // namespace engine
