/*
 * Checks the UiKit layout recipes and the pop-up built from them by measuring real objects in a
 * small test scene. The recipe tests turn a RectDef into an object, read its rectangle back in
 * screen pixels and compare it with figures worked out by hand or with the row's own margins and
 * gaps. The pop-up tests measure the parts against each other, then cast rays at chosen points to
 * see which object would take a tap. Cases run on a canvas of the reference size and many also on
 * a wider one, where lengths in units and fractions of the width come apart.
 */
#include "game/Scene/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using uitest::Near;
using uitest::ScreenRectOf;
using uitest::UIScene;

namespace
{

// A canvas of the reference size (one unit a pixel), or one a third wider than the reference (a squat screen whose
// canvas matches the height).
struct CanvasCase
{
    int width, height;
    // Goes into the scaler's matchWidthOrHeight: at 0 the canvas takes its scale from the width,
    // at 1 from the height.
    float match;
};
constexpr CanvasCase kReference{1080, 1920, 0.f};
// The height equals the reference height, so matching it keeps one unit a pixel while the width
// grows from 1080 to 1440, by 4/3. Matching the width instead would scale everything by 4/3 and
// hide the difference between fixed and proportional sizes.
constexpr CanvasCase kWide{1440, 1920, 1.f};

} // namespace

// Each case gets a scene of its own, so a box is measured without leftovers from the case before
// it.
TEST(UiKitRecipes, PlaceRectanglesWhereTheirAnchorsSay)
{
    struct Case
    {
        const char* what;
        CanvasCase canvas;
        engine::RectDef def;
        engine::Rect expected; // screen pixels: x, y of the lower-left corner, width, height
    };
    // In the first case the anchor is the canvas corner (1080, 1920) and the pivot the box's own
    // top-right corner, so x = 1080 - 22 - 92 = 966 and y = 1920 - 14 - 84 = 1822. Six row cells
    // share 1080 - 2 * 14 - 5 * 10 = 1002 units, 167 each, and the last starts at 14 + 5 * (167 +
    // 10) = 899. The fourth list row has its lower edge at 1920 - 150 - 3 * (120 + 10) - 120 =
    // 1260.
    const Case cases[] = {
        {"At, top-right corner inwards",
         kReference,
         UiKit::At({1.f, 1.f}, {1.f, 1.f}, -22.f, -14.f, 92.f, 84.f),
         {966.f, 1822.f, 92.f, 84.f}},
        {"At, hanging from its bottom centre",
         kReference,
         UiKit::At({0.5f, 0.5f}, {0.5f, 0.f}, 0.f, 100.f, 560.f, 150.f),
         {260.f, 1060.f, 560.f, 150.f}},
        {"At, centred on a point from the lower-left",
         kReference,
         UiKit::At({0.f, 0.f}, {0.5f, 0.5f}, 21.6f, 422.4f, 8.f, 8.f),
         {17.6f, 418.4f, 8.f, 8.f}},
        {"At keeps its size on a wide canvas",
         kWide,
         UiKit::At({1.f, 1.f}, {1.f, 1.f}, -22.f, -14.f, 92.f, 84.f),
         {1326.f, 1822.f, 92.f, 84.f}},
        {"Band at the top", kReference, UiKit::Band(true, 230.4f), {0.f, 1689.6f, 1080.f, 230.4f}},
        {"Band at the bottom", kReference, UiKit::Band(false, 422.4f), {0.f, 0.f, 1080.f, 422.4f}},
        {"Band spans a wide canvas", kWide, UiKit::Band(true, 230.4f), {0.f, 1689.6f, 1440.f, 230.4f}},
        {"Span under the top",
         kReference,
         UiKit::Span(0.22f, 0.78f, 1.f, 1.f, -12.f, 88.f),
         {237.6f, 1820.f, 604.8f, 88.f}},
        {"Span above the bottom",
         kReference,
         UiKit::Span(0.07f, 0.93f, 0.f, 0.f, 10.f, 56.f),
         {75.6f, 10.f, 928.8f, 56.f}},
        {"Span centred on the middle line",
         kReference,
         UiKit::Span(0.25f, 0.75f, 0.5f, 0.5f, 0.f, 100.f),
         {270.f, 910.f, 540.f, 100.f}},
        {"Span keeps its fractions on a wide canvas",
         kWide,
         UiKit::Span(0.25f, 0.75f, 0.5f, 0.5f, 0.f, 100.f),
         {360.f, 910.f, 720.f, 100.f}},
        {"RowCell, first of six",
         kReference,
         UiKit::RowCell(0, 6, 14.f, 10.f, 0.f, 0.f, 12.f, 300.f),
         {14.f, 12.f, 167.f, 300.f}},
        {"RowCell, last of six",
         kReference,
         UiKit::RowCell(5, 6, 14.f, 10.f, 0.f, 0.f, 12.f, 300.f),
         {899.f, 12.f, 167.f, 300.f}},
        {"RowCell, middle of five hanging from its line",
         kReference,
         UiKit::RowCell(2, 5, 14.f, 10.f, 0.f, 1.f, 400.f, 56.f),
         {438.8f, 344.f, 202.4f, 56.f}},
        {"RowCell widens in proportion on a wide canvas",
         kWide,
         UiKit::RowCell(0, 6, 14.f, 10.f, 0.f, 0.f, 12.f, 300.f),
         {14.f * 4.f / 3.f, 12.f, 167.f * 4.f / 3.f, 300.f}},
        {"Fill", kReference, UiKit::Fill(), {0.f, 0.f, 1080.f, 1920.f}},
        {"Fill with an inset", kReference, UiKit::Fill(4.f), {4.f, 4.f, 1072.f, 1912.f}},
        {"Fill with an inset on a wide canvas", kWide, UiKit::Fill(4.f), {4.f, 4.f, 1432.f, 1912.f}},
        {"ListRow, first", kReference, UiKit::ListRow(0, 150.f, 120.f, 10.f, 20.f), {20.f, 1650.f, 1040.f, 120.f}},
        {"ListRow, fourth", kReference, UiKit::ListRow(3, 150.f, 120.f, 10.f, 20.f), {20.f, 1260.f, 1040.f, 120.f}},
        {"ListRow without margins", kReference, UiKit::ListRow(1, 0.f, 100.f, 0.f), {0.f, 1720.f, 1080.f, 100.f}},
        {"ListRow spans a wide canvas",
         kWide,
         UiKit::ListRow(3, 150.f, 120.f, 10.f, 20.f),
         {20.f, 1260.f, 1400.f, 120.f}},
    };
    for (const Case& c : cases)
    {
        UIScene s(c.canvas.width, c.canvas.height);
        // Set before the box is made and measured, because the expected pixels hold only under
        // this case's scaling.
        s.scaler->matchWidthOrHeight = c.canvas.match;
        engine::GameObject* box = UiKit::MakeRect(s.w, s.canvasObject, "box", c.def);
        const engine::Rect got = ScreenRectOf(box);
        // The tolerance takes up float rounding: values such as 237.6 or 438.8 have no exact
        // binary form.
        EXPECT_TRUE(Near(got, c.expected, 0.02f)) << c.what << ": got " << ::testing::PrintToString(got);
    }
}

