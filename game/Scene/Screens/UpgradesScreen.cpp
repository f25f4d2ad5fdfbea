#include "game/Scene/Screens/UpgradesScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/GameManager.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "game/UI/UpgradePanelAttItem.h"
#include "game/UI/UpgradePanelItem.h"
#include "game/UI/UpgradesPanel.h"
#include "toolkit/Util/Singleton.h"

#include <fmt/format.h>

// Sections: sizes and colours · price button · attribute cell · ball row · tap and laser rows · the panel.

namespace
{
using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;
using engine::Vector2;

// Canvas units.
constexpr float kSideInset = 30.f;    // between the screen's sides and the box
constexpr float kScreenMargin = 50.f; // kept free above and below the box
constexpr float kTitleHeight = 110.f;
constexpr float kPadding = 20.f;
constexpr float kBallRowHeight = 210.f;
constexpr float kSingleRowHeight = 130.f;
constexpr float kRowGap = 14.f;
constexpr float kPriceHeight = 70.f;

// Columns of a row, as fractions of its width: the kind (or the icon), the two upgrades, the delete button. The tap
// and laser rows put their name under the first upgrade column and their price under the second and the delete.
constexpr float kKindX0 = 0.01f, kKindX1 = 0.20f;
constexpr float kAtt1X0 = 0.215f, kAtt1X1 = 0.505f;
constexpr float kAtt2X0 = 0.515f, kAtt2X1 = 0.805f;
constexpr float kDeleteX0 = 0.82f, kDeleteX1 = 0.985f;
constexpr float kKindCentre = (kKindX0 + kKindX1) / 2.f;

constexpr Color kCellColor = Color::FromRGBA(255, 255, 255, 12); // behind one upgrade
constexpr Color kPriceTrack = Color::FromRGBA(14, 17, 34, 255);  // under the affordability bar
constexpr Color kInkOnButton = Color::FromRGBA(22, 20, 30, 255); // the delete caption, on yellow and on red
constexpr char32_t kIconTap = U'\U0001F446';                     // a pointing finger
constexpr char32_t kIconLaser = U'\U0001F526';                   // a beam of light

RectDef Columns(float x0, float x1, float insetY)
{
    RectDef d;
    d.anchorMin = {x0, 0.f};
    d.anchorMax = {x1, 1.f};
    d.sizeDelta = {0.f, -2.f * insetY};
    return d;
}

// The price button: a dark track, the affordability bar over it and the price on top.
void BuildPriceButton(engine::World& world, GameObject* parent, const RectDef& def, UpgradePanelAttItem* att)
{
    engine::Image* track = MakeImage(world, parent, "upgradeBtn", def, kPriceTrack, true, GameArt::UiRoundedSmall());
    att->upgradeBtn = track->gameObject()->AddComponent<engine::Button>();
    // A plain rectangle: a rounded picture would have its corners squeezed as the bar fills.
    engine::Image* bar = Decor(world, track->gameObject(), "priceBar", Fill(6.f), GameArt::kBuyGrey, {});
    bar->type = engine::ImageType::Filled;
    bar->SetFillAmount(0.f);
    att->priceBar = bar;
    att->priceText = MakeText(world, track->gameObject(), "priceText", Fill(8.f), "",
                              {34, Color::white(), TextAnchor::MiddleCenter, true, 18, false});
}

// One upgrade of a ball row: its name, "current>>next" and the price button, stacked in a faint cell.
UpgradePanelAttItem* BuildAttCell(engine::World& world, GameObject* row, const char* name, float x0, float x1)
{
    engine::Image* cell = Decor(world, row, name, Columns(x0, x1, 10.f), kCellColor, GameArt::UiRoundedSmall());
    GameObject* go = cell->gameObject();
    auto* att = go->AddComponent<UpgradePanelAttItem>();
    att->attName = MakeText(world, go, "attName", Span(0.04f, 0.96f, 1.f, 1.f, -8.f, 42.f), "",
                            {28, kSoftText, TextAnchor::MiddleCenter, false, 16, false});
    att->attChange = MakeText(world, go, "attChange", Span(0.04f, 0.96f, 1.f, 1.f, -50.f, 50.f), "",
                              {40, kGold, TextAnchor::MiddleCenter, true, 20, false});
    BuildPriceButton(world, go, Span(0.04f, 0.96f, 0.f, 0.f, 10.f, kPriceHeight), att);
    return att;
}

UpgradePanelItem* BuildBallRow(engine::World& world, GameObject* rows, int i)
{
    GameObject* go =
        MakeRect(world, rows, fmt::format("ballsUpgradeItems[{}]", i), ListRow(i, 0.f, kBallRowHeight, kRowGap));
    auto* item = go->AddComponent<UpgradePanelItem>();
    engine::Image* card = MakeImage(world, go, "itemRoot", Fill(), kCardColor, true, GameArt::UiRounded());
    GameObject* root = card->gameObject();
    item->itemRoot = root;

    const auto kind = BallCatalogue::Buyable()[static_cast<size_t>(i)].kind;
    const Vector2 iconAt{kKindCentre, 1.f};
    Decor(world, root, "glow", At(iconAt, {0.5f, 0.5f}, 0.f, -66.f, 140.f, 140.f),
          GameArt::BallColor(kind).WithAlpha(0.30f), GameArt::UiGlow());
    item->ballIcon = MakeImage(world, root, "ballIcon", At(iconAt, {0.5f, 0.5f}, 0.f, -66.f, 92.f, 92.f),
                               Color::white(), false, GameArt::Ball(kind));
    item->ballIcon->preserveAspect = true;
    item->ballNameText = MakeText(world, root, "ballNameText", Span(kKindX0, kKindX1, 1.f, 1.f, -122.f, 40.f), "",
                                  {32, Color::white(), TextAnchor::MiddleCenter, true, 16, false});
    item->ballCountText = MakeText(world, root, "ballCountText", Span(kKindX0, kKindX1, 1.f, 1.f, -162.f, 38.f), "",
                                   {32, kGold, TextAnchor::MiddleCenter, true, 18, false});

    item->att1 = BuildAttCell(world, root, "att1", kAtt1X0, kAtt1X1);
    item->att2 = BuildAttCell(world, root, "att2", kAtt2X0, kAtt2X1);

    const GameManager* gm = Find<GameManager>();
    item->deleteBtn =
        MakeButton(world, root, "deleteBtn", Span(kDeleteX0, kDeleteX1, 0.5f, 0.5f, 0.f, 124.f),
                   gm ? gm->colorYellow : kGold, "", {30, kInkOnButton, TextAnchor::MiddleCenter, true, 16, false});
    item->deleteText = ButtonCaption(item->deleteBtn);
    // Named after its field, so that scripts read it as ".../deleteBtn/deleteText".
    item->deleteText->gameObject()->name = "deleteText";
    return item;
}

// The tap-damage and laser-damage rows: a lower card with an icon, the upgrade's name and change, a wide price.
UpgradePanelAttItem* BuildSingleRow(engine::World& world, GameObject* rows, const char* name, char32_t icon, int i)
{
    RectDef def = ListRow(i, 0.f, kSingleRowHeight, kRowGap);
    engine::Image* card = MakeImage(world, rows, name, def, kCardColor, true, GameArt::UiRounded());
    GameObject* go = card->gameObject();
    auto* att = go->AddComponent<UpgradePanelAttItem>();
    Decor(world, go, "icon", At({kKindCentre, 0.5f}, {0.5f, 0.5f}, 0.f, 0.f, 80.f, 80.f), Color::white(),
          GameArt::Emoji(icon));
    att->attName = MakeText(world, go, "attName", Span(kAtt1X0, kAtt1X1, 1.f, 1.f, -14.f, 44.f), "",
                            {30, kSoftText, TextAnchor::MiddleCenter, false, 16, false});
    att->attChange = MakeText(world, go, "attChange", Span(kAtt1X0, kAtt1X1, 0.f, 0.f, 14.f, 54.f), "",
                              {40, kGold, TextAnchor::MiddleCenter, true, 20, false});
    BuildPriceButton(world, go, Span(kAtt2X0, kDeleteX1, 0.5f, 0.5f, 0.f, kPriceHeight + 10.f), att);
    return att;
}

} // namespace

