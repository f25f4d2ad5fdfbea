/*
 * Assembles the settings pop-up and stores its controls in the panel component that will drive
 * them. BuildSettingScreen makes the frame, fills its content with seven equal rows through Row,
 * sets two half-width links below them and a text line at the foot, then registers the panel and
 * hides its root. Captions start out empty, and only the support row is given a label key. The
 * language picker is a component of its own inside the fifth row, and its change event refreshes a
 * tutorial hint that is on screen.
 */
#include "game/Scene/Screens/SettingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/GameManager.h"
#include "game/Misc/GuideManager.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "game/UI/ChangeLanguagePanel.h"
#include "game/UI/SettingPanel.h"
#include "toolkit/Util/Singleton.h"

#include <string>

using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;
using engine::Vector2;

namespace
{
constexpr float kRowHeight = 118.f;
constexpr float kRowGap = 18.f;
constexpr float kIconSize = 64.f;
constexpr float kIconInset = 26.f; // from the row's left edge
constexpr float kLinkHeight = 96.f;
constexpr float kFootHeight = 56.f;

constexpr Color kRowColor = kCardColor;
constexpr Color kSupportColor = Color::FromRGBA(196, 64, 112);
constexpr Color kLinkColor = kNeutralButtonColor;

const TextStyle kRowText{44, Color::white(), TextAnchor::MiddleLeft, true, 26, false};
const TextStyle kLinkText{36, Color::white(), TextAnchor::MiddleCenter, false, 22, false};

// A full-width row button: an icon at its left and, beside it, its label, named labelName (the field that holds
// it). Returns the button; the label goes to *label.
engine::Button* Row(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def, Color color,
                    char32_t icon, const std::string& labelName, engine::Text** label, const char* labelKey = nullptr)
{
    // The caption starts empty; a row without a label key relies on the caller's pointer to get
    // its words later.
    engine::Button* b = MakeButton(world, parent, name, def, color, "", kRowText, labelKey);
    GameObject* go = b->gameObject();
    Decor(world, go, "icon", At({0.f, 0.5f}, {0.f, 0.5f}, kIconInset, 0.f, kIconSize, kIconSize), Color::white(),
          GameArt::Emoji(icon));
    // The lookup goes by the name the caption has when the button is made, so it must come before
    // the rename on the next line.
    GameObject* text = go->Find("label");
    text->name = labelName;
    RectDef textRect = Fill();
    // The text begins after the icon: 26 + 64 + 24 = 114 units from the left, and it stops 24
    // short of the right edge. On a stretched rect that is a width change of -(114 + 24) = -138
    // and a shift of the centre by (114 - 24) / 2 = 45. Change both together, or the label slides
    // under the icon or off the row.
    const float left = kIconInset + kIconSize + 24.f;
    textRect.sizeDelta = {-(left + 24.f), -10.f};
    textRect.anchoredPosition = {(left - 24.f) / 2.f, 0.f};
    text->GetComponent<engine::RectTransform>()->Set(textRect);
    // The pointer is optional: the support row passes null and a label key instead.
    if (label)
        *label = text->GetComponent<engine::Text>();
    return b;
}
} // namespace

