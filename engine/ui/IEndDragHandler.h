#pragma once
// Implemented by a component that wants end-drag events: a pressed pointer that moved past the drag threshold
// (see UISystem).
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
