/*
 * Shows the cover through the base panel, then raises it and sets its line if a text is linked.
 */
#include "toolkit/Game/UI/LoadingPanel.h"

#include "engine/ui/Text.h"

void LoadingPanel::Show(const std::string& tip)
{
    BasePanelUI::Show();
    SetAsLast();
    if (loadingTip)
        loadingTip->SetText(tip);
}

void LoadingPanel::RemapReferences(const engine::CloneMap& map)
{
    BasePanelUI::RemapReferences(map);
    loadingTip = map.Remap(loadingTip);
}
