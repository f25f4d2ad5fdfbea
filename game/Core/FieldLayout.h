#pragma once
// The screen's layout in numbers: the UI's reference size, how the UI canvas scales to a screen, and the bands of
// the canvas that the top bar and the ball shop take, leaving the playfield between them inside the side margins.
// The main panel lays its bars and corner markers out from these numbers.

// Reference size of the UI canvas (pixels) and the playfield band inside it: between the top bar and the ball shop.
namespace GameSceneLayout
{
inline constexpr float kReferenceWidth = 1080.f;
inline constexpr float kReferenceHeight = 1920.f;
inline constexpr float kTopBarFraction = 0.12f;     // of the height, at the top
inline constexpr float kBallShopFraction = 0.22f;   // of the height, at the bottom
inline constexpr float kSideMarginFraction = 0.02f; // of the width, left and right
// The same bands in canvas units; they keep these sizes on every screen, measured from the canvas's edges.
inline constexpr float kTopBarHeight = kReferenceHeight * kTopBarFraction;     // 230.4
inline constexpr float kBallShopHeight = kReferenceHeight * kBallShopFraction; // 422.4
inline constexpr float kSideMargin = kReferenceWidth * kSideMarginFraction;    // 21.6
} // namespace GameSceneLayout
