#pragma once
// Sizes a full-screen background picture to the UI root without distorting it: on a portrait (or square) root
// it takes the full width, centred vertically; on a landscape root it takes the full height with the sides
// cropped when the picture is wider than the screen, otherwise the full width aligned to the top.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <optional>

namespace engine
{
class Image;
class RectTransform;
} // namespace engine

class BackgroundFitter : public engine::Component
{
public:
    TESSAR_CLONEABLE(BackgroundFitter)

    engine::RectTransform* m_painting = nullptr;     // own rectangle
    engine::Image* m_image = nullptr;                // own image
    engine::RectTransform* m_uiCanvasRect = nullptr; // the UI root rectangle

    // Shows sprite (when given) and fits the image to the root rectangle by the picture's pixel size. Does
    // nothing without an image, a root rectangle or a picture of some size.
    void SetImageSize(const std::optional<engine::Sprite>& sprite = std::nullopt);

    // Finds the UI root (the UIManager's rectangle, else the object named "UIRootCanvas") and fits once.
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
