#pragma once
// Implemented by a component that wants pointer-up events (see UISystem for when they come).
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace engine
