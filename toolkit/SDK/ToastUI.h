#pragma once
// Where the desktop shows a system toast: a dark pill low on the screen with one line, shown for a fixed time
// and then hidden; a newer toast replaces the one showing.
#include "toolkit/Game/UI/BasePanelUI.h"

#include <string>

namespace engine
{
class Text;
} // namespace engine

class ToastUI : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(ToastUI)
    ToastUI() = default;
    ToastUI(const ToastUI&) = default;

    engine::Text* messageText = nullptr;

    using BasePanelUI::Show;
    // Shows message for seconds, replacing the toast on show.
    void ShowToast(const std::string& message, float seconds);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
