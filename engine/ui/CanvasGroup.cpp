/*
 * Answers what the nested groups above an object add up to, by walking from the object to the top
 * and combining one setting of each active group on the way.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine
{

namespace
{
// Walks the groups from o upwards until one ignores its parents; visit returns false to stop early.
template <typename F> void ForEachGroup(const GameObject* o, F visit)
{
    for (; o; o = o->parent())
    {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (g == nullptr || !g->isActiveAndEnabled())
            continue;
        // The group is visited before its ignoreParentGroups is read, so a group that cuts off its
        // parents still counts itself.
        if (!visit(*g) || g->ignoreParentGroups)
            return;
    }
}
} // namespace

float CanvasGroup::AlphaAt(const GameObject* o)
{
    float a = 1.f;
    ForEachGroup(o, [&](const CanvasGroup& g) {
        // Each alpha is clamped before multiplying: groups of 0.5 and 2 give 0.5, not 1.
        a *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* o)
{
    bool ok = true;
    ForEachGroup(o, [&](const CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* o)
{
    bool ok = true;
    ForEachGroup(o, [&](const CanvasGroup& g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}

} // namespace engine
