#include "game/Scene/MainPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/GameEnums.h"
#include "game/Core/GameManager.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/Misc/GuideManager.h"
#include "game/Scene/GameScene.h"
#include "game/UI/MainPanel.h"
#include "game/UI/MainPanelBallInfo.h"
#include "game/UI/MainPanelBallItem.h"
#include "game/UI/MainPanelPowerUpItem.h"
#include "game/UI/ScreenLinks.h"
#include "toolkit/Game/UI/MessageBoxUI.h"
#include "toolkit/Game/UI/MessageTipUI.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/Util/ButtonPress.h"
#include "toolkit/Util/Localization.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

// Sections: palette and sizes · building blocks · top bar · playfield corners · bottom band (feature buttons,
// power-up strip, ball shop) · banner and ball details · overlays (floating texts, hint, message box, fly tip).

namespace
{
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;
using engine::Vector2;

// Palette: a deep navy frame around the field, one accent per counter, blue feature buttons.
constexpr Color kBarColor = Color::FromRGBA(24, 28, 52, 235);
constexpr Color kCardColor = Color::FromRGBA(44, 50, 86, 255);
constexpr Color kChipColor = Color::FromRGBA(58, 40, 96, 235);
constexpr Color kPopupColor = Color::FromRGBA(20, 24, 44, 240);
constexpr Color kFeatureColor = Color::FromRGBA(58, 110, 216, 255);
constexpr Color kSettingColor = Color::FromRGBA(78, 88, 128, 255);
constexpr Color kExitColor = Color::FromRGBA(214, 72, 72, 255);
constexpr Color kGold = Color::FromRGBA(255, 210, 77, 255);
constexpr Color kBlackBrickText = Color::FromRGBA(190, 170, 255, 255);
constexpr Color kSoftText = Color::FromRGBA(205, 212, 235, 255);
constexpr Color kDim = Color::FromRGBA(0, 0, 0, 150);
// Stand-in tints of the ball icons until the art gives each kind its picture.
constexpr Color kBallTints[6] = {
    Color::FromRGBA(240, 240, 240), Color::FromRGBA(190, 90, 255),  Color::FromRGBA(255, 80, 80),
    Color::FromRGBA(255, 165, 50),  Color::FromRGBA(120, 130, 150), Color::FromRGBA(110, 220, 90),
};

constexpr float kWidth = GameSceneLayout::kReferenceWidth;
constexpr float kTopBar = GameSceneLayout::kReferenceHeight * GameSceneLayout::kTopBarFraction; // 230.4
constexpr float kShop = GameSceneLayout::kReferenceHeight * GameSceneLayout::kBallShopFraction; // 422.4
constexpr float kSideMargin = GameSceneLayout::kReferenceWidth * GameSceneLayout::kSideMarginFraction;

// A rectangle of size w x h whose pivot sits at (x, y) from the anchor point `anchor` of the parent.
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

// A band across the parent's whole width at its top (top = true) or bottom, `height` tall.
RectDef Band(bool top, float height)
{
    RectDef d;
    d.anchorMin = {0.f, top ? 1.f : 0.f};
    d.anchorMax = {1.f, top ? 1.f : 0.f};
    d.pivot = {0.5f, top ? 1.f : 0.f};
    d.sizeDelta = {0.f, height};
    return d;
}

// A box spanning the fractions x0..x1 of the parent's width (so rows keep their proportions on canvases
// narrower or wider than the reference), `height` tall, its pivot `y` above the parent's anchor line anchorY.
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

// Cell i of a row of n equal cells across the reference width, with outer margins and gaps in reference units.
RectDef RowCell(int i, int n, float margin, float gap, float anchorY, float pivotY, float y, float height)
{
    const float w = (kWidth - 2.f * margin - (n - 1) * gap) / n;
    const float left = margin + i * (w + gap);
    return Span(left / kWidth, (left + w) / kWidth, anchorY, pivotY, y, height);
}

RectDef Fill()
{
    RectDef d;
    d.anchorMin = {0.f, 0.f};
    d.anchorMax = {1.f, 1.f};
    d.sizeDelta = {0.f, 0.f};
    return d;
}

GameObject* Rect(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def)
{
    GameObject* o = world.CreateGameObject(name, parent);
    o->AddComponent<engine::RectTransform>(def);
    return o;
}

engine::Image* MakeImage(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def,
                         Color color, bool catchesTaps = true)
{
    auto* img = Rect(world, parent, name, def)->AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = catchesTaps;
    return img;
}

struct TextStyle
{
    int size = 36;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    int minSize = 0; // above 0: shrinks down to this size to fit its box
};

engine::Text* MakeText(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def,
                       const std::string& text, const TextStyle& style)
{
    auto* t = Rect(world, parent, name, def)->AddComponent<engine::Text>(text);
    t->fontSize = style.size;
    t->color = style.color;
    t->alignment = style.alignment;
    t->fontStyle = style.bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    // Labels never take taps: a tap on a label reaches the button or the field below it.
    t->raycastTarget = false;
    if (style.minSize > 0)
    {
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = style.minSize;
        t->resizeTextMaxSize = style.size;
    }
    return t;
}

// A coloured button with a centred label child named "label".
engine::Button* MakeButton(engine::World& world, GameObject* parent, const std::string& name, const RectDef& def,
                           Color color, const std::string& label, const TextStyle& style)
{
    engine::Image* bg = MakeImage(world, parent, name, def, color);
    auto* button = bg->gameObject()->AddComponent<engine::Button>();
    RectDef inner = Fill();
    inner.sizeDelta = {-16.f, -8.f}; // padding inside the button
    MakeText(world, bg->gameObject(), "label", inner, label, style);
    return button;
}

std::string Loc(const char* key)
{
    return Localization::Instance()->GetString(key);
}

// Top bar: level in the middle of the upper row, settings at its right, the boss-exit button at its left;
// the three counters below.
void BuildTopBar(engine::World& world, GameObject* root, MainPanel* panel)
{
    MakeImage(world, root, "topBar", Band(true, kTopBar), kBarColor);

    panel->levelText = MakeText(world, root, "levelText", Span(0.25f, 0.75f, 1.f, 1.f, -14.f, 84.f), "Level 1",
                                {60, kGold, TextAnchor::MiddleCenter, true, 40});
    panel->settingBtn = MakeButton(world, root, "settingBtn", Span(0.78f, 0.98f, 1.f, 1.f, -18.f, 76.f), kSettingColor,
                                   Loc("title_setting"), {30, Color::white(), TextAnchor::MiddleCenter, true, 20});
    panel->exitBossBtn = MakeButton(world, root, "exitBossBtn", Span(0.02f, 0.14f, 1.f, 1.f, -18.f, 76.f), kExitColor,
                                    "X", {44, Color::white(), TextAnchor::MiddleCenter, true});
    panel->exitBossBtn->gameObject()->SetActive(false);

    const float rowY = -112.f;
    const float rowH = 104.f;
    const GameManager* gm = ScreenLinks::Existing<GameManager>();
    const Color money = gm ? gm->colorMoney : Color::FromRGBA(115, 230, 102);
    panel->moneyText = MakeText(world, root, "moneyText", Span(0.03f, 0.42f, 1.f, 1.f, rowY, rowH), "$:0",
                                {48, money, TextAnchor::MiddleLeft, true, 30});
    panel->blackBrickCountText = MakeText(world, root, "blackBrickCountText", Span(0.43f, 0.71f, 1.f, 1.f, rowY, rowH),
                                          "BB:0", {42, kBlackBrickText, TextAnchor::MiddleCenter, true, 28});
    panel->totalBallCount = MakeText(world, root, "totalBallCount", Span(0.72f, 0.97f, 1.f, 1.f, rowY, rowH),
                                     "BALLS\n0/30", {38, Color::white(), TextAnchor::MiddleRight, true, 30});
}

// The playfield lies between the top bar and the bottom band, inside the side margins; the markers follow the
// screen's height because each is anchored to its own corner.
void BuildCorners(engine::World& world, GameObject* root, MainPanel* panel)
{
    auto marker = [&](const char* name, Vector2 anchor, float x, float y) {
        GameObject* o = Rect(world, root, name, At(anchor, {0.5f, 0.5f}, x, y, 8.f, 8.f));
        return o->GetComponent<engine::RectTransform>();
    };
    panel->topLeftTsf = marker("topLeftTsf", {0.f, 1.f}, kSideMargin, -kTopBar);
    panel->topRightTsf = marker("topRightTsf", {1.f, 1.f}, -kSideMargin, -kTopBar);
    panel->bottomLeftTsf = marker("bottomLeftTsf", {0.f, 0.f}, kSideMargin, kShop);
    panel->bottomRightTsf = marker("bottomRightTsf", {1.f, 0.f}, -kSideMargin, kShop);
}

// The bottom band from the top down: power-up strip (only the running ones show), feature buttons, ball shop.
void BuildBottomBand(engine::World& world, GameObject* root, MainPanel* panel)
{
    MakeImage(world, root, "shopBar", Band(false, kShop), kBarColor);

    // Power-up strip: five chips, name above the seconds left.
    const float margin = 12.f;
    const float chipH = 70.f;
    const float stripTop = kShop - 6.f;
    for (int i = 0; i < 5; ++i)
    {
        const auto put = static_cast<PowerUpType>(i);
        engine::Image* chip = MakeImage(world, root, fmt::format("mainPanelPowerUpItem[{}]", i),
                                        RowCell(i, 5, margin, 8.f, 0.f, 1.f, stripTop, chipH), kChipColor, false);
        auto* item = chip->gameObject()->AddComponent<MainPanelPowerUpItem>();
        item->put = put;
        item->nameText = MakeText(world, chip->gameObject(), "nameText", Span(0.03f, 0.97f, 1.f, 1.f, -3.f, 30.f),
                                  Loc(fmt::format("puN_{}", ToString(put)).c_str()),
                                  {24, kSoftText, TextAnchor::MiddleCenter, false, 16});
        item->cdText = MakeText(world, chip->gameObject(), "cdText", Span(0.03f, 0.97f, 0.f, 0.f, 3.f, 32.f), "",
                                {30, kGold, TextAnchor::MiddleCenter, true});
        chip->gameObject()->SetActive(false);
        panel->mainPanelPowerUpItem.push_back(item);
    }

    // Feature buttons: upgrades always; the other four appear as the player reaches their levels.
    struct Feature
    {
        const char* name;
        const char* labelKey;
        engine::Button* MainPanel::*field;
    };
    const Feature features[] = {
        {"upgradesBtn", "title_Upgrade", &MainPanel::upgradesBtn},
        {"powerUpsBtn", "title_PowerUp", &MainPanel::powerUpsBtn},
        {"achievementBtn", "title_Ach", &MainPanel::achievementBtn},
        {"presitigeBtn", "title_prestige", &MainPanel::presitigeBtn},
        {"skillsBtn", "title_boss", &MainPanel::skillsBtn},
    };
    const float btnH = 78.f;
    const float btnTop = stripTop - chipH - 8.f;
    for (int i = 0; i < 5; ++i)
    {
        engine::Button* b =
            MakeButton(world, root, features[i].name, RowCell(i, 5, margin, 9.f, 0.f, 1.f, btnTop, btnH), kFeatureColor,
                       Loc(features[i].labelKey), {30, Color::white(), TextAnchor::MiddleCenter, true, 18});
        panel->*features[i].field = b;
        if (i > 0)
            b->gameObject()->SetActive(false);
    }

    // Ball shop: one card per kind, revealed one at a time.
    const float cardGap = 8.f;
    const float cardBottom = 10.f;
    const float cardH = btnTop - btnH - 10.f - cardBottom;
    for (int i = 0; i < 6; ++i)
    {
        GameObject* card = Rect(world, root, fmt::format("ballItemList[{}]", i),
                                RowCell(i, 6, margin, cardGap, 0.f, 0.f, cardBottom, cardH));
        auto* item = card->AddComponent<MainPanelBallItem>();

        engine::Image* bg = MakeImage(world, card, "buyBtn", Fill(), kCardColor);
        item->buyBtn = bg->gameObject()->AddComponent<engine::Button>();
        item->buttonPress = bg->gameObject()->AddComponent<ButtonPress>();

        item->nameText = MakeText(world, card, "nameText", Span(0.04f, 0.96f, 1.f, 1.f, -6.f, 36.f), "",
                                  {28, Color::white(), TextAnchor::MiddleCenter, true, 18});
        item->icon =
            MakeImage(world, card, "icon", At({0.5f, 1.f}, {0.5f, 1.f}, 0.f, -46.f, 86.f, 86.f), kBallTints[i], false);
        item->icon->preserveAspect = true;
        item->countText = MakeText(world, card, "countText", At({1.f, 1.f}, {1.f, 1.f}, -8.f, -42.f, 60.f, 34.f), "",
                                   {28, kGold, TextAnchor::MiddleRight, true});
        item->priceBg = MakeImage(world, card, "priceBg", Span(0.06f, 0.94f, 0.f, 0.f, 10.f, 56.f),
                                  Color::FromRGBA(88, 96, 122), false);
        item->priceText = MakeText(world, item->priceBg->gameObject(), "priceText", Fill(), "",
                                   {30, Color::white(), TextAnchor::MiddleCenter, true, 20});
        // The details open above the card (the pop-up keeps itself on screen at the row's ends).
        item->ballInfoPos = Rect(world, card, "ballInfoPos", At({0.5f, 1.f}, {0.5f, 0.f}, 0.f, 16.f, 8.f, 8.f))
                                ->GetComponent<engine::RectTransform>();
        panel->ballItemList.push_back(item);
    }
}

void BuildBanner(engine::World& world, GameObject* root, MainPanel* panel)
{
    // Centred on the playfield, not on the screen: the bar and the shop differ in height.
    const float fieldCentreOffset = (kShop - kTopBar) / 2.f;
    engine::Image* banner =
        MakeImage(world, root, "levelCompleteRewardRoot",
                  At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, fieldCentreOffset, 900.f, 190.f), kPopupColor, false);
    panel->levelCompleteRewardRoot = banner->gameObject();
    RectDef inner = Fill();
    inner.sizeDelta = {-40.f, -20.f};
    panel->levelCompleteRewardText = MakeText(world, banner->gameObject(), "levelCompleteRewardText", inner, "",
                                              {46, kGold, TextAnchor::MiddleCenter, true, 30});
    banner->gameObject()->SetActive(false);
}

