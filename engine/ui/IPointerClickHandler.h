#pragma once
// Implemented by a component that wants pointer-click events (see UISystem for when they come).
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace engine
