// The upgrades pop-up laid out on screens of several shapes with every row it can show (six kinds, lasers): the box
// stays on screen, each row's labels and buttons stay inside their row apart from one another, and the list
// either fits or scrolls to its last row.
#include "game/Scene/Screens/UpgradesScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/UI/MainPanelScene.h"
#include "game/UI/UpgradePanelAttItem.h"
#include "game/UI/UpgradePanelItem.h"
#include "game/UI/UpgradesPanel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

// Lays out the upgrades pop-up at four screen sizes and checks the resulting rectangles for
// overflow and overlap. The fixture seeds a late-game save, runs the base set-up, adds the panel,
// opens it and forces a layout pass; the tests then measure the finished panel through shared
// helpers. Rows supplies the visible cards in list order, while Overlap and Inside compare
// rectangles with half a pixel of slack. A second suite name over the same fixture runs one
// stricter test at the reference size alone.
struct ScreenCase
{
    const char* name;
    int width, height; // pixels
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ScreenCase's namespace. A
// parameter then prints as 1080x1920 instead of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height;
}

class UpgradesScreenLayout : public MainPanelScene, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    // Order matters: the screen size and the save are set before the base SetUp runs, the panel is
    // built before FinishStartUp, and measuring waits for the opening animation. Rectangles read
    // sooner would belong to a pop-up still growing.
    void SetUp() override
    {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
        seedStore = [] {
            // A late game: every kind owned, high levels, lasers unlocked.
            for (int kind = 1; kind <= 6; ++kind)
            {
                engine::PlayerPrefs::SetInt("ballCount" + std::to_string(kind), 3);
                engine::PlayerPrefs::SetInt("powerLevel" + std::to_string(kind), 4000 + kind);
            }
            // With these two values the laser card shows, which gives the eighth row the tests
            // count.
            engine::PlayerPrefs::SetInt("prestigeLevel3", 2);
            engine::PlayerPrefs::SetInt("laserLevel", 40);
            engine::PlayerPrefs::SetInt("clickDamage", 350);
            engine::PlayerPrefs::SetString("money", "5.5aa");
        };
        MainPanelScene::SetUp();
        upgrades = BuildUpgradesPanel(*world, canvas);
        FinishStartUp();
        upgrades->Show();
        Advance(0.3); // the pop-up has grown to its size
        engine::Canvas::ForceUpdateCanvases(*world);
    }

    static engine::Rect RectOf(const engine::Component* c)
    {
        return c->gameObject()->GetComponent<engine::RectTransform>()->GetWorldRect();
    }
    // w and h are the depths of the shared area, negative when there is a gap. Boxes spanning x
    // 0..100 and 100..200 give w = 0, so touching neighbours do not count; both depths must pass
    // half a pixel.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b)
    {
        const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
        const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
        return w > 0.5f && h > 0.5f;
    }
    // Each edge may stick out by half a pixel, which absorbs rounding in the layout.
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer)
    {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMax() <= outer.yMax() + 0.5f;
    }
    // Every row the panel shows, top to bottom: the ball rows' cards, then the tap and laser cards.
    std::vector<engine::GameObject*> Rows() const
    {
        std::vector<engine::GameObject*> rows;
        // A ball row's card is its itemRoot; the tap and laser cards are their own objects. Hidden
        // ones are skipped, so the first and last entries are the ends of the visible list and
        // neighbours can be compared by index.
        for (UpgradePanelItem* item : upgrades->ballsUpgradeItems)
            if (item->IsShown())
                rows.push_back(item->itemRoot);
        for (UpgradePanelAttItem* att : {upgrades->clickXUpgrade, upgrades->lasersUpgrade})
            if (att->gameObject()->activeInHierarchy())
                rows.push_back(att->gameObject());
        return rows;
    }
    engine::Rect Screen() const
    {
        return {0.f, 0.f, static_cast<float>(world->screenWidth), static_cast<float>(world->screenHeight)};
    }

    UpgradesPanel* upgrades = nullptr;
};

TEST_P(UpgradesScreenLayout, TheBoxAndItsCloseButtonStayOnScreen)
{
    const engine::Rect box = upgrades->box->GetWorldRect();
    // Inside also accepts a box that fills the screen exactly, so the strict checks at the end ask
    // for a real gap below and above.
    EXPECT_TRUE(Inside(box, Screen()));
    EXPECT_TRUE(Inside(RectOf(upgrades->btnClose), box));
    EXPECT_FALSE(Overlap(RectOf(upgrades->titleText), RectOf(upgrades->btnClose)));
    // Some backdrop is left to tap around the box.
    EXPECT_GT(box.y, 0.5f);
    EXPECT_LT(box.yMax(), Screen().yMax() - 0.5f);
}

