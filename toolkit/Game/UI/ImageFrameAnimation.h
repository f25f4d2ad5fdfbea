#pragma once
// Shows the sprites of spriteList one after another on an image, `rate` seconds each (0.04: 25 frames a second),
// looping until hidden; showing it again goes on from the next frame. With no sprites there is nothing to show:
// the image is left as it is and nothing is scheduled.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine
{
class Image;
}

class ImageFrameAnimation : public engine::Component
{
public:
    TESSAR_CLONEABLE(ImageFrameAnimation)

    engine::Image* imageUI = nullptr;
    std::vector<engine::Sprite> spriteList;
    int tempIndex = 0;  // the next frame to show
    float rate = 0.04f; // seconds per frame

    // Enables the image and starts (or goes on with) the animation.
    void Show();
    // Stops the animation and disables the image.
    void Hide();
    // Shows the next frame and schedules the one after it.
    void SpriteFrameAni();

    void RemapReferences(const engine::CloneMap& map) override;
};