UpgradesPanel* BuildUpgradesPanel(engine::World& world, GameObject* canvasRoot)
{
    // The rows wire their buttons in Awake: held back until every field below is set, whoever builds the panel.
    world.BeginLoad();
    PopupDef def;
    def.titleHeight = kTitleHeight;
    def.padding = kPadding;
    Popup p = MakePopup(world, canvasRoot, "UpgradesPanel", def);
    auto* panel = p.object->AddComponent<UpgradesPanel>();
    panel->rootRect = p.rootRect;
    panel->showFromScale = 0.92f;
    panel->bgClose = p.bgClose;
    panel->btnClose = p.btnClose;
    panel->titleText = p.titleText;

    // As wide as the screen allows; the panel sets the height to its rows each time it opens.
    RectDef boxDef;
    boxDef.anchorMin = {0.f, 0.5f};
    boxDef.anchorMax = {1.f, 0.5f};
    boxDef.pivot = {0.5f, 1.f};
    boxDef.sizeDelta = {-2.f * kSideInset, def.size.y};
    panel->box = p.box->gameObject()->GetComponent<engine::RectTransform>();
    panel->box->Set(boxDef);
    panel->boxChrome = kPadding + kTitleHeight + kPadding + kPadding;
    panel->screenMargin = kScreenMargin;
    panel->rowGap = kRowGap;

    // The list: rows scroll inside the content area and are cut at its edges. Its own see-through image takes
    // the drags that start between two rows.
    engine::Image* list = MakeImage(world, p.content, "list", Fill(), Color(0.f, 0.f, 0.f, 0.f));
    list->gameObject()->AddComponent<engine::RectMask2D>();
    panel->listScroll = list->gameObject()->AddComponent<engine::ScrollRect>();
    RectDef top;
    top.anchorMin = {0.f, 1.f};
    top.anchorMax = {1.f, 1.f};
    top.pivot = {0.5f, 1.f};
    top.sizeDelta = {0.f, 0.f};
    GameObject* rows = MakeRect(world, list->gameObject(), "rows", top);
    panel->listContent = rows->GetComponent<engine::RectTransform>();
    panel->listScroll->content = panel->listContent;

    const int kinds = static_cast<int>(BallCatalogue::Buyable().size());
    for (int i = 0; i < kinds; ++i)
        panel->ballsUpgradeItems.push_back(BuildBallRow(world, rows, i));
    panel->clickXUpgrade = BuildSingleRow(world, rows, "clickXUpgrade", kIconTap, kinds);
    panel->lasersUpgrade = BuildSingleRow(world, rows, "lasersUpgrade", kIconLaser, kinds + 1);

    p.rootRect->gameObject()->SetActive(false);
    if (GameManager* gm = Find<GameManager>())
        gm->upgradesPanel = panel;
    UiKit::RegisterScreen("UpgradesPanel", panel);
    world.EndLoad();
    return panel;
}
