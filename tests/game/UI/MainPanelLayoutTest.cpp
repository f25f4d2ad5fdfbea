/*
 * Lays out the main panel at four screen sizes with everything showing at once, and checks that
 * labels and buttons stay on screen, apart from each other and out of the playfield. SetUp fixes
 * the screen size, completes start-up, switches on the optional parts and fills in long texts
 * before forcing a layout. The tests then compare world rectangles through RectOf, Inside and
 * Overlap, with half a pixel of tolerance. Those that open a pop-up or a hint must force another
 * layout before measuring. The last test needs no screen parameter and checks only the counters'
 * fonts.
 */
#include "game/Scene/Screens/MainPanelScreen.h"

#include "game/UI/MainPanelScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct ScreenCase
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores, and
    // must differ for each case.
    const char* name;
    int width, height;
};

class MainPanelLayout : public MainPanelScene, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        // The size must be set before the base SetUp, which builds the scene with it.
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
        MainPanelScene::SetUp();
        FinishStartUp();
        // Everything that can show at once.
        dm->reach101Level = true;
        // Past the last card's index, 5, so all six cards show. Both values must be set before the
        // update calls below, which read them.
        dm->showBallIndex = 10;
        panel->UpdateSystemBtnShow();
        panel->UpdateShowBall();
        panel->ShowExitBossBtn(true);
        // The chips are switched on directly, with a countdown text so that the label has a
        // realistic width to measure.
        for (MainPanelPowerUpItem* slot : panel->mainPanelPowerUpItem)
        {
            slot->gameObject()->SetActive(true);
            slot->cdText->SetText("30s");
        }
        for (MainPanelBallItem* item : panel->ballItemList)
            item->countText->SetText("30");
        // Rectangles follow the new texts and active objects only after a layout pass.
        engine::Canvas::ForceUpdateCanvases(*world);
    }

    static engine::Rect RectOf(engine::Component* c)
    {
        return c->gameObject()->GetComponent<engine::RectTransform>()->GetWorldRect();
    }
    // Measures the shared width and height, which are negative when the rectangles are apart. Both
    // must exceed half a pixel: spans 0 to 100 and 99.7 to 200 share only 0.3, so they count as
    // touching, not overlapping.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b)
    {
        const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
        const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
        return w > 0.5f && h > 0.5f;
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer)
    {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMax() <= outer.yMax() + 0.5f;
    }
    // The labels of the heads-up layer (the banner and the details pop-up float over it on purpose).
    std::vector<engine::Text*> HudTexts() const
    {
        std::vector<engine::Text*> texts;
        panel->gameObject()->GetComponentsInChildren(texts);
        // Climbs from each label through its parents and drops it if it lies under the reward
        // banner or the details pop-up.
        std::erase_if(texts, [this](engine::Text* t) {
            for (engine::GameObject* o = t->gameObject(); o; o = o->parent())
                if (o == panel->levelCompleteRewardRoot || o == panel->ballInfo->gameObject())
                    return true;
            return false;
        });
        return texts;
    }
    engine::Rect Screen() const
    {
        return {0.f, 0.f, static_cast<float>(world->screenWidth), static_cast<float>(world->screenHeight)};
    }
};

TEST_P(MainPanelLayout, NoTwoLabelsOverlapAndAllStayOnScreen)
{
    // The count is checked first, since a label missing from the list would otherwise pass
    // unmeasured. The sum is 39, which gives 741 pairs.
    const std::vector<engine::Text*> texts = HudTexts();
    // Counters, two top buttons, five feature buttons, five chips of two, six cards of three.
    ASSERT_EQ(texts.size(), 4u + 2u + 5u + 5u * 2u + 6u * 3u);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        EXPECT_TRUE(Inside(RectOf(texts[i]), Screen())) << texts[i]->gameObject()->Path();
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(RectOf(texts[i]), RectOf(texts[j])))
                << texts[i]->gameObject()->Path() << " / " << texts[j]->gameObject()->Path();
    }
}

