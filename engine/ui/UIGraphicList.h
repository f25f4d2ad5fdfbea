#pragma once
// Every graphic the UI shows, in draw order: root canvases by sortingOrder (bottom first), and within a canvas
// parents before children, earlier siblings before later ones. Drawing walks the list forwards; hit-testing walks
// it backwards, so the topmost graphic wins. Inactive objects, disabled graphics and disabled canvases are left
// out (transparent ones are kept: they still catch pointers).
#include "engine/core/Math.h"

#include <vector>

namespace engine
{

class Canvas;
class Graphic;
class World;

struct UIGraphicItem
{
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Rect screenRect;           // bounds on screen, pixels
    Vector2 center;            // pixels
    Vector2 size;              // unrotated size on screen, pixels
    float rotation = 0.f;      // degrees, counter-clockwise
    float pixelsPerUnit = 1.f; // screen pixels per canvas unit here (canvas scale × the objects' scale): font sizes
    Rect clip;                 // screen pixels; meaningful when clipped
    bool clipped = false;      // a RectMask2D above cuts this graphic to clip
    float groupAlpha = 1.f;    // product of the CanvasGroup alphas above
    // What to multiply any colour of this graphic by (rich-text run colours too): the Button tint × groupAlpha.
    Color tint;
    // The colour to draw with: graphic->color × tint (the same as Graphic::EffectiveColor()).
    Color color;
    bool blocksRaycasts = true;
};

class UIGraphicList
{
public:
    // Lays out the root canvases, then fills out (cleared first) with their graphics in draw order.
    static void Collect(World& world, std::vector<UIGraphicItem>& out);
    // The topmost item of list (in draw order) that catches a pointer at screen, or nullptr.
    static const UIGraphicItem* HitTest(const std::vector<UIGraphicItem>& list, Vector2 screen);
};

} // namespace engine
