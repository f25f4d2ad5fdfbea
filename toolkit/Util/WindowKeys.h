#pragma once
// The desktop window's keys: Esc (and a phone's back button) closes the screen on top as its close button would
// (UIManager::CloseTopScreen), M mutes or unmutes sound and music together, with the same stored switches the
// settings screen turns. F11 belongs to the window itself (SdlWindow). Put it on an object that survives scene
// changes.
#include "engine/core/Component.h"

class WindowKeys : public engine::Component
{
public:
    TESSAR_CLONEABLE(WindowKeys)

    // Sound and music both muted when either plays, else both on again. Returns whether they are on now.
    static bool ToggleMute();

    void Update() override;
};
