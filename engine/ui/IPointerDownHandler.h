#pragma once
// Implemented by a component that wants pointer-down events (see UISystem for when they come).
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace engine
