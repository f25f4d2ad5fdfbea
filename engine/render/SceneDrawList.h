#pragma once
// What a back end draws in a frame, in order: the world's renderables (sprites, world texts, trails) sorted by
// sortingOrder, then farther first (higher z), then the order the objects were made; then the UI graphics in
// canvas order. Built fresh each frame from the active, enabled components; the vectors keep their capacity.
#include "engine/ui/UIGraphicList.h"

#include <cstdint>
#include <vector>

namespace engine
{

class Component;
class SpriteRenderer;
class TrailRenderer;
class World;
class WorldText;

enum class WorldDrawKind
{
    Sprite,
    Text,
    Trail
};

struct WorldDrawItem
{
    WorldDrawKind kind = WorldDrawKind::Sprite;
    Component* component = nullptr;
    int sortingOrder = 0;
    float z = 0.f;
    uint64_t objectId = 0;
    int64_t batch = 0; // kind and picture: items of one picture go together within an order and depth

    SpriteRenderer* sprite() const;
    WorldText* text() const;
    TrailRenderer* trail() const;
};

class SceneDrawList
{
public:
    void Build(World& world);
    const std::vector<WorldDrawItem>& worldItems() const { return m_world; }
    const std::vector<UIGraphicItem>& uiItems() const { return m_ui; }

private:
    std::vector<WorldDrawItem> m_world;
    std::vector<UIGraphicItem> m_ui;
};

} // namespace engine
