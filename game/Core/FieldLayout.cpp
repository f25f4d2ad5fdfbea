#include "game/Core/FieldLayout.h"

#include "engine/ui/CanvasScaler.h" // MatchScale: the very scale the game's canvas takes
#include "toolkit/Util/UICanvasScaler.h"

float CanvasMatch(int screenWidth, int screenHeight)
{
    using namespace GameSceneLayout;
    return UICanvasScaler::ChooseWeight(kCanvasFixedMatch, screenWidth, screenHeight, kScreenMiddleRate,
                                        kMatchWidthOrHeight);
}

FieldCorners FieldScreenCorners(int screenWidth, int screenHeight)
{
    using namespace GameSceneLayout;
    const engine::Vector2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    const float match = engine::CanvasScaler::MatchScale(screen, {kReferenceWidth, kReferenceHeight},
                                                         CanvasMatch(screenWidth, screenHeight));
    const float scale = match > 0.f ? match : 1.f;

    // The canvas's edges in canvas units from its centre, which sits on the screen's centre. The steps are the UI
    // layout's own (the canvas's size, its lower-left corner, then the far edges from it), so that the corners
    // come out identical to the markers' measured positions, and the world built on them too.
    const engine::Vector2 canvas{screen.x / scale, screen.y / scale};
    const float left = -0.5f * canvas.x;
    const float bottom = -0.5f * canvas.y;
    const float right = left + canvas.x;
    const float top = bottom + canvas.y;

    const auto toScreen = [&](float x, float y) {
        return engine::Vector3{x * scale + screen.x * 0.5f, y * scale + screen.y * 0.5f, 0.f};
    };
    const float fieldLeft = left + kSideMargin;
    const float fieldRight = right - kSideMargin;
    const float fieldTop = top - kTopBarHeight;
    const float fieldBottom = bottom + kBallShopHeight;
    return {toScreen(fieldLeft, fieldTop), toScreen(fieldRight, fieldTop), toScreen(fieldLeft, fieldBottom),
            toScreen(fieldRight, fieldBottom)};
}