// Checks the rule behind the single RowCell figures above for rows of one to six cells: the outer
// edges sit on the margins, neighbours stand one gap apart and the cells are equally wide.
TEST(UiKitRecipes, RowCellsFillTheRowBetweenItsMarginsWithEqualCellsAndGaps)
{
    const float margin = 14.f;
    const float gap = 10.f;
    for (const CanvasCase& canvas : {kReference, kWide})
        for (int n = 1; n <= 6; ++n)
        {
            UIScene s(canvas.width, canvas.height);
            s.scaler->matchWidthOrHeight = canvas.match;
            // Margins and gaps are fractions of the reference width: they widen with the canvas.
            const float screenWidth = static_cast<float>(canvas.width);
            // 1 on the reference canvas and 4/3 on the wide one, where the margin of 14 becomes
            // about 18.67 pixels and the gap of 10 about 13.33.
            const float unit = screenWidth / 1080.f;
            std::vector<engine::Rect> cells;
            for (int i = 0; i < n; ++i)
                cells.push_back(ScreenRectOf(UiKit::MakeRect(s.w, s.canvasObject, "cell",
                                                             UiKit::RowCell(i, n, margin, gap, 0.f, 0.f, 0.f, 50.f))));
            const std::string what = std::to_string(n) + " cells on a canvas " + std::to_string(canvas.width) + " wide";
            // With a single cell, front and back are the same cell, which must then reach from
            // margin to margin.
            EXPECT_NEAR(cells.front().x, margin * unit, 0.02f) << what;
            EXPECT_NEAR(cells.back().xMax(), screenWidth - margin * unit, 0.02f) << what;
            // Starts at 1 because each cell is compared with its left neighbour; a row of one has
            // no gap to check.
            for (int i = 1; i < n; ++i)
            {
                EXPECT_NEAR(cells[i].x - cells[i - 1].xMax(), gap * unit, 0.02f) << what << ", gap " << i;
                EXPECT_NEAR(cells[i].width, cells[0].width, 0.02f) << what << ", cell " << i;
            }
        }
}

namespace
{

// The smaller far edge minus the larger near edge is the length shared on an axis, negative when
// the two stand apart. It must exceed 0.01 on both axes, so rectangles that merely touch do not
// count as overlapping.
bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > 0.01f &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > 0.01f;
}

// Shared edges count as inside, and each side may stick out by 0.01 for rounding.
bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    const float e = 0.01f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMax() <= outer.yMax() + e;
}

engine::Rect RectOf(engine::Component* c)
{
    return ScreenRectOf(c->gameObject());
}

} // namespace

