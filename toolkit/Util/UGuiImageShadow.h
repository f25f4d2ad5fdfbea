#pragma once
// A drop shadow for a UI image: a copy of the picture in shadowColor, offset from it, made at start as the
// first sibling of the image (so drawn behind it and everything beside it) and kept in step with the image's
// position, rotation and scale after every frame's updates. The shadow goes when the component goes, hides
// while the image is hidden, and never catches taps.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine
{
class Image;
} // namespace engine

class UGuiImageShadow : public engine::Component
{
public:
    TESSAR_CLONEABLE(UGuiImageShadow)

    engine::Vector3 offset{3.f, 3.f, 0.f}; // screen pixels from the image's pivot
    engine::Color shadowColor{0.f, 0.f, 0.f, 0.3f};
    engine::Image* curImage = nullptr;    // own image, found at start when not set
    engine::Image* shadowImage = nullptr; // the sibling made at start ("<name>_shadow")

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The shadow's object while it lives (someone else may destroy it): nullptr once it is gone.
    engine::GameObject* ShadowObject();
    void Follow();
    void ShowShadow(bool show);

    uint64_t m_shadowObjectId = 0;
};
