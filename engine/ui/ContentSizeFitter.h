#pragma once
// Sizes its rectangle to what the GridLayoutGroup on the same object needs (a scrolling list that grows with its
// rows). Runs when enabled and every LateUpdate; put the pivot on the edge that should stay put (top for a list).
#include "engine/core/Component.h"

namespace engine
{

class ContentSizeFitter : public Component
{
public:
    TESSAR_CLONEABLE(ContentSizeFitter)

    bool fitWidth = false;
    bool fitHeight = true;

    void SetLayout();
    void OnEnable() override { SetLayout(); }
    void LateUpdate() override { SetLayout(); }
};

} // namespace engine