void BuildBallInfo(engine::World& world, GameObject* root, MainPanel* panel, engine::Image*& popupOut)
{
    GameObject* holder = Rect(world, root, "ballInfo", Fill());
    auto* info = holder->AddComponent<MainPanelBallInfo>();
    // The pop-up hangs from its bottom centre, which ShowBallInfo places above the held card.
    engine::Image* popup =
        MakeImage(world, holder, "infoRoot", At({0.5f, 0.5f}, {0.5f, 0.f}, 0.f, 0.f, 560.f, 350.f), kPopupColor, false);
    GameObject* p = popup->gameObject();
    const float w = 520.f;
    const Vector2 top{0.5f, 1.f};
    info->infoRoot = p;
    info->ballName = MakeText(world, p, "ballName", At(top, top, 0.f, -14.f, w, 52.f), "",
                              {40, kGold, TextAnchor::MiddleCenter, true, 28});
    info->ballDesc = MakeText(world, p, "ballDesc", At(top, top, 0.f, -70.f, w, 112.f), "",
                              {30, kSoftText, TextAnchor::UpperCenter, false, 22});
    info->att1 = MakeText(world, p, "att1", At(top, top, 0.f, -190.f, w, 44.f), "",
                          {34, Color::white(), TextAnchor::MiddleLeft, false, 24});
    info->att2 = MakeText(world, p, "att2", At(top, top, 0.f, -238.f, w, 44.f), "",
                          {34, Color::white(), TextAnchor::MiddleLeft, false, 24});
    info->att3 = MakeText(world, p, "att3", At(top, top, 0.f, -286.f, w, 44.f), "",
                          {34, Color::white(), TextAnchor::MiddleLeft, false, 24});
    p->SetActive(false);
    panel->ballInfo = info;
    for (MainPanelBallItem* item : panel->ballItemList)
        item->ballInfo = info;
    popupOut = popup;
}
} // namespace

