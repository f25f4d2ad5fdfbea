#pragma once
// One fly tip on screen: a text on a background that travels from tweenFrom to tweenTo (local positions) for as
// long as it is visible, then hides and calls its hide callback. UIManager copies the template for each tip.
#include "engine/core/Math.h"
#include "toolkit/Game/UI/BasePanelUI.h"

#include <cstdint>
#include <string>

namespace engine
{
class Image;
class Text;
} // namespace engine

class MessageTipUI : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(MessageTipUI)
    MessageTipUI() = default;
    MessageTipUI(const MessageTipUI&) = default;

    engine::Image* bgImage = nullptr;
    engine::Text* content = nullptr;
    // The position tween of the tip (tweenPos): start and end, local positions in canvas units.
    engine::Vector3 tweenFrom{0.f, 0.f, 0.f};
    engine::Vector3 tweenTo{0.f, 160.f, 0.f};

    // Shows tip for hideTime seconds, travelling along the tween; onHideCallBack runs when it hides.
    void ShowTip(const std::string& tip, BtnEventCallBack onHideCallBack, float hideTime);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    uint64_t m_tween = 0;
};
