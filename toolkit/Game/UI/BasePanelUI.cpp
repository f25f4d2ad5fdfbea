/*
 * Shows, hides and wires a panel through its root rectangle. Start runs Init, which runs BtnEvent,
 * so the close button gets its listener when the component starts. Show and Hide then toggle the
 * root's active flag, and Hide ends by running the stored callback. OnClose is the other way out:
 * it hides the root and destroys the panel's object without running that callback.
 */
#include "toolkit/Game/UI/BasePanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

// m_curRectTransform is left out, so a copy looks up its own rectangle instead of keeping the
// source's.
BasePanelUI::BasePanelUI(const BasePanelUI& o)
    : engine::Component(o), panelHideEvent(o.panelHideEvent), rootRect(o.rootRect), closeBtn(o.closeBtn),
      showFromScale(o.showFromScale)
{}

void BasePanelUI::RemapReferences(const engine::CloneMap& map)
{
    rootRect = map.Remap(rootRect);
    closeBtn = map.Remap(closeBtn);
}

void BasePanelUI::Start()
{
    Init();
}

void BasePanelUI::Init()
{
    BtnEvent();
}

void BasePanelUI::BtnEvent()
{
    if (closeBtn)
        closeBtn->onClick.AddListener([this] { Hide(); });
}

void BasePanelUI::Show(BtnEventCallBack onHideCallBack)
{
    // Show() runs before the callback is stored, so an override's refresh still sees the previous
    // one. Passing an empty callback clears it.
    Show();
    panelHideEvent = std::move(onHideCallBack);
}

void BasePanelUI::Show()
{
    if (!rootRect)
        return;
    engine::GameObject* root = rootRect->gameObject();
    root->SetActive(true);
    if (showFromScale > 0.f)
    {
        root->transform().SetLocalScale({showFromScale, showFromScale, 1.f});
        engine::TweenDef def;
        def.duration = 0.12f;
        def.ease = engine::Ease::OutBack;
        // Tweens left from an earlier showing go first, or they would fight the new one over the
        // scale.
        root->world().tweens().KillAll(root);
        root->world().tweens().ScaleTo(root, engine::Vector3::one(), def);
    }
}

void BasePanelUI::Hide()
{
    if (rootRect)
        rootRect->gameObject()->SetActive(false);
    // Copied first: the callback may replace itself by showing the panel again.
    if (panelHideEvent)
    {
        BtnEventCallBack cb = panelHideEvent;
        cb();
    }
}

void BasePanelUI::OnClose()
{
    if (rootRect)
        rootRect->gameObject()->SetActive(false);
    OnRealse();
}

void BasePanelUI::OnRealse()
{
    world().Destroy(gameObject());
}

void BasePanelUI::SetAsFirst()
{
    gameObject()->SetAsFirstSibling();
}

void BasePanelUI::SetAsLast()
{
    gameObject()->SetAsLastSibling();
}

bool BasePanelUI::IsShow() const
{
    return rootRect && rootRect->gameObject()->activeSelf();
}

engine::RectTransform* BasePanelUI::CurRectTransform()
{
    if (!m_curRectTransform)
        m_curRectTransform = gameObject()->GetComponent<engine::RectTransform>();
    return m_curRectTransform;
}
