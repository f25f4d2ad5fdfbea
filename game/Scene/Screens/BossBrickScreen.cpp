/*
 * Assembles the boss overlay as a tree of UI objects and stores each part that changes in a field
 * of BossBrickUI, leaving texts empty and the boss and ability pictures unset. A full-canvas
 * holder carries that component; inside it bgRect stands for the brick's rectangle, and the
 * helpers anchor the header, markers, ability row and switch-off buttons to its edges, so they
 * follow when it moves or changes size. Siblings draw in creation order, so the order of the build
 * calls decides what covers what. The parts start inactive one by one where they are optional, and
 * bgRect is switched off at the end.
 */
#include "game/Scene/Screens/BossBrickScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/GameManager.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "game/UI/BossBrickUI.h"
#include "game/UI/BossDamageSkillItem.h"
#include "game/UI/BossSkillDisableItem.h"
#include "game/UI/BossSkillItem.h"
#include "toolkit/Util/ButtonPress.h"
#include "toolkit/Util/Singleton.h"

#include <string>

// Sections: sizes and colours · header above the brick · damage markers · timed abilities · switch-off buttons ·
// tooltip · the overlay.

namespace
{
using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;
using engine::Vector2;

// At least as many slots as the longest ability list needs: three timed abilities, four that can be switched off.
constexpr int kSkillSlots = 4;
// disableRoot is sized for two rows of two. A fifth button would land in row 2 at y = -232, below
// that 220-unit rectangle, so a larger count needs a taller root.
constexpr int kDisableSlots = 4;

// Wider than the 340 units bgRect starts with: at that width the header overhangs the brick by
// (560 - 340) / 2 = 110 units on each side.
constexpr float kHeaderWidth = 560.f;
constexpr float kHeaderHeight = 150.f;
constexpr float kSkillSize = 84.f;
constexpr float kSkillGap = 10.f;
constexpr Vector2 kMarkerSize{150.f, 62.f};
constexpr Vector2 kDisableSize{330.f, 104.f};
constexpr float kDisableGap = 12.f;

constexpr Color kHeaderColor = Color::FromRGBA(14, 16, 34, 228);
constexpr Color kBarTrack = Color::FromRGBA(50, 14, 22, 255);
constexpr Color kHpColor = Color::FromRGBA(226, 58, 70, 255);
constexpr Color kChipColor = Color::FromRGBA(12, 14, 30, 215);
constexpr Color kCooldownShade = Color::FromRGBA(0, 0, 0, 150);
constexpr Color kMaskColor = Color::FromRGBA(20, 20, 28, 200);
constexpr Color kHalfInk = Color::FromRGBA(255, 140, 120, 255);
constexpr Color kDoubleInk = GameArt::kMoney;
constexpr Color kDisableButton = Color::FromRGBA(40, 46, 84, 235);
constexpr Color kShieldColor = Color::FromRGBA(120, 200, 255, 255);
constexpr char32_t kIconClock = U'\u23F1'; // stopwatch

// At() for sizes kept as one Vector2. The anchor is a fraction of the parent's rectangle, and x
// and y are the pivot's offset from it, with y pointing up.
RectDef Box(Vector2 anchor, Vector2 pivot, float x, float y, Vector2 size)
{
    return At(anchor, pivot, x, y, size.x, size.y);
}

// Above the brick: picture and name on the upper row with the countdown at its right, the hit-point bar below.
void BuildHeader(engine::World& world, GameObject* bg, BossBrickUI* ui)
{
    // The header's bottom edge (pivot) is tied to the brick's top edge (anchor), so it stands 10
    // units clear of the brick and a greater kHeaderHeight grows it upwards, away from the field.
    GameObject* header =
        MakeImage(world, bg, "header", At({0.5f, 1.f}, {0.5f, 0.f}, 0.f, 10.f, kHeaderWidth, kHeaderHeight),
                  kHeaderColor, false, GameArt::UiRounded())
            ->gameObject();
    Decor(world, header, "iconFrame", At({0.f, 1.f}, {0.f, 1.f}, 12.f, -10.f, 76.f, 76.f),
          GameArt::kPanelEdge.WithAlpha(0.8f), GameArt::UiRoundedSmall());
    // Inset by 4 units on each side of the frame (76 - 2 x 4 = 68), which leaves the frame visible
    // as a border.
    ui->bossIcon =
        Decor(world, header, "bossIcon", At({0.f, 1.f}, {0.f, 1.f}, 16.f, -14.f, 68.f, 68.f), Color::white(), {});
    // Boss pictures need not be square; without this they would be stretched to the 68 x 68 box.
    ui->bossIcon->preserveAspect = true;
    // Begins at 0.17 x 560 = 95 units, just past the frame's right edge at 12 + 76 = 88. Widening
    // the frame or narrowing the header means adjusting this fraction.
    ui->bossName = MakeText(world, header, "bossName", Span(0.17f, 0.70f, 1.f, 1.f, -10.f, 76.f), "",
                            {40, kGold, TextAnchor::MiddleLeft, true, 22, false});

    // Clock and text are children of this chip, so one SetActive shows or hides the whole
    // countdown.
    ui->timeLimitRoot = MakeImage(world, header, "timeLimitRoot", At({1.f, 1.f}, {1.f, 1.f}, -12.f, -14.f, 160.f, 68.f),
                                  kChipColor, false, GameArt::UiPill())
                            ->gameObject();
    Decor(world, ui->timeLimitRoot, "clock", At({0.f, 0.5f}, {0.f, 0.5f}, 10.f, 0.f, 44.f, 44.f), Color::white(),
          GameArt::Emoji(kIconClock));
    ui->timeLimitText = MakeText(world, ui->timeLimitRoot, "timeLimitText", Span(0.32f, 0.96f, 0.5f, 0.5f, 0.f, 60.f),
                                 "", {34, GameArt::kAlarmRed, TextAnchor::MiddleCenter, true, 18, false});
    ui->timeLimitRoot->SetActive(false);

    // The header's height is nearly used up: measured from its top, the upper row takes 10 to 86
    // and this track 92 to 138, which leaves 6 units between them.
    engine::Image* track = MakeImage(world, header, "hpBar", Span(0.03f, 0.97f, 0.f, 0.f, 12.f, 46.f), kBarTrack, false,
                                     GameArt::UiPill());
    ui->bar = Decor(world, track->gameObject(), "bar", Fill(4.f), kHpColor, GameArt::UiBarShade());
    // A filled image is cut off at its fill amount while its rectangle keeps its size, so the bar
    // shortens without its shading being squeezed.
    ui->bar->type = engine::ImageType::Filled;
    // A sibling of the bar, built after it, so the figures stay readable on top of it at any fill.
    ui->hpText = MakeText(world, track->gameObject(), "hpText", Fill(2.f), "",
                          {30, Color::white(), TextAnchor::MiddleCenter, true, 16, false});
}

// A half- or double-damage marker: its figure and up to two ball pictures, crossed out once switched off.
BossDamageSkillItem* BuildMarker(engine::World& world, GameObject* bg, const char* name, bool left)
{
    // The same vector serves as anchor and pivot, so both markers share one layout mirrored at the
    // brick's top corners: x is 8 units in from the left edge or -8 from the right.
    const Vector2 anchor{left ? 0.f : 1.f, 1.f};
    engine::Image* chip = MakeImage(world, bg, name, Box(anchor, anchor, left ? 8.f : -8.f, -8.f, kMarkerSize),
                                    kChipColor, true, GameArt::UiPill());
    GameObject* go = chip->gameObject();
    auto* item = go->AddComponent<BossDamageSkillItem>();
    // Sits on the same object as the chip image, so the whole pill is the area that can be held
    // for the tooltip.
    item->btnPress = go->AddComponent<ButtonPress>();
    item->damageText = MakeText(world, go, "damageText", Span(0.04f, 0.36f, 0.5f, 0.5f, 0.f, 56.f), "",
                                {32, left ? kHalfInk : kDoubleInk, TextAnchor::MiddleCenter, true, 18, false});
    // The icons' centres are 44 units apart, exactly their width: they cover 56 to 100 and 100 to
    // 144 of the 150-unit pill, right of the figure, which ends at 0.36 x 150 = 54.
    item->icon1 = Decor(world, go, "icon1", At({0.f, 0.5f}, {0.5f, 0.5f}, 78.f, 0.f, 44.f, 44.f), Color::white(), {});
    item->icon2 = Decor(world, go, "icon2", At({0.f, 0.5f}, {0.5f, 0.5f}, 122.f, 0.f, 44.f, 44.f), Color::white(), {});
    item->icon1->preserveAspect = item->icon2->preserveAspect = true;
    RectDef strike = Fill();
    // The rectangle stretches with the pill, so these are amounts taken off its size: 150 - 12 by
    // 62 - 52 gives a bar of 138 x 10 through the middle.
    strike.sizeDelta = {-12.f, -52.f};
    item->disableImage = Decor(world, go, "disableImage", strike, GameArt::kAlarmRed, {});
    item->disableImage->gameObject()->SetActive(false);
    go->SetActive(false);
    return item;
}

// Timed ability i of the row along the brick's bottom edge: icon, cooldown shade, seconds of a running effect.
BossSkillItem* BuildSkillItem(engine::World& world, GameObject* row, int i)
{
    // Centres the row on its parent whatever the slot count: with four slots and a step of 84 + 10
    // = 94, the centres are at -141, -47, 47 and 141. Positions are fixed by index, so a hidden
    // slot leaves a gap.
    const float x = (static_cast<float>(i) - (kSkillSlots - 1) / 2.f) * (kSkillSize + kSkillGap);
    engine::Image* bg = MakeImage(world, row, "skillItemList[" + std::to_string(i) + "]",
                                  At({0.5f, 0.5f}, {0.5f, 0.5f}, x, 0.f, kSkillSize, kSkillSize), kChipColor, true,
                                  GameArt::UiRoundedSmall());
    GameObject* go = bg->gameObject();
    auto* item = go->AddComponent<BossSkillItem>();
    item->buttonPress = go->AddComponent<ButtonPress>();
    item->icon = Decor(world, go, "icon", Fill(8.f), Color::white(), {});
    item->icon->preserveAspect = true;
    // Built after the icon so that it darkens it.
    item->bar = Decor(world, go, "bar", Fill(4.f), kCooldownShade, {});
    item->bar->type = engine::ImageType::Filled;
    item->bar->fillMethod = engine::FillMethod::Vertical;
    item->bar->fillOrigin = 1; // the shade drains from the bottom up
    // Nothing of the shade is drawn at zero, so a new slot shows its icon undimmed.
    item->bar->SetFillAmount(0.f);
    // The seconds of a running effect, on a dark chip over the icon's lower half.
    engine::Image* chip =
        Decor(world, go, "durChip", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 4.f, 60.f, 44.f), kChipColor, GameArt::UiPill());
    // The item keeps the text but not the chip, which has to be reached as the text's parent; the
    // text alone cannot appear while the chip is off.
    item->durTime = MakeText(world, chip->gameObject(), "durTime", Fill(), "",
                             {34, kGold, TextAnchor::MiddleCenter, true, 16, false});
    chip->gameObject()->SetActive(false);
    // Last of the slot's children, so it covers the icon, the shade and the seconds together.
    engine::Image* mask = Decor(world, go, "disableMask", Fill(), kMaskColor, GameArt::UiRoundedSmall());
    MakeText(world, mask->gameObject(), "cross", Fill(), kIconClose,
             {48, GameArt::kAlarmRed, TextAnchor::MiddleCenter, true});
    item->disableMask = mask->gameObject();
    item->disableMask->SetActive(false);
    go->SetActive(false);
    return item;
}

