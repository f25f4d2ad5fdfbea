#pragma once
// Implemented by a component that wants pointer-exit events (see UISystem for when they come).
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

} // namespace engine
