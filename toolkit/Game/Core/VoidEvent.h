#pragma once
// The toolkit's event with no arguments: listeners set up by a scene builder or added in code, called in the order
// they were added when it is invoked (the button components' events, the language panel's).
#include "engine/ui/UIEvent.h"

using VoidEvent = engine::UIEvent;
