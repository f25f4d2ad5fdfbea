// The field's corners from the layout numbers against the main panel's corner markers, measured the way a UI layout
// pass places them, on screens of several shapes.
#include "game/Scene/Screens/MainPanelScreen.h"

#include "game/Core/FieldLayout.h"
#include "game/UI/MainPanelScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{

struct ScreenCase
{
    const char* name;
    int width, height; // pixels
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height;
}

class FieldCornersOnScreen : public MainPanelScene, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
        canvasMatch = GameSceneLayout::kMatchWidthOrHeight; // the game canvas's
        MainPanelScene::SetUp();
    }
};

TEST_P(FieldCornersOnScreen, AreWhereTheMainPanelsMarkersAreLaidOut)
{
    const FieldCorners field = FieldScreenCorners(screenWidth, screenHeight);
    const struct
    {
        const char* name;
        engine::RectTransform* marker;
        engine::Vector3 computed;
    } corners[] = {{"topLeft", panel->topLeftTsf, field.topLeft},
                   {"topRight", panel->topRightTsf, field.topRight},
                   {"bottomLeft", panel->bottomLeftTsf, field.bottomLeft},
                   {"bottomRight", panel->bottomRightTsf, field.bottomRight}};
    for (const auto& c : corners)
    {
        ASSERT_NE(c.marker, nullptr) << c.name;
        c.marker->ForceUpdate();
        // A UI object's transform position is its pivot in screen pixels.
        const engine::Vector3 measured = c.marker->transform().position();
        EXPECT_NEAR(c.computed.x, measured.x, 0.5f) << c.name;
        EXPECT_NEAR(c.computed.y, measured.y, 0.5f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FieldCornersOnScreen,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920}, ScreenCase{"SmallPhone", 720, 1280},
                                           ScreenCase{"Squat", 1080, 1440}, ScreenCase{"Tall", 1080, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
