#pragma once
// A full-screen "loading" cover with one line of text, drawn in front of its siblings while shown.
#include "toolkit/Game/UI/BasePanelUI.h"

#include <string>

namespace engine
{
class Text;
} // namespace engine

class LoadingPanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(LoadingPanel)
    LoadingPanel() = default;
    LoadingPanel(const LoadingPanel&) = default;

    engine::Text* loadingTip = nullptr;

    using BasePanelUI::Show;
    // Shows the panel in front of its siblings with tip as its line.
    void Show(const std::string& tip);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
