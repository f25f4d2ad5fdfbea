#pragma once
// The screen's layout in numbers: the UI's reference size, how the UI canvas scales to a screen, and the bands of
// the canvas that the top bar and the ball shop take, leaving the playfield between them inside the side margins.
// The main panel lays its bars and corner markers out from these numbers, and the field's rectangle on any screen
// follows from them alone (FieldScreenCorners): building the playfield waits for no UI layout pass.
#include "engine/core/Math.h"

#include <optional>

// Reference size of the UI canvas (pixels) and the playfield band inside it: between the top bar and the ball shop.
namespace GameSceneLayout
{
inline constexpr float kReferenceWidth = 1080.f;
inline constexpr float kReferenceHeight = 1920.f;
// The canvas scaler's blend between matching the screen's width (0) and its height (1).
inline constexpr float kMatchWidthOrHeight = 0.5f;
// What the game canvas's UICanvasScaler is told to keep on every screen. The screen-shape rule (nullopt) would
// take 0 on phones longer than 16:9 and 1 on squat screens, where the bars, the shop and the field would grow or
// shrink against what players see today; the field's corners follow whichever is chosen (CanvasMatch).
inline constexpr std::optional<float> kCanvasFixedMatch = kMatchWidthOrHeight;
// UICanvasScaler's threshold of the 16:9 shape, for the rule above.
inline constexpr float kScreenMiddleRate = 1.778f;
inline constexpr float kTopBarFraction = 0.12f;     // of the height, at the top
inline constexpr float kBallShopFraction = 0.22f;   // of the height, at the bottom
inline constexpr float kSideMarginFraction = 0.02f; // of the width, left and right
// The same bands in canvas units; they keep these sizes on every screen, measured from the canvas's edges.
inline constexpr float kTopBarHeight = kReferenceHeight * kTopBarFraction;     // 230.4
inline constexpr float kBallShopHeight = kReferenceHeight * kBallShopFraction; // 422.4
inline constexpr float kSideMargin = kReferenceWidth * kSideMarginFraction;    // 21.6
} // namespace GameSceneLayout

// The weight the game canvas takes on a screen of that pixel size: what its UICanvasScaler sets at start.
float CanvasMatch(int screenWidth, int screenHeight);

// The playfield's corners on screen: pixels, lower-left origin, z 0.
struct FieldCorners
{
    engine::Vector3 topLeft;
    engine::Vector3 topRight;
    engine::Vector3 bottomLeft;
    engine::Vector3 bottomRight;
};

// The field's corners on a screen of screenWidth x screenHeight pixels: the UI canvas covers the screen at the
// canvas scaler's scale, and the field is what the top bar, the ball shop and the side margins leave of it. These
// are exactly the screen positions of the main panel's corner markers, to the last bit.
FieldCorners FieldScreenCorners(int screenWidth, int screenHeight);
