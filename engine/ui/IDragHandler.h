#pragma once
// Implemented by a component that wants drag events: a pressed pointer that moved past the drag threshold
// (see UISystem).
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