// Switch-off button i, two to a row below the brick: what it ends, and its price on a coloured chip.
BossSkillDisableItem* BuildDisableItem(engine::World& world, GameObject* root, int i)
{
    const int column = i % 2;
    const int row = i / 2;
    // The two columns mirror each other around the root's centre: (330 + 12) / 2 = 171 units to
    // either side, which leaves the 12-unit gap in the middle. Button 3 is column 1, row 1, hence
    // x = 171 and y = -116.
    const float x = (column == 0 ? -1.f : 1.f) * (kDisableSize.x + kDisableGap) / 2.f;
    const float y = -static_cast<float>(row) * (kDisableSize.y + kDisableGap);
    // The item sits on a plain rectangle around the button, so switching this object hides button,
    // description and price at once.
    GameObject* go = MakeRect(world, root, "disableItemList[" + std::to_string(i) + "]",
                              Box({0.5f, 1.f}, {0.5f, 1.f}, x, y, kDisableSize));
    auto* item = go->AddComponent<BossSkillDisableItem>();
    item->btn = MakeButton(world, go, "btn", Fill(), kDisableButton, "", {30, Color::white()});
    GameObject* btn = item->btn->gameObject();
    item->descText = MakeText(world, btn, "descText", Span(0.04f, 0.96f, 1.f, 1.f, -6.f, 46.f), "",
                              {30, Color::white(), TextAnchor::MiddleCenter, true, 16, false});
    // Fits under the description with 2 units to spare: in the 104-unit button the description
    // takes 6 to 52 from the top and this chip 54 to 96.
    item->costBg = MakeImage(world, btn, "costBg", Span(0.18f, 0.82f, 0.f, 0.f, 8.f, 42.f), Color::white(), false,
                             GameArt::UiPill());
    item->costText = MakeText(world, item->costBg->gameObject(), "costText", Fill(2.f), "",
                              {28, Color::white(), TextAnchor::MiddleCenter, true, 14, false});
    go->SetActive(false);
    return item;
}

