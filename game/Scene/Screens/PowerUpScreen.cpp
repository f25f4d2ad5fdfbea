/*
 * Builds the power-up pop-up as three blocks stacked from the top of the content area: the
 * counters, one card per power-up and a row of two video offers with a tip below. The card symbols
 * are painted in code and looked up by name, so each is drawn once and then shared. The panel
 * component is made before the blocks because they write their texts, buttons and icons into its
 * fields, and each card keeps a pointer back to it. The pop-up is hidden once it is filled, then
 * handed to the GameManager and registered.
 */
#include "game/Scene/Screens/PowerUpScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/GameEnums.h"
#include "game/Core/GameManager.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "game/UI/PowerUpItem.h"
#include "game/UI/PowerUpPanel.h"
#include "toolkit/Util/Singleton.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

// Sections: palette and sizes · icons · counters · cards · offers · the panel.

namespace
{
using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::PixelCanvas;
using engine::RectDef;
using engine::Sprite;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color kVideoButtonColor = Color::FromRGBA(214, 150, 24);
// The light disc under a card's icon (the icons are tinted, some of them dark), and the mask of a greyed card.
constexpr Color kBadgeColor = Color::FromRGBA(214, 222, 246);
constexpr Color kMaskColor = Color::FromRGBA(8, 10, 22, 170);

// The box: as wide as the prestige panel's (the narrowest canvas), a little lower.
constexpr Vector2 kBoxSize{940.f, 1500.f};

// The content area, from its top.
constexpr float kCountersHeight = 220.f;
constexpr float kCardsTop = kCountersHeight + 16.f;
constexpr float kCardHeight = 166.f;
constexpr float kCardGap = 12.f;
// Comes to 236 + 830 + 48 + 22 = 1136. The five cards and four gaps are written out here while
// BuildCards counts up to the last enum value, so another power-up needs this sum changed too, or
// its card would lie over the offers.
constexpr float kOffersTop = kCardsTop + 5.f * kCardHeight + 4.f * kCardGap + 22.f;
constexpr float kOfferHeight = 110.f;

constexpr char32_t kIconVideo = U'\U0001F3AC'; // clapper board

// ---- Icons: white symbols with a dark outline, so that the card's tint colours them and they read on the badge.

Sprite Once(const engine::SpriteDef& def, engine::SpritePainter paint)
{
    // The name alone decides: when a sprite is found under it, the painter is not run, so two
    // different pictures must not share a name.
    Sprite s = engine::SpriteFactory::Find(def.name);
    return s.valid() ? s : engine::SpriteFactory::Make(def, std::move(paint));
}

// Paints shape twice: grown by the outline in dark, then itself in white.
template <typename Shape> void Outlined(PixelCanvas& c, Shape shape)
{
    // The whole symbol is laid down dark before any white, so overlapping parts merge without a
    // dark line between them and just a rim of 4 stays visible. In the other order the dark would
    // cover the white.
    shape(c, 4.f, Color(0.06f, 0.07f, 0.14f, 1.f));
    shape(c, 0.f, Color::white());
}

void PaintIcon(PixelCanvas& c, PowerUpType put)
{
    constexpr float kPi = 3.14159265f;
    // There is no default: a power-up without a case leaves its canvas unpainted, so a new enum
    // value needs a symbol here.
    switch (put)
    {
    case PowerUpType::CashedUp: // a stack of coins
        Outlined(c, [](PixelCanvas& k, float g, Color col) {
            // The coins sit at 64, 49 and 34, each drawn over the one before, so the last lies
            // uncovered on top and takes the grey mark painted after both passes.
            for (int i = 0; i < 3; ++i)
                k.FillEllipse(48.f, 64.f - i * 15.f, 26.f + g, 10.f + g, col);
        });
        c.FillEllipse(48.f, 34.f, 16.f, 5.f, Color(0.75f, 0.75f, 0.75f, 1.f));
        break;
    case PowerUpType::ClickFrenzy: // a pointer tapping, with the tap's ripple round its tip
        Outlined(c, [](PixelCanvas& k, float g, Color col) {
            // A ring has two edges to outline, so its width grows by twice g: 4 becomes 12 in the
            // dark pass.
            k.FillRing(40.f, 30.f, 18.f + g, 4.f + 2.f * g, col);
            const Vector2 arrow[] = {{40.f, 30.f}, {74.f, 62.f}, {59.f, 64.f}, {68.f, 84.f},
                                     {59.f, 88.f}, {50.f, 68.f}, {40.f, 78.f}};
            // A polygon has no radius to enlarge, so the dark pass puts a disc of radius g on each
            // corner. In the white pass g is 0 and the discs are skipped.
            if (g > 0.f)
                for (const Vector2& p : arrow)
                    k.FillDisc(p.x, p.y, g, col);
            k.FillPolygon(arrow, std::size(arrow), col);
        });
        break;
    case PowerUpType::DemonCore: // a core inside its ring
        Outlined(c, [](PixelCanvas& k, float g, Color col) {
            k.FillRing(48.f, 48.f, 36.f + g, 8.f + 2.f * g, col);
            k.FillDisc(48.f, 48.f, 16.f + g, col);
        });
        break;
    case PowerUpType::SnowBall: // a six-armed flake
        Outlined(c, [](PixelCanvas& k, float g, Color col) {
            for (int i = 0; i < 3; ++i)
            {
                // Strokes at 90, 150 and 210 degrees, each running through the centre to both
                // sides, so three of them make six arms.
                const float a = kPi / 2.f + i * kPi / 3.f;
                const float dx = std::cos(a) * 34.f, dy = std::sin(a) * 34.f;
                k.FillCapsule({48.f - dx, 48.f - dy}, {48.f + dx, 48.f + dy}, 4.f + g, col);
                for (float s : {-1.f, 1.f})
                {
                    // Where the twigs branch off: s picks the end of the stroke, and 0.6 of the 34
                    // long arm puts the point about 20 from the centre.
                    const Vector2 tip{48.f + s * dx * 0.6f, 48.f + s * dy * 0.6f};
                    for (float side : {-1.f, 1.f})
                    {
                        // Each twig leans 0.7 radians, about 40 degrees, to one side of its arm.
                        // On the arm with negative s the direction is turned by half a circle, so
                        // that its twigs also point outwards.
                        const float b = a + side * 0.7f + (s < 0 ? kPi : 0.f);
                        k.FillCapsule(tip, {tip.x + std::cos(b) * 11.f, tip.y + std::sin(b) * 11.f}, 3.f + g, col);
                    }
                }
            }
        });
        break;
    case PowerUpType::GoldX2: // a star
        Outlined(c, [](PixelCanvas& k, float g, Color col) {
            Vector2 pts[10];
            for (int i = 0; i < 10; ++i)
            {
                // Ten corners 36 degrees apart, starting at -90, with even ones on radius 36 and
                // odd ones on 15. The outline adds g to both, giving 40 and 19.
                const float a = -kPi / 2.f + kPi * i / 5.f;
                const float r = (i % 2 == 0 ? 36.f : 15.f) + g;
                pts[i] = {48.f + std::cos(a) * r, 50.f + std::sin(a) * r};
            }
            k.FillPolygon(pts, 10, col);
        });
        break;
    }
}

Sprite PowerUpCardIcon(PowerUpType put)
{
    // The enum's text is part of the name, which keeps the symbols apart in the lookup.
    // PaintIcon's coordinates are made for this 96 by 96 canvas, whose centre is 48; another size
    // would need them scaled.
    return Once({"puCardIcon_" + std::string(ToString(put)), 96, 96, 100.f},
                [put](PixelCanvas& c) { PaintIcon(c, put); });
}

// ---- Counters

void BuildCounters(engine::World& world, GameObject* content, PowerUpPanel* panel)
{
    GameObject* card =
        Decor(world, content, "countersCard", ListRow(0, 0.f, kCountersHeight, 0.f), kCardColor, GameArt::UiRounded())
            ->gameObject();
    // The lines end at 72, 120 and 208 below the card's top, so the wrapped tip still fits in the
    // height of 220.
    panel->bricksCountText = MakeText(world, card, "bricksCountText", Span(0.04f, 0.60f, 1.f, 1.f, -16.f, 56.f), "",
                                      {36, Color::white(), TextAnchor::MiddleLeft, true, 22, false});
    panel->powerUpsCountText = MakeText(world, card, "powerUpsCountText", Span(0.60f, 0.96f, 1.f, 1.f, -16.f, 56.f), "",
                                        {38, kGold, TextAnchor::MiddleRight, true, 22, false});
    panel->nextPowerUpAtText = MakeText(world, card, "nextPowerUpAtText", Span(0.04f, 0.96f, 1.f, 1.f, -76.f, 44.f), "",
                                        {30, kSoftText, TextAnchor::MiddleLeft, false, 20, false});
    panel->tipText = MakeText(world, card, "tipText", Span(0.04f, 0.96f, 1.f, 1.f, -124.f, 84.f), "",
                              {27, kSoftText, TextAnchor::UpperLeft, false, 18});
}

// ---- Cards, one per power-up in catalogue order

void BuildCards(engine::World& world, GameObject* content, PowerUpPanel* panel)
{
    // Relies on the enum running from 0 without gaps and on GoldX2 being its last value: the index
    // serves as power-up, row and list position at once.
    for (int i = 0; i < static_cast<int>(PowerUpType::GoldX2) + 1; ++i)
    {
        const auto put = static_cast<PowerUpType>(i);
        // Kept at the power-up's own index. The card's icon below asks for the same name and gets
        // this sprite back.
        panel->iconList.push_back(PowerUpCardIcon(put));
        GameObject* row =
            MakeRect(world, content, fmt::format("upItemList[{}]", i), ListRow(i, kCardsTop, kCardHeight, kCardGap));
        auto* item = row->AddComponent<PowerUpItem>();
        item->panel = panel;
        // The whole card is the button; its pieces lie over it and let taps through.
        item->btn = MakeButton(world, row, "btn", Fill(), kCardColor, "", {});
        item->btn->gameObject()->GetComponent<engine::Image>()->sprite = GameArt::UiRounded();
        Decor(world, row, "badge", At({0.f, 0.5f}, {0.f, 0.5f}, 20.f, 0.f, 124.f, 124.f), kBadgeColor,
              GameArt::UiPill());
        item->icon = Decor(world, row, "icon", At({0.f, 0.5f}, {0.f, 0.5f}, 30.f, 0.f, 104.f, 104.f), Color::white(),
                           PowerUpCardIcon(put));
        item->nameText = MakeText(world, row, "nameText", Span(0.185f, 0.97f, 1.f, 1.f, -12.f, 46.f), "",
                                  {34, Color::white(), TextAnchor::MiddleLeft, true, 22, false});
        item->desText = MakeText(world, row, "desText", Span(0.185f, 0.97f, 1.f, 1.f, -58.f, 68.f), "",
                                 {25, kSoftText, TextAnchor::UpperLeft, false, 17});
        item->durText = MakeText(world, row, "durText", Span(0.185f, 0.97f, 0.f, 0.f, 8.f, 34.f), "",
                                 {25, kGold, TextAnchor::MiddleLeft, true, 17, false});
        // Made after the icon and the texts so that it lies over them and dims the whole card.
        item->canUseMask = Decor(world, row, "canUseMask", Fill(), kMaskColor, GameArt::UiRounded());
        panel->upItemList.push_back(item);
    }
}

// ---- Offers

engine::Button* OfferButton(engine::World& world, GameObject* content, const char* name, float x0, float x1,
                            const char* textField, engine::Text*& text)
{
    engine::Button* b = MakeButton(world, content, name, Span(x0, x1, 1.f, 1.f, -kOffersTop, kOfferHeight),
                                   kVideoButtonColor, "", {32, Color::white(), TextAnchor::MiddleCenter, true, 18});
    // text is a reference to the panel's own field, so this assignment is what connects the
    // caption to the panel.
    text = ButtonCaption(b, textField);
    // Clear of the video mark at the left, centred in what is left.
    RectDef caption = Fill();
    // Leaves 55 + 44 = 99 free at the left and 11 at the right; the video mark ends at 18 + 68 =
    // 86, which keeps 13 between mark and text.
    caption.sizeDelta = {-110.f, -12.f};
    caption.anchoredPosition = {44.f, 0.f};
    text->gameObject()->GetComponent<engine::RectTransform>()->Set(caption);
    Decor(world, b->gameObject(), "videoIcon", At({0.f, 0.5f}, {0.f, 0.5f}, 18.f, 0.f, 68.f, 68.f), Color::white(),
          GameArt::Emoji(kIconVideo));
    return b;
}

void BuildOffers(engine::World& world, GameObject* content, PowerUpPanel* panel)
{
    // The two buttons share the row, with 2 % of its width between them.
    panel->adAddDurBtn = OfferButton(world, content, "adAddDurBtn", 0.f, 0.49f, "addDurText", panel->addDurText);
    panel->demonCoreDamageX2Btn = OfferButton(world, content, "demonCoreDamageX2Btn", 0.51f, 1.f,
                                              "demonCoreDamageX2Text", panel->demonCoreDamageX2Text);
    // Starts 10 below the buttons, at 1136 + 110 + 10 = 1256, and ends at 1332 from the content's
    // top.
    panel->addDurTipText =
        MakeText(world, content, "addDurTipText", Span(0.f, 1.f, 1.f, 1.f, -(kOffersTop + kOfferHeight + 10.f), 76.f),
                 "", {26, kSoftText, TextAnchor::UpperCenter, false, 18});
}
} // namespace

PowerUpPanel* BuildPowerUpPanel(engine::World& world, GameObject* canvasRoot)
{
    PopupDef def;
    def.size = kBoxSize;
    Popup popup = MakePopup(world, canvasRoot, "PowerUpPanel", def);
    auto* panel = AddPopupPanel<PowerUpPanel>(popup);

    BuildCounters(world, popup.content, panel);
    BuildCards(world, popup.content, panel);
    BuildOffers(world, popup.content, panel);
    popup.rootRect->gameObject()->SetActive(false);

    // The GameManager is optional: without one the panel is still built, registered and returned.
    if (GameManager* gm = Find<GameManager>())
        gm->powerUpPanel = panel;
    UiKit::RegisterScreen("PowerUpPanel", panel);
    return panel;
}
