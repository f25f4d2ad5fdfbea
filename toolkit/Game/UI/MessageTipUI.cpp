/*
 * Shows one tip for a set time, with the tween and the delayed Hide sharing the same duration.
 * Calling ShowTip again on the same object replaces the tween, callback, text and pending hide.
 */
#include "toolkit/Game/UI/MessageTipUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MessageTipUI::RemapReferences(const engine::CloneMap& map)
{
    BasePanelUI::RemapReferences(map);
    bgImage = map.Remap(bgImage);
    content = map.Remap(content);
}

void MessageTipUI::ShowTip(const std::string& tip, BtnEventCallBack onHideCallBack, float hideTime)
{
    // The tip travels its whole path during exactly the time it is visible.
    engine::GameObject* self = gameObject();
    engine::TweenManager& tweens = world().tweens();
    // An earlier tip's tween would keep pulling the object along; 0 means none was started yet.
    if (m_tween)
        tweens.Kill(m_tween);
    self->transform().SetLocalPosition(tweenFrom);
    engine::TweenDef def;
    def.duration = hideTime;
    def.ease = engine::Ease::Linear;
    m_tween = tweens.LocalMoveTo(self, tweenTo, def);

    Show();
    panelHideEvent = std::move(onHideCallBack);
    if (content)
        content->SetText(tip);

    // A hide still pending from an earlier tip would cut this one short.
    CancelInvoke();
    Invoke(hideTime, [this] { Hide(); });
}
