/*
 * Shows a message and schedules its hiding by name.
 */
#include "toolkit/SDK/ToastUI.h"

#include "engine/ui/Text.h"

void ToastUI::ShowToast(const std::string& message, float seconds)
{
    if (messageText)
        messageText->SetText(message);
    BasePanelUI::Show();
    SetAsLast();
    // Otherwise a two-second toast replaced after one second would hide its successor a second
    // early.
    CancelInvoke("HideToast");
    Invoke("HideToast", seconds, [this] { Hide(); });
}

void ToastUI::RemapReferences(const engine::CloneMap& map)
{
    BasePanelUI::RemapReferences(map);
    messageText = map.Remap(messageText);
}
