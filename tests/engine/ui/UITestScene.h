/*
 * Sets up the world and canvases that the UI tests build on. Constructing UIScene gives a root
 * canvas at once, and its helpers then create rectangles under that canvas or under a given
 * parent. The free functions compare screen rectangles with a tolerance and let gtest print engine
 * values in failure messages. The world owns the created objects, so tests hold plain pointers.
 */
#pragma once
// A headless world with one root canvas (reference 1080 × 1920, match width) and helpers to hang boxes on it.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <ostream>
#include <string>

namespace uitest
{

struct UIScene
{
    engine::World w;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;

    explicit UIScene(int screenWidth = 1080, int screenHeight = 1920)
    {
        // The size is set before the first canvas exists, so the scaler never meets another one. A
        // width of 540 against the reference 1080 gives a canvas scale of 0.5.
        w.screenWidth = screenWidth;
        w.screenHeight = screenHeight;
        canvasObject = MakeCanvas("Canvas", 0);
        canvas = canvasObject->GetComponent<engine::Canvas>();
        scaler = canvasObject->GetComponent<engine::CanvasScaler>();
    }

    engine::GameObject* MakeCanvas(std::string name, int sortingOrder)
    {
        engine::GameObject* o = w.CreateGameObject(std::move(name));
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::CanvasScaler>();
        o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    // A rectangle with an Image (raycast target) under parent (the canvas by default).
    engine::GameObject* Box(std::string name, const engine::RectDef& def, engine::GameObject* parent = nullptr,
                            bool withImage = true)
    {
        // A null parent means the root canvas. Further canvases come from MakeCanvas, which
        // creates them without a parent.
        engine::GameObject* o = w.CreateGameObject(std::move(name), parent ? parent : canvasObject);
        o->AddComponent<engine::RectTransform>(def);
        if (withImage)
            o->AddComponent<engine::Image>();
        return o;
    }

    // A box of size at the given lower-left corner, canvas units from the canvas's lower-left corner.
    engine::GameObject* BoxAt(std::string name, float x, float y, float width, float height,
                              engine::GameObject* parent = nullptr)
    {
        engine::RectDef d;
        // With both anchors on one point the rectangle does not stretch with its parent, so
        // sizeDelta is its actual size.
        d.anchorMin = d.anchorMax = {0.f, 0.f};
        d.pivot = {0.f, 0.f};
        d.sizeDelta = {width, height};
        d.anchoredPosition = {x, y};
        return Box(std::move(name), d, parent);
    }
};

inline engine::Rect ScreenRectOf(engine::GameObject* o)
{
    return o->GetComponent<engine::RectTransform>()->GetWorldRect();
}

// The tolerance is absolute and applies to each of the four values separately; a difference of
// exactly eps fails.
inline bool Near(const engine::Rect& a, const engine::Rect& b, float eps = 0.01f)
{
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.width - b.width) < eps &&
           std::abs(a.height - b.height) < eps;
}

} // namespace uitest

namespace engine
{
// gtest finds PrintTo by argument-dependent lookup, so these overloads must stay in the namespace
// of the types they print.
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
inline void PrintTo(const Vector2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace engine