MainPanel* BuildMainPanel(engine::World& world, GameObject* canvasRoot)
{
    // The panel's own object is its root: paths stay "MainPanel/<field>" and its start-up (which builds the
    // field) runs as soon as the scene does. The root is therefore shown from the start.
    // The shared screen colours, chosen with this palette: a clear green for "you can buy this", a muted slate for
    // "not yet", a warm red for limits, the gold of the level line and the green of money.
    if (GameManager* gm = ScreenLinks::Existing<GameManager>())
    {
        gm->btnGreenEnable = Color::FromRGBA(67, 181, 84);
        gm->btnGreenDisable = Color::FromRGBA(88, 96, 122);
        gm->colorRed = Color::FromRGBA(240, 84, 84);
        gm->colorYellow = kGold;
        gm->colorMoney = Color::FromRGBA(115, 230, 102);
    }
    GameObject* root = Rect(world, canvasRoot, "MainPanel", Fill());
    auto* panel = root->AddComponent<MainPanel>();
    panel->rootRect = root->GetComponent<engine::RectTransform>();

    BuildTopBar(world, root, panel);
    BuildCorners(world, root, panel);
    BuildBottomBand(world, root, panel);
    BuildBanner(world, root, panel);
    engine::Image* popup = nullptr;
    BuildBallInfo(world, root, panel, popup);

    if (GameManager* gm = ScreenLinks::Existing<GameManager>())
        gm->mainPanel = panel;
    return panel;
}

