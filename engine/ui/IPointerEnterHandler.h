#pragma once
// Implemented by a component that wants pointer-enter events (see UISystem for when they come).
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

} // namespace engine
