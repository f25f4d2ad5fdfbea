#include "game/Scene/Screens/MainPanelScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/FieldLayout.h"
#include "game/Core/GameEnums.h"
#include "game/Core/GameManager.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/LocalizedLabel.h"
#include "game/Scene/UiKit.h"
#include "game/UI/MainPanel.h"
#include "game/UI/MainPanelBallInfo.h"
#include "game/UI/MainPanelBallItem.h"
#include "game/UI/MainPanelPowerUpItem.h"
#include "toolkit/Util/ButtonPress.h"
#include "toolkit/Util/Singleton.h"

#include <fmt/format.h>

#include <string>

// Sections: palette and sizes · top bar · playfield corners and frame · bottom band (feature buttons, ball shop) ·
// power-up strip · banner and ball details.

namespace
{
using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;
using engine::Vector2;

// The main panel's own colours, beside the kit's: deep navy bars, dark pills and chips, dim slots.
constexpr Color kBarColor = GameArt::kPanel;
constexpr Color kInsetColor = Color::FromRGBA(10, 12, 26, 210);
constexpr Color kChipColor = Color::FromRGBA(12, 14, 30, 225);
constexpr Color kBlackBrickText = GameArt::kBlackBrickInk;
constexpr Color kSlotColor = Color::FromRGBA(255, 255, 255, 14);

constexpr float kTopBar = GameSceneLayout::kTopBarHeight;
constexpr float kShop = GameSceneLayout::kBallShopHeight;
constexpr float kSideMargin = GameSceneLayout::kSideMargin;

// Colour emoji (drawn by the text renderer from the emoji font).
constexpr const char* kIconSettings = "\u2699";     // gear
constexpr char32_t kIconMoney = U'\U0001F4B0';      // money bag
constexpr char32_t kIconBlackBrick = U'\U0001F9F1'; // brick
constexpr char32_t kIconLocked = U'\U0001F512';     // padlock

// Top bar: level in the middle of the upper row, settings at its right, the boss-exit button at its left;
// below, three counters in dark pills.
void BuildTopBar(engine::World& world, GameObject* root, MainPanel* panel)
{
    MakeImage(world, root, "topBar", Band(true, kTopBar), kBarColor, true, GameArt::UiBarShade());
    RectDef edge = Band(true, 4.f);
    edge.anchoredPosition = {0.f, -kTopBar + 2.f};
    Decor(world, root, "topBarEdge", edge, GameArt::kPanelEdge.WithAlpha(0.7f), {});

    panel->levelText = MakeText(world, root, "levelText", Span(0.22f, 0.78f, 1.f, 1.f, -12.f, 88.f), "Level 1",
                                {64, kGold, TextAnchor::MiddleCenter, true, 40, false});
    panel->settingBtn =
        MakeButton(world, root, "settingBtn", At({1.f, 1.f}, {1.f, 1.f}, -22.f, -14.f, 92.f, 84.f), kNeutralButtonColor,
                   kIconSettings, {50, Color::white(), TextAnchor::MiddleCenter, false});
    panel->exitBossBtn =
        MakeButton(world, root, "exitBossBtn", At({0.f, 1.f}, {0.f, 1.f}, 22.f, -14.f, 92.f, 84.f), kCloseButtonColor,
                   kIconClose, {44, Color::white(), TextAnchor::MiddleCenter, true});
    panel->exitBossBtn->gameObject()->SetActive(false);

    // Counter pills first (drawn below the texts), then the texts the panel writes.
    const float rowY = -114.f;
    const float rowH = 96.f;
    struct Pill
    {
        const char* name;
        float x0, x1;
    };
    const Pill pills[] = {
        {"moneyPill", 0.02f, 0.41f}, {"blackBrickPill", 0.43f, 0.71f}, {"ballCountPill", 0.73f, 0.98f}};
    for (const Pill& p : pills)
        Decor(world, root, p.name, Span(p.x0, p.x1, 1.f, 1.f, rowY, rowH), kInsetColor, GameArt::UiPill());
    Decor(world, root, "moneyIcon", At({0.02f, 1.f}, {0.f, 1.f}, 18.f, rowY - 22.f, 52.f, 52.f), Color::white(),
          GameArt::Emoji(kIconMoney));
    Decor(world, root, "blackBrickIcon", At({0.43f, 1.f}, {0.f, 1.f}, 18.f, rowY - 22.f, 52.f, 52.f), Color::white(),
          GameArt::Emoji(kIconBlackBrick));
    Decor(world, root, "ballCountIcon", At({0.73f, 1.f}, {0.f, 1.f}, 18.f, rowY - 22.f, 52.f, 52.f), Color::white(),
          GameArt::Ball(BallType::BASIC));

    const GameManager* gm = Find<GameManager>();
    const Color money = gm ? gm->colorMoney : GameArt::kMoney;
    panel->moneyText = MakeText(world, root, "moneyText", Span(0.105f, 0.40f, 1.f, 1.f, rowY, rowH), "$:0",
                                {46, money, TextAnchor::MiddleLeft, true, 24, false});
    panel->blackBrickCountText = MakeText(world, root, "blackBrickCountText", Span(0.515f, 0.70f, 1.f, 1.f, rowY, rowH),
                                          "BB:0", {42, kBlackBrickText, TextAnchor::MiddleLeft, true, 22, false});
    panel->totalBallCount =
        MakeText(world, root, "totalBallCount", Span(0.79f, 0.965f, 1.f, 1.f, rowY - 4.f, rowH - 8.f), "BALLS\n0/30",
                 {36, Color::white(), TextAnchor::MiddleCenter, true, 22, false});
}

// The playfield lies between the top bar and the bottom band, inside the side margins; the markers follow the
// screen's height because each is anchored to its own corner.
void BuildCorners(engine::World& world, GameObject* root, MainPanel* panel)
{
    auto marker = [&](const char* name, Vector2 anchor, float x, float y) {
        GameObject* o = MakeRect(world, root, name, At(anchor, {0.5f, 0.5f}, x, y, 8.f, 8.f));
        return o->GetComponent<engine::RectTransform>();
    };
    panel->topLeftTsf = marker("topLeftTsf", {0.f, 1.f}, kSideMargin, -kTopBar);
    panel->topRightTsf = marker("topRightTsf", {1.f, 1.f}, -kSideMargin, -kTopBar);
    panel->bottomLeftTsf = marker("bottomLeftTsf", {0.f, 0.f}, kSideMargin, kShop);
    panel->bottomRightTsf = marker("bottomRightTsf", {1.f, 0.f}, -kSideMargin, kShop);
}

// A thin frame around the field, over the bars' edges.
void BuildFieldFrame(engine::World& world, GameObject* root)
{
    RectDef frame;
    frame.anchorMin = {0.f, 0.f};
    frame.anchorMax = {1.f, 1.f};
    const float out = 5.f; // the frame's line sits just outside the field
    frame.sizeDelta = {-2.f * (kSideMargin - out), -(kTopBar + kShop) + 2.f * out};
    frame.anchoredPosition = {0.f, (kShop - kTopBar) / 2.f};
    engine::Image* image =
        Decor(world, root, "fieldFrame", frame, GameArt::kPanelEdge.WithAlpha(0.85f), GameArt::UiFrame());
    image->fillCenter = false; // only the line shows; the field under it is not drawn over again
}

// The bottom band from the top down: power-up strip, feature buttons, ball shop.
constexpr float kStripTop = kShop - 10.f;
constexpr float kChipH = 56.f;
constexpr float kBtnTop = kStripTop - kChipH - 8.f;
constexpr float kBtnH = 100.f;
constexpr float kCardTop = kBtnTop - kBtnH - 10.f;
constexpr float kCardBottom = 12.f;
constexpr float kRowMargin = 14.f;

void BuildBottomBand(engine::World& world, GameObject* root, MainPanel* panel)
{
    MakeImage(world, root, "shopBar", Band(false, kShop), kBarColor, true, GameArt::UiBarShade());
    RectDef edge = Band(false, 4.f);
    edge.anchoredPosition = {0.f, kShop - 2.f};
    Decor(world, root, "shopBarEdge", edge, GameArt::kPanelEdge.WithAlpha(0.7f), {});

    // Feature buttons: upgrades always; the other four appear as the player reaches their levels. Until then a
    // locked slot holds their place.
    struct Feature
    {
        const char* name;
        const char* labelKey;
        char32_t icon;
        Color color;
        engine::Button* MainPanel::*field;
    };
    const Feature features[] = {
        {"upgradesBtn", "title_Upgrade", U'\u2B06', Color::FromRGBA(38, 132, 86), &MainPanel::upgradesBtn},
        {"powerUpsBtn", "title_PowerUp", U'\u26A1', Color::FromRGBA(196, 100, 30), &MainPanel::powerUpsBtn},
        {"achievementBtn", "title_Ach", U'\U0001F3C6', Color::FromRGBA(168, 120, 18), &MainPanel::achievementBtn},
        {"presitigeBtn", "title_prestige", U'\U0001F451', Color::FromRGBA(112, 70, 200), &MainPanel::presitigeBtn},
        {"skillsBtn", "title_boss", U'\u2694', Color::FromRGBA(182, 50, 70), &MainPanel::skillsBtn},
    };
    for (int i = 0; i < 5; ++i)
    {
        const RectDef cell = RowCell(i, 5, kRowMargin, 10.f, 0.f, 1.f, kBtnTop, kBtnH);
        if (i > 0)
        {
            GameObject* slot =
                Decor(world, root, fmt::format("featureSlot[{}]", i), cell, kSlotColor, GameArt::UiRounded())
                    ->gameObject();
            Decor(world, slot, "lock", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 0.f, 48.f, 48.f), Color(1.f, 1.f, 1.f, 0.4f),
                  GameArt::Emoji(kIconLocked));
        }
        engine::Button* b = MakeButton(world, root, features[i].name, cell, features[i].color, "",
                                       {24, Color::white(), TextAnchor::MiddleCenter, true, 14, false}, nullptr);
        GameObject* go = b->gameObject();
        // Icon above, caption below: the caption child made by MakeButton moves to the lower part.
        GameObject* caption = go->Find("label");
        caption->GetComponent<engine::RectTransform>()->Set(Span(0.04f, 0.96f, 0.f, 0.f, 6.f, 30.f));
        caption->AddComponent<LocalizedLabel>(features[i].labelKey);
        Decor(world, go, "icon", At({0.5f, 1.f}, {0.5f, 1.f}, 0.f, -6.f, 56.f, 56.f), Color::white(),
              GameArt::Emoji(features[i].icon));
        panel->*features[i].field = b;
        if (i > 0)
            go->SetActive(false);
    }

