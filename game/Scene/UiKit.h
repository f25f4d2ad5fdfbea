#pragma once
// The screen builders' shared kit: the palette the screens share, recipes for where a rectangle sits in its parent,
// makers of the usual pieces (plain rectangles, images, decorations, texts, localized captions, buttons) and the
// standard pop-up frame. Builders lay screens out in canvas units of the reference size (1080 x 1920); the canvas
// scaler maps them to the screen.
//
// Every maker names the object it creates: name objects after the fields that hold them, so that scripts reach
// them by path ("MainPanel/upgradesBtn").
//
// Sections: palette · rectangle recipes · pieces · pop-up frame.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "game/Scene/GameArt.h"

#include <string>

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
class World;
} // namespace engine

class BasePanelUI;

namespace UiKit
{

// Palette (GameArt's accents on deep navy): what two screens show alike looks alike.
inline constexpr engine::Color kCardColor = GameArt::kPanelLight; // raised cards, dialog boxes
inline constexpr engine::Color kGold = GameArt::kGold;            // headlines, figures
inline constexpr engine::Color kSoftText = GameArt::kSoftText;    // secondary lines
// Floating pop-ups, banners and tips.
inline constexpr engine::Color kPopupColor = engine::Color::FromRGBA(22, 26, 50, 248);
// Buttons without an accent of their own (settings, cancel).
inline constexpr engine::Color kNeutralButtonColor = engine::Color::FromRGBA(70, 80, 130, 255);
// Buttons that leave something (the boss fight, a pop-up).
inline constexpr engine::Color kCloseButtonColor = engine::Color::FromRGBA(204, 60, 72, 255);
// The full-screen dimming behind a dialog.
inline constexpr engine::Color kDim = engine::Color::FromRGBA(4, 6, 14, 170);
// The close mark (a heavy cross; the emoji font draws it white).
inline constexpr const char* kIconClose = "\u2716";

// Rectangle recipes. Offsets and sizes are canvas units; y points up.

// A rectangle of size w x h whose pivot sits at (x, y) from the anchor point `anchor` of the parent.
engine::RectDef At(engine::Vector2 anchor, engine::Vector2 pivot, float x, float y, float w, float h);
// A band across the parent's whole width at its top (top = true) or bottom, `height` tall.
engine::RectDef Band(bool top, float height);
// A box spanning the fractions x0..x1 of the parent's width (so rows keep their proportions on canvases narrower or
// wider than the reference), `height` tall, its pivot (at height fraction pivotY) `y` above the parent's anchor line
// at height fraction anchorY.
engine::RectDef Span(float x0, float x1, float anchorY, float pivotY, float y, float height);
// Cell i (from 0, left to right) of a row of n equal cells laid across the reference width with outer margins and
// gaps between cells, as a Span: on a wider canvas the cells, margins and gaps widen in proportion.
engine::RectDef RowCell(int i, int n, float margin, float gap, float anchorY, float pivotY, float y, float height);
// The whole parent, less `inset` on every side.
engine::RectDef Fill(float inset = 0.f);
// Row i (from 0) of a list running down from the parent's top: the first row `top` below the top edge, each next
// one `gap` lower, every row `height` tall and as wide as the parent less `margin` at both sides.
engine::RectDef ListRow(int i, float top, float height, float gap, float margin = 0.f);

// Pieces. Each is created under parent and named `name`.

// A bare rectangle (a container, an anchor point).
engine::GameObject* MakeRect(engine::World& world, engine::GameObject* parent, const std::string& name,
                             const engine::RectDef& def);
// An image; a sprite with a border is drawn nine-sliced. catchesTaps false lets taps through to what lies below.
engine::Image* MakeImage(engine::World& world, engine::GameObject* parent, const std::string& name,
                         const engine::RectDef& def, engine::Color color, bool catchesTaps = true,
                         const engine::Sprite& sprite = {});
// A decoration: shows, never takes a tap.
engine::Image* Decor(engine::World& world, engine::GameObject* parent, const std::string& name,
                     const engine::RectDef& def, engine::Color color, const engine::Sprite& sprite);

struct TextStyle
{
    int size = 36; // canvas units
    engine::Color color = engine::Color::white();
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool bold = false;
    int minSize = 0;  // above 0: shrinks down to this size to fit its box
    bool wrap = true; // false: one line that shrinks (with minSize) rather than breaking
};

// A label. Labels never take taps: a tap on a label reaches the button or the field below it.
engine::Text* MakeText(engine::World& world, engine::GameObject* parent, const std::string& name,
                       const engine::RectDef& def, const std::string& text, const TextStyle& style);
// A label whose words come from the language file under `key` (filled when it shows and on a language change).
engine::Text* MakeCaption(engine::World& world, engine::GameObject* parent, const std::string& name,
                          const engine::RectDef& def, const char* key, const TextStyle& style);
// A rounded button; its caption child is named "label" (localized when labelKey is set, else `label` as is).
engine::Button* MakeButton(engine::World& world, engine::GameObject* parent, const std::string& name,
                           const engine::RectDef& def, engine::Color color, const std::string& label,
                           const TextStyle& style, const char* labelKey = nullptr);
// The caption of a button MakeButton made; renamed after the panel field that holds it when `name` is given.
engine::Text* ButtonCaption(engine::Button* b, const char* name = nullptr);

// Pop-up frame: a dimmed backdrop over the whole parent that closes the pop-up when tapped, and in the middle a
// framed box with a title band along its top (the title, and the close button at its right) above the content
// area that holds the screen's rows. Built as (named after the panel fields that hold them):
//   <name>                            the full-screen holder: the screen's panel component goes here
//   <name>/root                       what is shown and hidden (the panel's rootRect)
//   <name>/root/bgClose               the backdrop, a button
//   <name>/root/box                   the box; it catches taps, so a tap on it never reaches the backdrop
//   <name>/root/box/frame             its outline
//   <name>/root/box/titleText         centred, kept clear of the close button; the screen writes it
//   <name>/root/box/btnClose          the close button (its mark in the child "label")
//   <name>/root/box/content           the box below the title band, inside the padding
// The root is left shown so that the screen can build its content into it: hide it once the screen is built
// (a screen starts hidden and shows itself).
struct PopupDef
{
    engine::Vector2 size{960.f, 1400.f}; // the box, canvas units
    float titleHeight = 110.f;           // the title band; the close button is a square as tall
    float padding = 20.f;                // between the box's edges, the title band and the content
};

struct Popup
{
    engine::GameObject* object = nullptr;
    engine::RectTransform* rootRect = nullptr;
    engine::Button* bgClose = nullptr;
    engine::Image* box = nullptr;
    engine::Text* titleText = nullptr;
    engine::Button* btnClose = nullptr;
    engine::GameObject* content = nullptr;
};

Popup MakePopup(engine::World& world, engine::GameObject* parent, const std::string& name, const PopupDef& def = {});

// The screen's component on a pop-up, pointed at the frame's root, backdrop, close button and title; the root grows
// in from 0.9 when the screen is shown.
template <class Panel> Panel* AddPopupPanel(const Popup& popup)
{
    auto* panel = popup.object->AddComponent<Panel>();
    panel->rootRect = popup.rootRect;
    panel->showFromScale = 0.9f;
    panel->bgClose = popup.bgClose;
    panel->btnClose = popup.btnClose;
    panel->titleText = popup.titleText;
    return panel;
}

// Registers a screen its builder made with the scene's UIManager under id, its class name ("UpgradesPanel"), so
// buttons and scripts open it by id. The game scene makes the UIManager before any screen.
void RegisterScreen(const std::string& id, BasePanelUI* screen);

} // namespace UiKit
