#pragma once
// One bar of the debugging bar chart (CuruePanel): a bar image whose height shows the value, and its 1-based
// index under it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

class CurueItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(CurueItem)

    engine::Image* barImage = nullptr;
    engine::Text* indexText = nullptr;

    // Shows index, makes the bar `height` canvas units tall (its width kept) and colours it.
    void Init(int index, float height, engine::Color color);

    void RemapReferences(const engine::CloneMap& map) override;
};