TEST_P(UpgradesScreenLayout, EachRowsLabelsAndButtonsStayInsideItApart)
{
    const std::vector<engine::GameObject*> rows = Rows();
    // Six ball rows plus the tap and laser cards. A missing row stops the test here, before the
    // loop could pass by measuring too few.
    ASSERT_EQ(rows.size(), 8u);
    for (engine::GameObject* row : rows)
    {
        const engine::Rect card = row->GetComponent<engine::RectTransform>()->GetWorldRect();
        std::vector<engine::Text*> texts;
        row->GetComponentsInChildren(texts);
        std::vector<engine::Button*> buttons;
        row->GetComponentsInChildren(buttons);
        // The object's name tells the two kinds of card apart, so renaming itemRoot would apply
        // the wrong counts below.
        const bool ballRow = row->name == "itemRoot";
        // Name, count, two upgrades of three, the delete caption; or the upgrade's three.
        EXPECT_EQ(texts.size(), ballRow ? 9u : 3u) << row->Path();
        EXPECT_EQ(buttons.size(), ballRow ? 3u : 1u) << row->Path();
        for (size_t i = 0; i < texts.size(); ++i)
        {
            EXPECT_TRUE(Inside(RectOf(texts[i]), card)) << texts[i]->gameObject()->Path();
            // Starting at i + 1 tests each pair once. Texts are compared with texts and buttons
            // with buttons, since a caption lying on its own button is a legitimate overlap.
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(texts[i]), RectOf(texts[j])))
                    << texts[i]->gameObject()->Path() << " / " << texts[j]->gameObject()->Path();
        }
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            EXPECT_TRUE(Inside(RectOf(buttons[i]), card)) << buttons[i]->gameObject()->Path();
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(buttons[i]), RectOf(buttons[j])))
                    << buttons[i]->gameObject()->Path() << " / " << buttons[j]->gameObject()->Path();
        }
    }
}

TEST_P(UpgradesScreenLayout, TheListFitsOrScrollsToItsLastRow)
{
    const std::vector<engine::GameObject*> rows = Rows();
    const engine::Rect view = RectOf(upgrades->listScroll);
    auto rowRect = [](engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->GetWorldRect(); };
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_FALSE(Overlap(rowRect(rows[i - 1]), rowRect(rows[i]))) << i;
    EXPECT_TRUE(Inside(rowRect(rows.front()), view)) << "the list opens at its top";
    // When the last row already fits, there is nothing to scroll and the test ends here.
    if (!Inside(rowRect(rows.back()), view))
    {
        upgrades->listScroll->SetVerticalNormalizedPosition(0.f);
        // The rows' rectangles are read again right below, so the new scroll position has to be
        // laid out first.
        engine::Canvas::ForceUpdateCanvases(*world);
        EXPECT_TRUE(Inside(rowRect(rows.back()), view)) << "scrolled to its end";
        // Being inside the view is not enough: the last row must end at the view's lower edge,
        // with no blank strip under it.
        EXPECT_NEAR(rowRect(rows.back()).y, view.y, 0.5f);
    }
}

// The small phone has the reference's 9:16 shape at two thirds of its size, the tall phone is
// narrower for its height and the tablet wider. The names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Screens, UpgradesScreenLayout,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920}, ScreenCase{"TallPhone", 1080, 2340},
                                           ScreenCase{"SmallPhone", 720, 1280}, ScreenCase{"Tablet", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

// On the reference screen the whole late-game list fits without scrolling.
using UpgradesScreenLayoutReference = UpgradesScreenLayout;
// The alias gives this test a suite name of its own, so the four sizes above do not apply to it;
// on other shapes the list may scroll.
TEST_P(UpgradesScreenLayoutReference, ShowsEveryRowAtOnce)
{
    const engine::Rect view = RectOf(upgrades->listScroll);
    for (engine::GameObject* row : Rows())
        EXPECT_TRUE(Inside(row->GetComponent<engine::RectTransform>()->GetWorldRect(), view)) << row->Path();
}
INSTANTIATE_TEST_SUITE_P(Screens, UpgradesScreenLayoutReference, ::testing::Values(ScreenCase{"Reference", 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
