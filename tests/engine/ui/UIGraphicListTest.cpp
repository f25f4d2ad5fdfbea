/*
 * Builds small canvas trees with UIScene, runs UIGraphicList::Collect over the world and compares
 * the resulting UIGraphicItem list with values worked out by hand. The first test fixes the list's
 * order, the second the colour, scale and clip data on the items, the third the size and bounds of
 * a rotated rectangle. The tests call Collect directly without running a frame, so changes to the
 * tree must already show in the list at the next call.
 */
#include "UITestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraphicList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using uitest::Near;
using uitest::UIScene;

namespace
{
std::vector<std::string> Names(const std::vector<UIGraphicItem>& items)
{
    std::vector<std::string> out;
    for (const UIGraphicItem& i : items)
        out.push_back(i.graphic->gameObject()->name);
    return out;
}
} // namespace

TEST(UIGraphicList, ListsGraphicsParentsFirstThenSiblingsInOrder)
{
    UIScene s;
    // Made before the other boxes but with sortingOrder 3 against the root canvas's 0, so "tip"
    // must come last although it was created first.
    GameObject* top = s.MakeCanvas("Top", 3);
    s.BoxAt("tip", 0, 0, 10, 10, top);
    GameObject* panel = s.BoxAt("panel", 0, 0, 500, 500);
    s.BoxAt("a", 0, 0, 10, 10, panel);
    GameObject* b = s.BoxAt("b", 0, 0, 10, 10, panel);
    s.BoxAt("b1", 0, 0, 5, 5, b);
    s.BoxAt("c", 0, 0, 10, 10, panel);
    GameObject* hidden = s.BoxAt("hidden", 0, 0, 10, 10, panel);
    // An inactive object contributes no item, which is why "hidden" is absent from both expected
    // lists.
    hidden->SetActive(false);
    s.BoxAt("last", 0, 0, 10, 10);
    std::vector<UIGraphicItem> items;
    UIGraphicList::Collect(s.w, items);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"panel", "a", "b", "b1", "c", "last", "tip"}));

    b->SetAsLastSibling();
    // The same vector is passed again still holding seven items. The expected list has seven too,
    // so Collect must replace the contents and not append.
    UIGraphicList::Collect(s.w, items);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"panel", "a", "c", "b", "b1", "last", "tip"}));
}

TEST(UIGraphicList, ItemsCarryColourScaleAndClip)
{
    UIScene s(540, 960); // canvas scale 0.5
    GameObject* panel = s.BoxAt("panel", 100, 100, 400, 400);
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<RectMask2D>();
    GameObject* button = s.BoxAt("button", 300, 300, 200, 200, panel); // hangs out of the panel
    // Local scale multiplies the canvas scale: 0.5 × 2 gives the button and its label 1 pixel per
    // unit, while the panel stays at 0.5.
    button->transform().SetLocalScale({2.f, 2.f, 1.f});
    button->GetComponent<Image>()->color = {1.f, 0.f, 0.f, 1.f};
    auto* b = button->AddComponent<Button>();
    b->interactable = false;
    GameObject* label = s.Box("label", RectDef{}, button, false);
    auto* text = label->AddComponent<Text>("<color=yellow>5</color>");
    text->color = {0.f, 0.f, 1.f, 1.f};

    std::vector<UIGraphicItem> items;
    UIGraphicList::Collect(s.w, items);
    ASSERT_EQ(items.size(), 3u);
    const UIGraphicItem& p = items[0];
    const UIGraphicItem& btn = items[1];
    const UIGraphicItem& lbl = items[2];
    // Canvas units times 0.5: position 100 becomes 50 and size 400 becomes 200.
    EXPECT_TRUE(Near(p.screenRect, {50, 50, 200, 200}));
    EXPECT_TRUE(p.clipped);
    EXPECT_TRUE(Near(p.clip, p.screenRect)) << "the mask's own graphic lies within the mask";
    EXPECT_TRUE(btn.clipped);
    EXPECT_TRUE(Near(btn.clip, {50, 50, 200, 200}));
    EXPECT_FLOAT_EQ(p.pixelsPerUnit, 0.5f);
    EXPECT_FLOAT_EQ(btn.pixelsPerUnit, 1.f);
    EXPECT_FLOAT_EQ(lbl.pixelsPerUnit, 1.f) << "a label grows with its scaled button";
    EXPECT_FLOAT_EQ(btn.size.x, 200.f) << "200 units × scale 2 × canvas 0.5";
    // The corner is at (100 + 300) × 0.5 = 200 and the rectangle runs to 400, past the clip's edge
    // at 250. screenRect is therefore the unclipped rectangle, and the clip travels separately.
    EXPECT_TRUE(Near(btn.screenRect, {200, 200, 200, 200})) << "scaled about its pivot, the lower-left corner";

    // Disabled tint and the group's alpha, for the image and for the label (whose runs multiply by tint).
    EXPECT_EQ(btn.color, (Color{b->disabledColor.r, 0.f, 0.f, b->disabledColor.a * 0.5f}));
    EXPECT_EQ(btn.color, button->GetComponent<Image>()->EffectiveColor());
    EXPECT_EQ(lbl.tint, (Color{1.f, 1.f, 1.f, 0.5f})) << "the Button tints only the graphic on its own object";
    EXPECT_EQ(lbl.color, (Color{0.f, 0.f, 1.f, 0.5f}));
}

TEST(UIGraphicList, RotatedRectanglesKeepTheirSize)
{
    UIScene s;
    GameObject* o = s.BoxAt("o", 0, 0, 200, 100);
    o->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    // A quarter turn swaps the sides of the bounding screenRect, 200 × 100 becoming 100 × 200,
    // while size keeps the unrotated measures.
    o->transform().SetLocalRotation(90.f);
    std::vector<UIGraphicItem> items;
    UIGraphicList::Collect(s.w, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].size.x, 200.f, 1e-3f);
    EXPECT_NEAR(items[0].size.y, 100.f, 1e-3f);
    EXPECT_NEAR(items[0].screenRect.width, 100.f, 1e-3f);
    EXPECT_NEAR(items[0].screenRect.height, 200.f, 1e-3f);
    EXPECT_FLOAT_EQ(items[0].rotation, 90.f);
}
