#pragma once
// The base of every screen: one root rectangle that is shown and hidden as a whole, an optional close button and
// a hide callback. The panel component itself stays active while its root is hidden, so its delayed calls and
// listeners keep working.
//
// An override of Init or BtnEvent calls the base first and then wires its own buttons; an override of Show()
// calls the base Show() first and then refreshes its content.
#include "engine/core/Component.h"

#include <functional>

namespace engine
{
class Button;
class RectTransform;
} // namespace engine

class BasePanelUI : public engine::Component
{
public:
    // A callback with no arguments and no result: hide callbacks, dialog buttons, rewards.
    using BtnEventCallBack = std::function<void()>;

    // Called every time the panel hides, until replaced; may be empty.
    BtnEventCallBack panelHideEvent;
    // Activated to show the panel, deactivated to hide it.
    engine::RectTransform* rootRect = nullptr;
    // Optional: a click hides the panel.
    engine::Button* closeBtn = nullptr;
    // Pop-up look: when above 0, Show() grows rootRect from this scale to 1 over 0.12 s. Never 0 itself: a
    // rectangle at scale 0 takes no taps, and a script presses buttons in the frame a panel opens.
    float showFromScale = 0.f;

    // Runs Init() when the panel first becomes active.
    void Start() override;

    virtual void Init();
    virtual void BtnEvent();
    virtual void Show(BtnEventCallBack onHideCallBack);
    virtual void Show();
    virtual void Hide();
    virtual void OnClose();
    virtual void OnRealse();

    // Draws the panel behind / in front of its siblings.
    void SetAsFirst();
    void SetAsLast();
    // Whether rootRect's own object is active (its parents are not asked).
    bool IsShow() const;
    // The panel's own rectangle, looked up on first use.
    engine::RectTransform* CurRectTransform();

protected:
    BasePanelUI() = default;
    BasePanelUI(const BasePanelUI& o);
    // Points rootRect and closeBtn at their copies; derived panels call this from their own RemapReferences.
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::RectTransform* m_curRectTransform = nullptr;
};