    // Ball shop: one card per kind, revealed one at a time; the kinds still hidden show as dim slots.
    const float cardH = kCardTop - kCardBottom;
    const float iconY = -100.f; // centre of the ball, from the card's top
    const int kinds = static_cast<int>(BallCatalogue::Buyable().size());
    for (int i = 0; i < kinds; ++i)
    {
        const RectDef cell = RowCell(i, kinds, kRowMargin, 10.f, 0.f, 0.f, kCardBottom, cardH);
        GameObject* slot =
            Decor(world, root, fmt::format("ballSlot[{}]", i), cell, kSlotColor, GameArt::UiRounded())->gameObject();
        Decor(world, slot, "silhouette", At({0.5f, 1.f}, {0.5f, 0.5f}, 0.f, iconY, 84.f, 84.f),
              Color(0.f, 0.f, 0.f, 0.35f), GameArt::Ball(BallType::BASIC));
        Decor(world, slot, "unknown", At({0.5f, 1.f}, {0.5f, 0.5f}, 0.f, iconY, 44.f, 44.f), Color(1.f, 1.f, 1.f, 0.3f),
              GameArt::Emoji(U'?'));

        GameObject* card = MakeRect(world, root, fmt::format("ballItemList[{}]", i), cell);
        auto* item = card->AddComponent<MainPanelBallItem>();

        engine::Image* bg = MakeImage(world, card, "buyBtn", Fill(), kCardColor, true, GameArt::UiRounded());
        item->buyBtn = bg->gameObject()->AddComponent<engine::Button>();
        item->buttonPress = bg->gameObject()->AddComponent<ButtonPress>();

        const auto kind = static_cast<BallType>(i + 1);
        Decor(world, card, "glow", At({0.5f, 1.f}, {0.5f, 0.5f}, 0.f, iconY, 130.f, 130.f),
              GameArt::BallColor(kind).WithAlpha(0.30f), GameArt::UiGlow());
        item->nameText = MakeText(world, card, "nameText", Span(0.05f, 0.95f, 1.f, 1.f, -8.f, 36.f), "",
                                  {30, Color::white(), TextAnchor::MiddleCenter, true, 18, false});
        item->icon = MakeImage(world, card, "icon", At({0.5f, 1.f}, {0.5f, 0.5f}, 0.f, iconY, 84.f, 84.f),
                               Color::white(), false, GameArt::Ball(kind));
        item->icon->preserveAspect = true;
        item->countText = MakeText(world, card, "countText", At({1.f, 1.f}, {1.f, 1.f}, -8.f, -48.f, 60.f, 34.f), "",
                                   {30, kGold, TextAnchor::MiddleRight, true, 18, false});
        item->priceBg = MakeImage(world, card, "priceBg", Span(0.07f, 0.93f, 0.f, 0.f, 10.f, 56.f), GameArt::kBuyGrey,
                                  false, GameArt::UiRoundedSmall());
        item->priceText = MakeText(world, item->priceBg->gameObject(), "priceText", Fill(4.f), "",
                                   {30, Color::white(), TextAnchor::MiddleCenter, true, 18, false});
        // The details open above the card (the pop-up keeps itself on screen at the row's ends).
        item->ballInfoPos = MakeRect(world, card, "ballInfoPos", At({0.5f, 1.f}, {0.5f, 0.f}, 0.f, 16.f, 8.f, 8.f))
                                ->GetComponent<engine::RectTransform>();
        panel->ballItemList.push_back(item);
    }
}

