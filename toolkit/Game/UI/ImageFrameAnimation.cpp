/*
 * Steps an image through a list of sprites with a delayed call that books itself again. Show
 * enters the chain and Hide cancels it, while tempIndex survives in between.
 */
#include "toolkit/Game/UI/ImageFrameAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void ImageFrameAnimation::Show()
{
    if (imageUI != nullptr)
        imageUI->SetEnabled(true);
    SpriteFrameAni();
}

void ImageFrameAnimation::Hide()
{
    CancelInvoke();
    if (imageUI != nullptr)
        imageUI->SetEnabled(false);
}

void ImageFrameAnimation::SpriteFrameAni()
{
    // A second Show while running must not start a second chain of frames.
    CancelInvoke();
    if (spriteList.empty())
    {
        engine::Log::Warning("ImageFrameAnimation on {}: no sprites to show", gameObject() ? gameObject()->name : "");
        return;
    }
    // Wraps after the last sprite: with 3 sprites an index of 3 becomes 0. It also catches a list
    // that was shortened meanwhile.
    if (tempIndex < 0 || tempIndex >= static_cast<int>(spriteList.size()))
        tempIndex = 0;
    if (imageUI != nullptr)
        imageUI->sprite = spriteList[static_cast<size_t>(tempIndex)];
    ++tempIndex;
    Invoke(rate, [this] { SpriteFrameAni(); });
}

void ImageFrameAnimation::RemapReferences(const engine::CloneMap& map)
{
    imageUI = map.Remap(imageUI);
}