FlyTextPanel* BuildFlyTextPanel(engine::World& world, GameObject* canvasRoot)
{
    GameObject* layer = Rect(world, canvasRoot, "flyTextPanel", Fill());
    auto* panel = layer->AddComponent<FlyTextPanel>();
    // Texts start a little above the field's centre and rise from there.
    RectDef def = At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 120.f, 960.f, 130.f);
    engine::Text* t = MakeText(world, layer, "flyText", def, "", {46, kGold, TextAnchor::MiddleCenter, true, 30});
    t->gameObject()->SetActive(false);
    panel->flyText = t;
    panel->parentTsf = layer;
    if (GameManager* gm = ScreenLinks::Existing<GameManager>())
        gm->flyTextPanel = panel;
    return panel;
}

GuideManager* BuildGuideManager(engine::World& world, GameObject* canvasRoot, MainPanel* mainPanel)
{
    GameObject* layer = Rect(world, canvasRoot, "GuideManager", Fill());
    auto* guide = layer->AddComponent<GuideManager>();

    // The hint: a bubble whose bottom centre (with the pointer) sits on the anchor.
    GameObject* hint = Rect(world, layer, "guideRoot", At({0.5f, 0.5f}, {0.5f, 0.f}, 0.f, 0.f, 560.f, 150.f));
    MakeImage(world, hint, "bubble", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 30.f, 560.f, 120.f), kGold, false);
    guide->guideArrow =
        MakeImage(world, hint, "guideArrow", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 0.f, 40.f, 34.f), kGold, false);
    RectDef textBox = At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 36.f, 530.f, 108.f);
    guide->guideText = MakeText(world, hint, "guideText", textBox, "",
                                {34, Color::FromRGBA(30, 30, 40), TextAnchor::MiddleCenter, true, 24});
    hint->SetActive(false);
    guide->guideRoot = hint;

    // Anchors: the field's centre for the first tap, just above each feature button for the others.
    guide->clickPos =
        Rect(world, layer, "clickPos", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, (kShop - kTopBar) / 2.f, 8.f, 8.f))
            ->GetComponent<engine::RectTransform>();
    auto above = [&](engine::Button* b, const char* name) -> engine::RectTransform* {
        GameObject* parent = b ? b->gameObject() : layer;
        // Kept inside the screen: the bubble is wider than a button at the row's ends.
        float shift = 0.f;
        if (b)
        {
            const auto* rt = b->gameObject()->GetComponent<engine::RectTransform>();
            const float centre = (rt->anchorMin().x + rt->anchorMax().x) / 2.f * kWidth;
            shift = std::clamp(centre, 300.f, kWidth - 300.f) - centre;
        }
        return Rect(world, parent, name, At({0.5f, 1.f}, {0.5f, 0.5f}, shift, 4.f, 8.f, 8.f))
            ->GetComponent<engine::RectTransform>();
    };
    guide->powerUpPos = above(mainPanel ? mainPanel->powerUpsBtn : nullptr, "powerUpPos");
    guide->achPos = above(mainPanel ? mainPanel->achievementBtn : nullptr, "achPos");
    guide->prestigePos = above(mainPanel ? mainPanel->presitigeBtn : nullptr, "prestigePos");
    guide->bossPos = above(mainPanel ? mainPanel->skillsBtn : nullptr, "bossPos");
    return guide;
}