// Power-up strip at the top of the bottom band: a dim track shows the five power-ups, and the chip of each
// running one lights up over its place with the seconds left.
void BuildPowerUpStrip(engine::World& world, GameObject* root, MainPanel* panel)
{
    for (int i = 0; i < 5; ++i)
    {
        const auto put = static_cast<PowerUpType>(i);
        const RectDef cell = RowCell(i, 5, kRowMargin, 10.f, 0.f, 1.f, kStripTop, kChipH);
        GameObject* track =
            Decor(world, root, fmt::format("powerUpTrack[{}]", i), cell, kSlotColor, GameArt::UiPill())->gameObject();
        Decor(world, track, "icon", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 0.f, 40.f, 40.f), Color(1.f, 1.f, 1.f, 0.22f),
              GameArt::Emoji(GameArt::PowerUpEmoji(put)));

        engine::Image* chip = Decor(world, root, fmt::format("mainPanelPowerUpItem[{}]", i), cell,
                                    kGold.WithAlpha(0.85f), GameArt::UiPill());
        GameObject* go = chip->gameObject();
        Decor(world, go, "fill", Fill(3.f), kChipColor.WithAlpha(1.f), GameArt::UiPill());
        auto* item = go->AddComponent<MainPanelPowerUpItem>();
        item->put = put;
        Decor(world, go, "icon", At({0.f, 0.5f}, {0.f, 0.5f}, 10.f, 0.f, 40.f, 40.f), Color::white(),
              GameArt::Emoji(GameArt::PowerUpEmoji(put)));
        item->nameText = MakeText(world, go, "nameText", Span(0.31f, 0.94f, 1.f, 1.f, -3.f, 24.f), "",
                                  {20, kSoftText, TextAnchor::MiddleLeft, false, 12, false});
        item->cdText = MakeText(world, go, "cdText", Span(0.31f, 0.94f, 0.f, 0.f, 2.f, 26.f), "",
                                {26, kGold, TextAnchor::MiddleLeft, true, 16, false});
        go->SetActive(false);
        panel->mainPanelPowerUpItem.push_back(item);
    }
}