// Measures the parts of the pop-up against its box and each other, so the checks hold for any size
// and padding in the table rather than for fixed pixels.
TEST(UiKitPopup, KeepsTitleCloseButtonAndContentApartInsideTheCentredBox)
{
    struct Case
    {
        const char* what;
        CanvasCase canvas;
        UiKit::PopupDef def;
    };
    const Case cases[] = {
        {"default", kReference, {}},
        {"small, thin title band", kReference, {{600.f, 500.f}, 80.f, 16.f}},
        {"default on a wide canvas", kWide, {}},
    };
    for (const Case& c : cases)
    {
        UIScene s(c.canvas.width, c.canvas.height);
        s.scaler->matchWidthOrHeight = c.canvas.match;
        const UiKit::Popup p = UiKit::MakePopup(s.w, s.canvasObject, "popup", c.def);
        const engine::Rect screen{0.f, 0.f, static_cast<float>(c.canvas.width), static_cast<float>(c.canvas.height)};
        const engine::Rect box = RectOf(p.box);
        const engine::Rect title = RectOf(p.titleText);
        const engine::Rect close = RectOf(p.btnClose);
        const engine::Rect content = ScreenRectOf(p.content);
        const float pad = c.def.padding;

        // The backdrop has to reach the screen's edges on the wide canvas too, or a tap near the
        // side would miss it.
        EXPECT_TRUE(Near(RectOf(p.bgClose), screen)) << c.what << ": the backdrop covers the screen";
        EXPECT_NEAR(box.center().x, screen.center().x, 0.01f) << c.what;
        EXPECT_NEAR(box.center().y, screen.center().y, 0.01f) << c.what;
        EXPECT_NEAR(box.width, c.def.size.x, 0.01f) << c.what;
        EXPECT_NEAR(box.height, c.def.size.y, 0.01f) << c.what;

        EXPECT_TRUE(Inside(close, box)) << c.what;
        EXPECT_NEAR(box.xMax() - close.xMax(), pad, 0.01f) << c.what;
        EXPECT_NEAR(box.yMax() - close.yMax(), pad, 0.01f) << c.what;
        EXPECT_TRUE(Inside(title, box)) << c.what;
        EXPECT_FALSE(Overlap(title, close)) << c.what;
        // Centred on the whole box and not on the space left of the close button, while the check
        // above keeps the two apart.
        EXPECT_NEAR(title.center().x, box.center().x, 0.01f) << c.what << ": the title is centred on the box";

        EXPECT_TRUE(Inside(content, box)) << c.what;
        // The content starts one padding below whichever reaches lower, the title or the close
        // button, so it clears both.
        EXPECT_NEAR(content.yMax(), std::min(title.y, close.y) - pad, 0.01f) << c.what << ": content below the title";
        EXPECT_NEAR(content.x - box.x, pad, 0.01f) << c.what;
        EXPECT_NEAR(box.xMax() - content.xMax(), pad, 0.01f) << c.what;
        EXPECT_NEAR(content.y - box.y, pad, 0.01f) << c.what;
    }
}

TEST(UiKitPopup, ATapReachesTheCloseButtonOrTheBackdropButNeverPassesThroughTheBox)
{
    UIScene s;
    engine::UISystem ui(s.w);
    const UiKit::Popup p = UiKit::MakePopup(s.w, s.canvasObject, "popup");
    // A row of the screen's content that only decorates.
    UiKit::Decor(s.w, p.content, "row", UiKit::ListRow(0, 0.f, 100.f, 0.f), UiKit::kCardColor, {});
    // Names the object whose graphic the ray meets, or says "nothing" when Raycast returns null,
    // so a failure reads as a name.
    auto hit = [&](engine::Vector2 at) -> std::string {
        engine::Graphic* g = ui.Raycast(at);
        return g ? g->gameObject()->name : "nothing";
    };
    // The points in the table are computed once, while the pop-up is shown, and serve again after
    // it is hidden.
    const engine::Rect box = RectOf(p.box);
    // The title and the decorating row must let the ray through to the box, and the box must stop
    // it there, or a tap on the content would reach the backdrop behind it. The last two points
    // lie halfway between the box and the screen's left and lower edges.
    const struct
    {
        const char* where;
        engine::Vector2 at;
        const char* expected;
    } cases[] = {
        {"the box's middle", box.center(), "box"},
        {"the title", RectOf(p.titleText).center(), "box"},
        {"a decorating row", ScreenRectOf(p.content->Find("row")).center(), "box"},
        {"the close button's mark", RectOf(p.btnClose).center(), "btnClose"},
        {"beside the box", {box.x / 2.f, box.center().y}, "bgClose"},
        {"below the box", {box.center().x, box.y / 2.f}, "bgClose"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hit(c.at), c.expected) << c.where;

    // Hiding the root hides all of it.
    p.rootRect->gameObject()->SetActive(false);
    for (const auto& c : cases)
        EXPECT_EQ(hit(c.at), "nothing") << c.where << ", hidden";
}