UIManager* BuildUIManager(engine::World& world, GameObject* canvasRoot)
{
    UIManager* ui = ScreenLinks::Existing<UIManager>();
    if (!ui)
        ui = world.CreateGameObject("UIManager")->AddComponent<UIManager>();
    // A UIManager kept from an earlier scene still points at that scene's canvas: always take this one.
    ui->rootCanvas = canvasRoot->GetComponentInParent<engine::Canvas>();
    ui->canvasScaler = canvasRoot->GetComponentInParent<engine::CanvasScaler>();

    // Message box: a dimmed full-screen blocker with the box in the middle.
    GameObject* boxObj = Rect(world, canvasRoot, "messageBoxUI", Fill());
    auto* box = boxObj->AddComponent<MessageBoxUI>();
    engine::Image* dim = MakeImage(world, boxObj, "root", Fill(), kDim);
    box->rootRect = dim->gameObject()->GetComponent<engine::RectTransform>();
    box->showFromScale = 0.9f;
    engine::Image* panel =
        MakeImage(world, dim->gameObject(), "box", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 0.f, 880.f, 540.f), kCardColor);
    box->contentText =
        MakeText(world, panel->gameObject(), "contentText", At({0.5f, 1.f}, {0.5f, 1.f}, 0.f, -40.f, 800.f, 320.f), "",
                 {40, Color::white(), TextAnchor::MiddleCenter, false, 26});
    const TextStyle label{40, Color::white(), TextAnchor::MiddleCenter, true, 26};
    box->okButton =
        MakeButton(world, panel->gameObject(), "okButton", At({0.5f, 0.f}, {0.5f, 0.f}, 200.f, 40.f, 340.f, 110.f),
                   Color::FromRGBA(67, 181, 84), Loc("btnOK"), label);
    box->okText = box->okButton->gameObject()->Find("label")->GetComponent<engine::Text>();
    box->cancelButton =
        MakeButton(world, panel->gameObject(), "cancelButton", At({0.5f, 0.f}, {0.5f, 0.f}, -200.f, 40.f, 340.f, 110.f),
                   kSettingColor, Loc("btnCancel"), label);
    box->cancelText = box->cancelButton->gameObject()->Find("label")->GetComponent<engine::Text>();
    dim->gameObject()->SetActive(false);
    ui->messageBoxUI = box;

    // Fly-tip template: a dark pill that drifts up while it shows; copies are made under the canvas.
    GameObject* tipObj =
        Rect(world, canvasRoot, "messageTipUI", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 0.f, 860.f, 120.f));
    auto* tip = tipObj->AddComponent<MessageTipUI>();
    engine::Image* pill = MakeImage(world, tipObj, "root", Fill(), kPopupColor, false);
    tip->rootRect = pill->gameObject()->GetComponent<engine::RectTransform>();
    tip->bgImage = pill;
    RectDef inner = Fill();
    inner.sizeDelta = {-40.f, -16.f};
    tip->content = MakeText(world, pill->gameObject(), "content", inner, "",
                            {38, Color::white(), TextAnchor::MiddleCenter, false, 24});
    tip->tweenFrom = {0.f, 0.f, 0.f};
    tip->tweenTo = {0.f, 180.f, 0.f};
    pill->gameObject()->SetActive(false);
    tipObj->SetActive(false);
    ui->messageTipUI = tip;
    return ui;
}
