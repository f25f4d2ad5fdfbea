#pragma once
// A handle to a picture the art generator made at start: which texture, its pixel size, how many pixels make one
// world unit, and (for nine-slice images) its border. A plain value; copying it does not copy the texture.
//
// Header only on purpose: the UI module (Image) holds sprites, and the render module links the UI module, so this
// type must not need the render library.
#include "engine/core/Math.h"

#include <string>

namespace engine
{

struct Sprite
{
    int textureId = 0; // 0: no texture (drawn as a plain rectangle in its colour)
    std::string name;
    int width = 0;  // pixels
    int height = 0; // pixels
    float pixelsPerUnit = 100.f;
    // Nine-slice border in pixels, kept unstretched when an Image draws the sprite Sliced.
    float borderLeft = 0.f;
    float borderBottom = 0.f;
    float borderRight = 0.f;
    float borderTop = 0.f;

    bool valid() const { return textureId != 0; }
    // Size in world units when drawn at its natural size.
    Vector2 worldSize() const
    {
        return pixelsPerUnit > 0.f ? Vector2{width / pixelsPerUnit, height / pixelsPerUnit} : Vector2{};
    }
    bool hasBorder() const { return borderLeft > 0.f || borderBottom > 0.f || borderRight > 0.f || borderTop > 0.f; }
    bool operator==(const Sprite& o) const { return textureId == o.textureId && name == o.name; }
};

} // namespace engine
