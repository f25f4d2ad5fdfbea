#include "game/Scene/Screens/AchievementScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Core/GameManager.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "game/UI/AchievementItem.h"
#include "game/UI/AchievementPanel.h"
#include "toolkit/Util/Singleton.h"

using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;

namespace
{
constexpr Color kInsetColor = Color::FromRGBA(10, 12, 26, 210); // bar tracks, icon slots
constexpr Color kBarColor = GameArt::kBuyGreen;

constexpr float kBoxWidth = 960.f;
constexpr float kBoxHeight = 1550.f;
constexpr float kPadding = 20.f;
constexpr float kRowWidth = kBoxWidth - 2.f * kPadding; // the content area's width
constexpr float kRowHeight = 88.f;
constexpr float kRowGap = 8.f;
constexpr float kHeaderHeight = 210.f;
constexpr float kHeaderGap = 20.f;

constexpr char32_t kIconBricks = U'\U0001F9F1';
constexpr char32_t kIconFinished = U'\u2705'; // check mark in a green box

// A bar: a dark track with a filled image inside it. The fill is a plain rectangle: a filled image stretches its
// sprite whole, which would squeeze rounded ends into points.
engine::Image* MakeBar(engine::World& world, GameObject* parent, const char* trackName, const RectDef& def, Color fill)
{
    GameObject* track = Decor(world, parent, trackName, def, kInsetColor, GameArt::UiRoundedSmall())->gameObject();
    engine::Image* bar = Decor(world, track, "bar", Fill(4.f), fill, {});
    bar->type = engine::ImageType::Filled;
    bar->SetFillAmount(0.f);
    return bar;
}

void BuildHeader(engine::World& world, GameObject* content, AchievementPanel* panel)
{
    GameObject* card =
        Decor(world, content, "header", ListRow(0, 0.f, kHeaderHeight, 0.f), kCardColor, GameArt::UiRounded())
            ->gameObject();
    const engine::Vector2 left{0.f, 0.5f};
    Decor(world, card, "glow", At(left, left, 14.f, 0.f, 170.f, 170.f), kGold.WithAlpha(0.22f), GameArt::UiGlow());
    Decor(world, card, "icon", At(left, left, 44.f, 0.f, 110.f, 110.f), Color::white(), GameArt::Emoji(kIconBricks));
    panel->breakBrickCountTip = MakeText(world, card, "breakBrickCountTip", Span(0.22f, 0.96f, 1.f, 1.f, -16.f, 50.f),
                                         "", {32, kSoftText, TextAnchor::MiddleLeft, false, 20, false});
    panel->breakBrickCountText = MakeText(world, card, "breakBrickCountText", Span(0.22f, 0.96f, 1.f, 1.f, -66.f, 84.f),
                                          "0", {72, kGold, TextAnchor::MiddleLeft, true, 36, false});
    panel->breakBrickBar = MakeBar(world, card, "breakBrickBarTrack", Span(0.22f, 0.96f, 0.f, 0.f, 26.f, 32.f), kGold);
}

// The row every row is copied from: emblem slot (ball icon or the goal's emoji, the finished mark on its corner),
// the description over two lines at most, and at the right the figure with the bar under it.
GameObject* BuildRowTemplate(engine::World& world, GameObject* parent)
{
    engine::RectDef rowDef;
    rowDef.sizeDelta = {kRowWidth, kRowHeight};
    GameObject* row = MakeRect(world, parent, "itemTemplate", rowDef);
    auto* item = row->AddComponent<AchievementItem>();
    Decor(world, row, "bg", Fill(), kCardColor, GameArt::UiRounded());

    const engine::Vector2 left{0.f, 0.5f};
    GameObject* slot =
        Decor(world, row, "slot", At(left, left, 10.f, 0.f, 74.f, 74.f), kInsetColor, GameArt::UiPill())->gameObject();
    item->achievementIcon = Decor(world, slot, "achievementIcon", Fill(9.f), Color::white(), {});
    item->achievementIcon->preserveAspect = true;
    item->typeIcon = MakeText(world, slot, "typeIcon", Fill(), "", {42, Color::white(), TextAnchor::MiddleCenter});
    item->finishedMark = Decor(world, slot, "finishedMark", At({1.f, 0.f}, {0.5f, 0.5f}, -8.f, 14.f, 38.f, 38.f),
                               Color::white(), GameArt::Emoji(kIconFinished))
                             ->gameObject();

    item->achievementNameText = MakeText(world, row, "achievementNameText", Span(0.115f, 0.71f, 0.5f, 0.5f, 0.f, 80.f),
                                         "", {30, Color::white(), TextAnchor::MiddleLeft, false, 20});
    item->curCountText = MakeText(world, row, "curCountText", Span(0.73f, 0.97f, 0.5f, 0.5f, 6.f, 48.f), "",
                                  {36, Color::white(), TextAnchor::MiddleRight, true, 20, false});
    item->bar = MakeBar(world, row, "progressRoot", Span(0.73f, 0.97f, 0.5f, 0.5f, -27.f, 20.f), kBarColor);
    item->progressRoot = item->bar->gameObject()->parent();
    row->SetActive(false);
    return row;
}

// Rows scroll in a clipped viewport under the header; the grid stacks them and grows with them.
void BuildList(engine::World& world, GameObject* content, AchievementPanel* panel)
{
    RectDef view = Fill();
    const float top = kHeaderHeight + kHeaderGap;
    view.sizeDelta = {0.f, -top};
    view.anchoredPosition = {0.f, -top / 2.f};
    // Clear but hit: a drag anywhere in the list reaches the scroll.
    engine::Image* viewport = MakeImage(world, content, "viewport", view, Color(0.f, 0.f, 0.f, 0.f));
    GameObject* vp = viewport->gameObject();
    vp->AddComponent<engine::RectMask2D>();

    RectDef gridDef = Band(true, 0.f);
    GameObject* grid = MakeRect(world, vp, "gridTsf", gridDef);
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {kRowWidth, kRowHeight};
    layout->spacing = {0.f, kRowGap};
    layout->constraint = engine::GridConstraint::FixedColumnCount;
    layout->constraintCount = 1;
    grid->AddComponent<engine::ContentSizeFitter>();

    auto* scroll = vp->AddComponent<engine::ScrollRect>();
    scroll->content = grid->GetComponent<engine::RectTransform>();
    panel->gridTsf = grid;
}
} // namespace

AchievementPanel* BuildAchievementPanel(engine::World& world, GameObject* canvasRoot)
{
    PopupDef def;
    def.size = {kBoxWidth, kBoxHeight};
    def.padding = kPadding;
    Popup popup = MakePopup(world, canvasRoot, "AchievementPanel", def);
    auto* panel = AddPopupPanel<AchievementPanel>(popup);

    BuildHeader(world, popup.content, panel);
    BuildList(world, popup.content, panel);
    // The template stays outside the grid, which lays out only the rows.
    panel->itemTemplate = BuildRowTemplate(world, popup.object);

    popup.rootRect->gameObject()->SetActive(false);
    if (GameManager* gm = Find<GameManager>())
        gm->achievementPanel = panel;
    UiKit::RegisterScreen("AchievementPanel", panel);
    return panel;
}