TEST_P(MainPanelLayout, ButtonsDoNotOverlapEachOther)
{
    std::vector<engine::Button*> buttons;
    panel->gameObject()->GetComponentsInChildren(buttons);
    // Seven feature and top buttons, and one buy button for each of the six cards.
    ASSERT_EQ(buttons.size(), 7u + 6u);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        EXPECT_TRUE(Inside(RectOf(buttons[i]), Screen())) << buttons[i]->gameObject()->Path();
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(Overlap(RectOf(buttons[i]), RectOf(buttons[j])))
                << buttons[i]->gameObject()->Path() << " / " << buttons[j]->gameObject()->Path();
    }
}

TEST_P(MainPanelLayout, PlayfieldBandIsLeftClearOfTheBars)
{
    // The four corner markers bound the playfield, with y growing upwards, so top is the larger
    // value.
    const float top = panel->topLeftTsf->transform().position().y;
    const float bottom = panel->bottomLeftTsf->transform().position().y;
    EXPECT_FLOAT_EQ(panel->topRightTsf->transform().position().y, top);
    EXPECT_FLOAT_EQ(panel->bottomRightTsf->transform().position().y, bottom);
    EXPECT_LT(panel->topLeftTsf->transform().position().x, panel->topRightTsf->transform().position().x);
    // Between the bars: roughly 12 % of the height at the top and 22 % at the bottom on the reference screen.
    EXPECT_GT(top - bottom, 0.5f * world->screenHeight);
    // A label must lie wholly above the band or wholly below it. With the shares given above, the
    // band on a 1920-high screen runs from about 422 to 1690, well over the required 960.
    for (engine::Text* t : HudTexts())
    {
        const engine::Rect r = RectOf(t);
        EXPECT_TRUE(r.y >= top - 0.5f || r.yMax() <= bottom + 0.5f) << t->gameObject()->Path();
    }
}

TEST_P(MainPanelLayout, BallDetailsStayOnScreenAboveEveryCard)
{
    for (MainPanelBallItem* item : panel->ballItemList)
    {
        engine::PointerEventData e;
        // The press goes straight to the card's handler, with no need for a pointer position. The
        // matching OnPointerUp closes the details before the next card is tried.
        item->buttonPress->OnPointerDown(e);
        engine::Canvas::ForceUpdateCanvases(*world);
        const engine::Rect popup = RectOf(panel->ballInfo->infoRoot->GetComponent<engine::Image>());
        EXPECT_TRUE(Inside(popup, Screen())) << item->gameObject()->name;
        // The pop-up's lower edge may not fall below the card's upper edge, or it would cover the
        // card being held.
        EXPECT_GE(popup.y + 0.5f, RectOf(item).yMax()) << item->gameObject()->name;
        item->buttonPress->OnPointerUp(e);
    }
}

TEST_P(MainPanelLayout, EveryHintBubbleStaysOnScreen)
{
    for (GuideType gt :
         {GuideType::ClickBrick, GuideType::PowerUp, GuideType::Achievement, GuideType::Prestige, GuideType::Boss})
    {
        // Each hint places its bubble at a different target, so each needs its own layout pass and
        // check.
        guide->ShowGuide(gt);
        engine::Canvas::ForceUpdateCanvases(*world);
        EXPECT_TRUE(Inside(RectOf(guide->guideRoot->Find("bubble")->GetComponent<engine::Image>()), Screen()))
            << ToString(gt);
    }
}

// The small phone has the reference's 9:16 shape at two thirds of the size, so it tests scaling
// alone. The tall phone is narrower in shape and the tablet, at 3:4, wider, which tests the
// anchoring.
INSTANTIATE_TEST_SUITE_P(Screens, MainPanelLayout,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920}, ScreenCase{"TallPhone", 1080, 2340},
                                           ScreenCase{"SmallPhone", 720, 1280}, ScreenCase{"Tablet", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

using MainPanelLayoutFonts = MainPanelScene;

TEST_F(MainPanelLayoutFonts, MainCountersAreAtLeast36UnitsAndBold)
{
    // At the reference size canvas units are pixels.
    for (engine::Text* t : {panel->levelText, panel->moneyText, panel->blackBrickCountText, panel->totalBallCount})
    {
        EXPECT_GE(t->fontSize, 36) << t->gameObject()->name;
        EXPECT_EQ(t->fontStyle, engine::FontStyle::Bold);
    }
}

} // namespace
