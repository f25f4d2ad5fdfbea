// The game scene's canvas on screens of several shapes: the weight its UICanvasScaler sets at start is the one the
// playfield's corners are computed with, so the field built from them lies on the main panel's corner markers.
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/FieldLayout.h"
#include "game/Core/GamePlayManager.h"
#include "game/Scene/GameSession.h"
#include "game/UI/MainPanel.h"
#include "toolkit/Util/Singleton.h"
#include "toolkit/Util/UICanvasScaler.h"

#include <gtest/gtest.h>

// Two chains are checked for each shape: the scaler's weight against CanvasMatch, then each world
// corner of the field, projected through the camera, against the panel marker it was computed
// from. A weight that differed between the two would move the markers but not the field.
TEST(GameCanvasFit, TheScalersWeightIsTheFieldsAndTheFieldLiesOnTheMarkers)
{
    const struct
    {
        // 1080x1920 and 720x1280 share 9:16, and 1080x1440 and 1536x2048 share 3:4, so the same
        // shape is tried at two resolutions.
        int width, height;
    } screens[] = {{1080, 1920}, {720, 1280}, {1080, 1440}, {1080, 2400}, {1080, 2340}, {1536, 2048}};
    for (const auto& sc : screens)
    {
        SCOPED_TRACE(std::to_string(sc.width) + "x" + std::to_string(sc.height));
        game::SessionDef def;
        def.language = "English";
        game::GameSession session(std::move(def));
        engine::World& w = session.world();
        // The size has to be in place before Start, because the scaler takes its weight from it
        // there. That is also why each shape gets a session of its own.
        w.screenWidth = sc.width;
        w.screenHeight = sc.height;
        session.Start();
        w.Advance(0.5, 60.f);

        engine::GameObject* canvas = w.Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        auto* fit = canvas->GetComponent<UICanvasScaler>();
        ASSERT_NE(fit, nullptr);
        auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
        EXPECT_EQ(fit->canvasScaler, scaler); // found at start
        // Compared without tolerance: both sides have to come from the same calculation, not from
        // two that nearly agree.
        EXPECT_EQ(scaler->matchWidthOrHeight, CanvasMatch(sc.width, sc.height));

        // Lays the canvas out now, so that the marker positions read below are current.
        engine::Canvas::ForceUpdateCanvases(w);
        MainPanel* panel = Find<MainPanel>();
        GamePlayManager* gpm = Find<GamePlayManager>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(gpm, nullptr);
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        const struct
        {
            const char* name;
            engine::RectTransform* marker;
            engine::Transform* corner;
        } corners[] = {{"topLeft", panel->topLeftTsf, gpm->topLeft},
                       {"topRight", panel->topRightTsf, gpm->topRight},
                       {"bottomLeft", panel->bottomLeftTsf, gpm->bottomLeft},
                       {"bottomRight", panel->bottomRightTsf, gpm->bottomRight}};
        for (const auto& c : corners)
        {
            SCOPED_TRACE(c.name);
            ASSERT_NE(c.marker, nullptr);
            ASSERT_NE(c.corner, nullptr);
            c.marker->ForceUpdate();
            const engine::Vector3 measured = c.marker->transform().position();
            const engine::Vector3 field = cam->WorldToScreenPoint(c.corner->position());
            // Marker and projected corner are both in screen pixels and may differ by half a
            // pixel. Depth is not compared.
            EXPECT_NEAR(field.x, measured.x, 0.5f);
            EXPECT_NEAR(field.y, measured.y, 0.5f);
        }
    }
}
