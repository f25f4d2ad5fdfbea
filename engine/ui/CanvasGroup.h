#pragma once
// Settings shared by a whole UI subtree: an alpha multiplied into every graphic below, whether the buttons below
// take input, and whether the graphics below catch pointers at all. Groups nest (values multiply / AND) unless a
// group ignores its parents. A disabled or inactive group counts for nothing.
#include "engine/core/Component.h"

namespace engine
{

class CanvasGroup : public Component
{
public:
    TESSAR_CLONEABLE(CanvasGroup)

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the groups on o and above it.
    static float AlphaAt(const GameObject* o);
    static bool InteractableAt(const GameObject* o);
    static bool BlocksRaycastsAt(const GameObject* o);
};

} // namespace engine