SettingPanel* BuildSettingScreen(engine::World& world, GameObject* canvasRoot)
{
    PopupDef def;
    // One row step, 118 + 18 = 136, on top of 1200 gives a box 1336 tall. The rows have fixed
    // heights, so another row needs another step here and a higher row count in linksTop.
    def.size = {900.f, 1200.f + kRowHeight + kRowGap};
    Popup p = MakePopup(world, canvasRoot, "SettingPanel", def);
    auto* panel = p.object->AddComponent<SettingPanel>();
    panel->rootRect = p.rootRect;
    panel->showFromScale = 0.9f;
    panel->bgClose = p.bgClose;
    panel->btnClose = p.btnClose;
    panel->titleText = p.titleText;
    GameObject* content = p.content;

    // Row i starts 8 + i * 136 from the top of the content: row 0 at 8, row 4 at 552, row 6 at
    // 824. Each index is used once; a repeated one would stack two rows in the same place.
    auto row = [](int i) { return ListRow(i, 8.f, kRowHeight, kRowGap); };
    panel->soundBtn = Row(world, content, "soundBtn", row(0), kRowColor, U'\U0001F50A', "soundText", &panel->soundText);
    panel->musicBtn = Row(world, content, "musicBtn", row(1), kRowColor, U'\U0001F3B5', "musicText", &panel->musicText);
    panel->trailBtn = Row(world, content, "trailBtn", row(2), kRowColor, U'\u2604', "trailText", &panel->trailText);
    panel->effectsBtn =
        Row(world, content, "effectsBtn", row(3), kRowColor, U'\u2728', "effectsText", &panel->effectsText);

    // The language picker: one button that steps through the three languages, applying each at once.
    GameObject* langObject = MakeRect(world, content, "ChangeLanguagePanel", row(4));
    // The picker's object takes the slot in the list and its button fills that object, so the row
    // moves by its index like the others.
    auto* lang = langObject->AddComponent<ChangeLanguagePanel>();
    lang->languageList = {SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::ChineseTraditional};
    lang->changeNow = true;
    lang->languageBtn = Row(world, langObject, "languageBtn", Fill(), kRowColor, U'\U0001F310', "languageNameText",
                            &lang->languageNameText);
    // The tutorial hint writes its words when it shows: show the one on screen again in the new language.
    lang->languageChangeEvent.AddListener([] {
        // Looked up when the event fires, not while the screen is built, so the lambda captures
        // nothing and the guide manager may be created later. With no manager or no current hint,
        // nothing happens.
        GuideManager* guide = Find<GuideManager>();
        if (guide && guide->curShowGuide != GuideType::None)
            guide->ShowGuide(guide->curShowGuide);
    });

    panel->qBtn = Row(world, content, "qBtn", row(5), kRowColor, U'\U0001F465', "qText", &panel->qText);
    panel->_supportBtn =
        Row(world, content, "_supportBtn", row(6), kSupportColor, U'\u2764', "supportText", nullptr, "btn_support");

    // The two legal pages side by side under the rows.
    const float linksTop = 8.f + 7.f * (kRowHeight + kRowGap) + 10.f;
    // Starts from a full-width row and narrows its anchors to one half. Each half is 18 units
    // narrower and moved 9 outwards, so its outer edge stays flush with the rows above and a gap
    // of 36 is left in the middle. The links start at 8 + 7 * 136 + 10 = 970, which is 28 below
    // the end of the last row at 942.
    auto half = [&](bool left) {
        RectDef d = ListRow(0, linksTop, kLinkHeight, 0.f);
        d.anchorMin.x = left ? 0.f : 0.5f;
        d.anchorMax.x = left ? 0.5f : 1.f;
        d.sizeDelta.x = -kRowGap;
        d.anchoredPosition.x = left ? -kRowGap / 2.f : kRowGap / 2.f;
        return d;
    };
    panel->ysBtn = MakeButton(world, content, "ysBtn", half(true), kLinkColor, "", kLinkText);
    panel->ysText = ButtonCaption(panel->ysBtn, "ysText");
    panel->yhBtn = MakeButton(world, content, "yhBtn", half(false), kLinkColor, "", kLinkText);
    panel->yhText = ButtonCaption(panel->yhBtn, "yhText");

    // Labelled but never shown: this version gives it no action.
    panel->wipeAllDataBtn = MakeButton(world, content, "wipeAllDataBtn", half(true), kCloseButtonColor, "", kLinkText);
    panel->wipeAllText = ButtonCaption(panel->wipeAllDataBtn, "wipeAllText");
    // It occupies the same left half as ysBtn, so while active it would lie over that button.
    panel->wipeAllDataBtn->gameObject()->SetActive(false);

    panel->gameNameText = MakeText(world, content, "gameNameText", Band(false, kFootHeight), "",
                                   {34, kSoftText, TextAnchor::MiddleCenter, false, 22, false});

    UiKit::RegisterScreen("SettingPanel", panel);
    // The game manager is optional here: without one the panel is still registered and returned.
    if (GameManager* gm = Find<GameManager>())
        gm->settingPanel = panel;
    p.rootRect->gameObject()->SetActive(false);
    return panel;
}
