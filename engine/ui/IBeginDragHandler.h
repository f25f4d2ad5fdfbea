#pragma once
// Implemented by a component that wants begin-drag events: a pressed pointer that moved past the drag threshold
// (see UISystem).
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
