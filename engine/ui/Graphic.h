#pragma once
// Base of everything the UI draws (Image, Text): a colour and whether it catches pointers. A graphic catches a
// pointer inside its rectangle even when fully transparent (invisible blockers behind pop-ups rely on that).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Material.h"

#include <memory>

namespace engine
{

class Canvas;
class RectTransform;

class Graphic : public Component
{
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // nullptr: the default material. Copies of the graphic share it.
    std::shared_ptr<const Material> material;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour to draw with: color × the tint of a Button on the same object × the alpha of the CanvasGroups above.
    Color EffectiveColor() const;
    // The Button tint alone (white without a Button on this object).
    Color Tint() const;
    // Whether the point (screen pixels) falls on this graphic.
    virtual bool Raycast(Vector2 screen) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

} // namespace engine
