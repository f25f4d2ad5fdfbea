/*
 * Turns layout recipes into UI objects. At, Band, Span, RowCell, Fill and ListRow only compute a
 * RectDef and touch no world; the makers take such a RectDef and create the object through
 * MakeRect, adding an image, text or button on top. MakePopup combines both halves into the dialog
 * frame, and RegisterScreen hands a finished screen to the UIManager. The makers return raw
 * pointers to the new component or object so that builders can go on adjusting it.
 */
#include "game/Scene/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/FieldLayout.h"
#include "game/Scene/LocalizedLabel.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/Util/Singleton.h"

#include <cassert>

namespace UiKit
{

using engine::GameObject;
using engine::RectDef;
using engine::Vector2;

// With both anchors on one point the size delta is the size itself. At({1, 1}, {1, 1}, -20, -20,
// 110, 110) is a square whose top right corner sits 20 in from the parent's top right corner.
RectDef At(Vector2 anchor, Vector2 pivot, float x, float y, float w, float h)
{
    RectDef d;
    d.anchorMin = anchor;
    d.anchorMax = anchor;
    d.pivot = pivot;
    d.anchoredPosition = {x, y};
    d.sizeDelta = {w, h};
    return d;
}

// The pivot lies on the same edge as the anchors, so the band grows into the parent and not out of
// it. The zero width delta means exactly the parent's width.
RectDef Band(bool top, float height)
{
    RectDef d;
    d.anchorMin = {0.f, top ? 1.f : 0.f};
    d.anchorMax = {1.f, top ? 1.f : 0.f};
    d.pivot = {0.5f, top ? 1.f : 0.f};
    d.sizeDelta = {0.f, height};
    return d;
}

// The width comes from the anchors alone: 0.25 to 0.75 is 540 units on a canvas of 1080 and 600 on
// one of 1200. The height stays fixed.
RectDef Span(float x0, float x1, float anchorY, float pivotY, float y, float height)
{
    RectDef d;
    d.anchorMin = {x0, anchorY};
    d.anchorMax = {x1, anchorY};
    d.pivot = {0.5f, pivotY};
    d.anchoredPosition = {0.f, y};
    d.sizeDelta = {0.f, height};
    return d;
}

// Computes the cell in reference units, then turns its edges into fractions. With width 1080, n =
// 4, margin 30 and gap 20, w = (1080 - 60 - 60) / 4 = 240, and cell 1 runs from 290 to 530, or
// about 0.269 to 0.491. n must be at least 1.
RectDef RowCell(int i, int n, float margin, float gap, float anchorY, float pivotY, float y, float height)
{
    constexpr float kWidth = GameSceneLayout::kReferenceWidth;
    const float w = (kWidth - 2.f * margin - (n - 1) * gap) / n;
    const float left = margin + i * (w + gap);
    return Span(left / kWidth, (left + w) / kWidth, anchorY, pivotY, y, height);
}

RectDef Fill(float inset)
{
    RectDef d;
    d.anchorMin = {0.f, 0.f};
    d.anchorMax = {1.f, 1.f};
    // The delta is taken off the total size, hence twice the inset. The pivot is left at RectDef's
    // default; the inset is only even on all sides if that is the centre.
    d.sizeDelta = {-2.f * inset, -2.f * inset};
    return d;
}

RectDef ListRow(int i, float top, float height, float gap, float margin)
{
    RectDef d;
    d.anchorMin = {0.f, 1.f};
    d.anchorMax = {1.f, 1.f};
    d.pivot = {0.5f, 1.f};
    // Negative because y points up. With top 20, height 100 and gap 10, row 2 starts at -(20 + 2 *
    // 110) = -240.
    d.anchoredPosition = {0.f, -(top + i * (height + gap))};
    d.sizeDelta = {-2.f * margin, height};
    return d;
}

GameObject* MakeRect(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def)
{
    GameObject* o = world.CreateGameObject(name, parent);
    o->AddComponent<engine::RectTransform>(def);
    return o;
}

engine::Image* MakeImage(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def,
                         engine::Color color, bool catchesTaps, const engine::Sprite& sprite)
{
    auto* img = MakeRect(world, parent, name, def)->AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = catchesTaps;
    // Without a valid sprite the component keeps its default sprite and type, which is how the
    // dimmed backdrop of a pop-up is made.
    if (sprite.valid())
    {
        img->sprite = sprite;
        img->type = sprite.hasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple;
    }
    return img;
}

engine::Image* Decor(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def,
                     engine::Color color, const engine::Sprite& sprite)
{
    return MakeImage(world, parent, name, def, color, false, sprite);
}

engine::Text* MakeText(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def,
                       const std::string& text, const TextStyle& style)
{
    auto* t = MakeRect(world, parent, name, def)->AddComponent<engine::Text>(text);
    t->fontSize = style.size;
    t->color = style.color;
    t->alignment = style.alignment;
    t->fontStyle = style.bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    t->raycastTarget = false;
    if (!style.wrap)
        t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // style.size becomes the upper limit and minSize the lower one: the pop-up title is drawn at
    // 56 and may shrink to 32. With minSize 0 the size is fixed.
    if (style.minSize > 0)
    {
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = style.minSize;
        t->resizeTextMaxSize = style.size;
    }
    return t;
}

engine::Text* MakeCaption(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def,
                          const char* key, const TextStyle& style)
{
    // Created empty; the LocalizedLabel on the same object supplies the words from the key.
    engine::Text* t = MakeText(world, parent, name, def, "", style);
    t->gameObject()->AddComponent<LocalizedLabel>(key);
    return t;
}

engine::Button* MakeButton(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def,
                           engine::Color color, const std::string& label, const TextStyle& style, const char* labelKey)
{
    // The button sits on its own background image, which has to catch taps, since the caption lets
    // them through.
    engine::Image* bg = MakeImage(world, parent, name, def, color, true, GameArt::UiRounded());
    auto* button = bg->gameObject()->AddComponent<engine::Button>();
    RectDef inner = Fill();
    // A total per axis, so 10 units at the left and right and 5 at the top and bottom. A labelKey
    // wins over label, which is then ignored.
    inner.sizeDelta = {-20.f, -10.f}; // padding inside the button
    if (labelKey != nullptr)
        MakeCaption(world, bg->gameObject(), "label", inner, labelKey, style);
    else
        MakeText(world, bg->gameObject(), "label", inner, label, style);
    return button;
}

// Looks the caption up by the child name "label", so b must still have such a child. Once a call
// has renamed it, a later call no longer finds it under that name.
engine::Text* ButtonCaption(engine::Button* b, const char* name)
{
    GameObject* label = b->gameObject()->Find("label");
    if (name != nullptr)
        label->name = name;
    return label->GetComponent<engine::Text>();
}

Popup MakePopup(engine::World& world, GameObject* parent, const std::string& name, const PopupDef& def)
{
    Popup p;
    p.object = MakeRect(world, parent, name, Fill());
    // The root is a separate child so that hiding it hides the whole dialog while the holder, and
    // the panel component on it, stays active.
    GameObject* root = MakeRect(world, p.object, "root", Fill());
    p.rootRect = root->GetComponent<engine::RectTransform>();

    // Made before the box, so that the box lies over it; it catches taps by MakeImage's default.
    engine::Image* backdrop = MakeImage(world, root, "bgClose", Fill(), kDim);
    p.bgClose = backdrop->gameObject()->AddComponent<engine::Button>();

    const Vector2 centre{0.5f, 0.5f};
    p.box = MakeImage(world, root, "box", At(centre, centre, 0.f, 0.f, def.size.x, def.size.y), kPopupColor, true,
                      GameArt::UiRounded());
    GameObject* box = p.box->gameObject();
    Decor(world, box, "frame", Fill(), GameArt::kPanelEdge, GameArt::UiFrame());

    const float pad = def.padding;
    // The close button is a square of this size, so the title gives up pad + band + pad at each
    // side: 150 by default, leaving 660 of a 960 wide box.
    const float band = def.titleHeight;
    // The title keeps the close button's width clear at both sides, so it stays centred on the box.
    p.titleText = MakeText(world, box, "titleText", ListRow(0, pad, band, 0.f, pad + band + pad), "",
                           {56, kGold, engine::TextAnchor::MiddleCenter, true, 32, false});

    const Vector2 topRight{1.f, 1.f};
    p.btnClose = MakeButton(world, box, "btnClose", At(topRight, topRight, -pad, -pad, band, band), kCloseButtonColor,
                            kIconClose, {48, engine::Color::white(), engine::TextAnchor::MiddleCenter, true});

    // Below the title band, the padding on every side.
    RectDef content = Fill();
    const float topInset = pad + band + pad;
    // By default topInset is 20 + 110 + 20 = 150, so a box 1400 tall gets a content height of 1400
    // - 170 = 1230. Shifting the centre by (20 - 150) / 2 = -65 puts its top 150 below the box's
    // top and its bottom 20 above the box's bottom.
    content.sizeDelta = {-2.f * pad, -(topInset + pad)};
    content.anchoredPosition = {0.f, (pad - topInset) / 2.f};
    p.content = MakeRect(world, box, "content", content);
    return p;
}

void RegisterScreen(const std::string& id, BasePanelUI* screen)
{
    // Needs a UIManager in the scene already. Without one a debug build stops at the assert; where
    // asserts are compiled out, the screen is left unregistered and the call returns.
    UIManager* ui = Find<UIManager>();
    assert(ui != nullptr && "the game scene makes its UIManager before the screens");
    if (ui)
        ui->RegisterScreen(id, screen);
}

} // namespace UiKit