void BuildBanner(engine::World& world, GameObject* root, MainPanel* panel)
{
    // Centred on the playfield, not on the screen: the bar and the shop differ in height.
    const float fieldCentreOffset = (kShop - kTopBar) / 2.f;
    engine::Image* banner =
        Decor(world, root, "levelCompleteRewardRoot",
              At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, fieldCentreOffset, 900.f, 200.f), kPopupColor, GameArt::UiRounded());
    panel->levelCompleteRewardRoot = banner->gameObject();
    Decor(world, banner->gameObject(), "frame", Fill(), kGold.WithAlpha(0.9f), GameArt::UiFrame());
    panel->levelCompleteRewardText = MakeText(world, banner->gameObject(), "levelCompleteRewardText", Fill(24.f), "",
                                              {46, kGold, TextAnchor::MiddleCenter, true, 28});
    banner->gameObject()->SetActive(false);
}

void BuildBallInfo(engine::World& world, GameObject* root, MainPanel* panel)
{
    GameObject* holder = MakeRect(world, root, "ballInfo", Fill());
    auto* info = holder->AddComponent<MainPanelBallInfo>();
    // The pop-up hangs from its bottom centre, which ShowBallInfo places above the held card.
    engine::Image* popup = Decor(world, holder, "infoRoot", At({0.5f, 0.5f}, {0.5f, 0.f}, 0.f, 0.f, 580.f, 360.f),
                                 kPopupColor, GameArt::UiRounded());
    GameObject* p = popup->gameObject();
    Decor(world, p, "frame", Fill(), GameArt::kPanelEdge, GameArt::UiFrame());
    const float w = 520.f;
    const Vector2 top{0.5f, 1.f};
    info->infoRoot = p;
    info->ballName = MakeText(world, p, "ballName", At(top, top, 0.f, -18.f, w, 52.f), "",
                              {40, kGold, TextAnchor::MiddleCenter, true, 28});
    info->ballDesc = MakeText(world, p, "ballDesc", At(top, top, 0.f, -74.f, w, 112.f), "",
                              {30, kSoftText, TextAnchor::UpperCenter, false, 22});
    info->att1 = MakeText(world, p, "att1", At(top, top, 0.f, -194.f, w, 44.f), "",
                          {34, Color::white(), TextAnchor::MiddleLeft, false, 24});
    info->att2 = MakeText(world, p, "att2", At(top, top, 0.f, -242.f, w, 44.f), "",
                          {34, Color::white(), TextAnchor::MiddleLeft, false, 24});
    info->att3 = MakeText(world, p, "att3", At(top, top, 0.f, -290.f, w, 44.f), "",
                          {34, Color::white(), TextAnchor::MiddleLeft, false, 24});
    p->SetActive(false);
    panel->ballInfo = info;
    for (MainPanelBallItem* item : panel->ballItemList)
        item->ballInfo = info;
}
} // namespace