// The tooltip of a held icon, over everything else of the overlay.
void BuildTip(engine::World& world, GameObject* holder, BossBrickUI* ui)
{
    // The pivot is the bottom centre, so the box extends upwards from whatever point it is placed
    // at.
    engine::Image* box = MakeImage(world, holder, "tipRoot", At({0.5f, 0.5f}, {0.5f, 0.f}, 0.f, 0.f, 460.f, 190.f),
                                   kPopupColor, false, GameArt::UiRounded());
    ui->tipRoot = box->gameObject();
    ui->tipText = MakeText(world, ui->tipRoot, "tipText", Fill(16.f), "",
                           {30, Color::white(), TextAnchor::MiddleCenter, false, 16});
    ui->tipRoot->SetActive(false);
}

} // namespace

// Call once per canvas: each call builds a new tree, and the GameManager field then points to the
// latest one.
BossBrickUI* BuildBossBrickUI(engine::World& world, GameObject* canvasRoot)
{
    // The holder covers the canvas, so the corner markers and the tooltip are placed in canvas space.
    GameObject* holder = MakeRect(world, canvasRoot, "BossBrickUI", Fill());
    // The component lives on the holder, which stays active while bgRect is switched on and off.
    auto* ui = holder->AddComponent<BossBrickUI>();
    // Plain rectangles: a tap on the boss brick goes through to the field.
    GameObject* bg = MakeRect(world, holder, "bgRect", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 0.f, 340.f, 440.f));
    // Both fields name the same rectangle, so moving, scaling or hiding one affects the other.
    ui->bgRect = bg->GetComponent<engine::RectTransform>();
    ui->rootRect = ui->bgRect;
    // trObj and blObj are bare 1 x 1 points beside bgRect, with its parent and centre anchors, so
    // their positions can be compared with its own directly.
    ui->trObj = MakeRect(world, holder, "trObj", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 0.f, 1.f, 1.f))
                    ->GetComponent<engine::RectTransform>();
    ui->blObj = MakeRect(world, holder, "blObj", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 0.f, 1.f, 1.f))
                    ->GetComponent<engine::RectTransform>();

    // The shield: a pale blue frame around the brick, under the overlay's icons.
    engine::Image* shield = Decor(world, bg, "shieldMark", Fill(-10.f), kShieldColor, GameArt::UiFrame());
    ui->shieldMark = shield->gameObject();
    ui->shieldMark->SetActive(false);
    // A child of the frame, so it goes on and off with it. The frame reaches 10 units past the
    // brick and the glow is inset by 8, so the glow ends 2 units outside the brick.
    Decor(world, ui->shieldMark, "shieldGlow", Fill(8.f), kShieldColor.WithAlpha(0.18f), GameArt::UiRounded());

    BuildHeader(world, bg, ui);
    ui->halfSkillItem = BuildMarker(world, bg, "halfSkillItem", true);
    ui->doubleSkillItem = BuildMarker(world, bg, "doubleSkillItem", false);

    // Stretches across the brick's full width, 10 units above its bottom edge; the slots are
    // centred in it, so they keep their size when the brick's width changes.
    GameObject* row = MakeRect(world, bg, "skillRow", Span(0.f, 1.f, 0.f, 0.f, 10.f, kSkillSize));
    for (int i = 0; i < kSkillSlots; ++i)
        ui->skillItemList.push_back(BuildSkillItem(world, row, i));

    // Hangs from the brick's bottom edge, 16 units below it, and is exactly two buttons and one
    // gap each way: 672 x 220.
    ui->disableRoot = MakeRect(world, bg, "disableRoot",
                               At({0.5f, 0.f}, {0.5f, 1.f}, 0.f, -16.f, 2.f * kDisableSize.x + kDisableGap,
                                  2.f * kDisableSize.y + kDisableGap));
    for (int i = 0; i < kDisableSlots; ++i)
        ui->disableItemList.push_back(BuildDisableItem(world, ui->disableRoot, i));

    // Built after bgRect and parented to the holder, so it draws over the whole overlay. Hiding
    // bgRect does not hide it; it has its own switch.
    BuildTip(world, holder, ui);

    // Hides all that is attached to the brick's rectangle, even parts whose own flag is on, such
    // as the header.
    bg->SetActive(false);
    // The GameManager is optional here: without one the overlay is still registered and returned.
    if (GameManager* gm = Find<GameManager>())
        gm->bossBrickUI = ui;
    UiKit::RegisterScreen("BossBrickUI", ui);
    return ui;
}
