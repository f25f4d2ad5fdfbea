/*
 * Copies the grid's preferred size to the rectangle, writing only the axes that are enabled and
 * differ.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void ContentSizeFitter::SetLayout()
{
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    const GridLayoutGroup* grid = gameObject()->GetComponent<GridLayoutGroup>();
    if (rt == nullptr || grid == nullptr)
        return;
    // Both sizes are taken before either is written, so a Flexible grid's height follows a new
    // width only on the next call.
    Vector2 want = grid->PreferredSize();
    Vector2 have = rt->size();
    if (fitWidth && have.x != want.x)
        rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, want.x);
    if (fitHeight && have.y != want.y)
        rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, want.y);
}

} // namespace engine