MainPanel* BuildMainPanel(engine::World& world, GameObject* canvasRoot)
{
    // The panel's own object is its root: paths stay "MainPanel/<field>" and its start-up (which builds the
    // field) runs as soon as the scene does. The root is therefore shown from the start.
    // The shared screen colours, chosen with this palette: a clear green for "you can buy this", a muted slate for
    // "not yet", a warm red for limits, the gold of the level line and the green of money.
    if (GameManager* gm = Find<GameManager>())
    {
        gm->btnGreenEnable = GameArt::kBuyGreen;
        gm->btnGreenDisable = GameArt::kBuyGrey;
        gm->colorRed = GameArt::kAlarmRed;
        gm->colorYellow = kGold;
        gm->colorMoney = GameArt::kMoney;
    }
    GameObject* root = MakeRect(world, canvasRoot, "MainPanel", Fill());
    auto* panel = root->AddComponent<MainPanel>();
    panel->rootRect = root->GetComponent<engine::RectTransform>();

    BuildTopBar(world, root, panel);
    BuildCorners(world, root, panel);
    BuildBottomBand(world, root, panel);
    BuildFieldFrame(world, root);
    BuildPowerUpStrip(world, root, panel);
    BuildBanner(world, root, panel);
    BuildBallInfo(world, root, panel);

    if (GameManager* gm = Find<GameManager>())
        gm->mainPanel = panel;
    UiKit::RegisterScreen("MainPanel", panel);
    return panel;
}
