#pragma once
// A plain advertising notice panel: shown and closed, no buttons of its own beyond the close button.
#include "toolkit/Game/UI/BasePanelUI.h"

class MessageAdsUI : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(MessageAdsUI)
    MessageAdsUI() = default;
    MessageAdsUI(const MessageAdsUI&) = default;

    void BtnEvent() override { BasePanelUI::BtnEvent(); }
};
