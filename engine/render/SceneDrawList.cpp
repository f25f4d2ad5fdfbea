/*
 * Gathers the visible components of three kinds into one list, sorts it into drawing order and
 * then has UIGraphicList collect the UI. Each item stores its sort keys beside the component
 * pointer, so the sort does not go back to the components. The pointers are not owned.
 */
#include "engine/render/SceneDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/ComponentRegistry.h"

#include <algorithm>

namespace engine
{

SpriteRenderer* WorldDrawItem::sprite() const
{
    // The kind tells which type the pointer was stored as; checking it first is what makes the
    // static_cast valid.
    return kind == WorldDrawKind::Sprite ? static_cast<SpriteRenderer*>(component) : nullptr;
}

WorldText* WorldDrawItem::text() const
{
    return kind == WorldDrawKind::Text ? static_cast<WorldText*>(component) : nullptr;
}

TrailRenderer* WorldDrawItem::trail() const
{
    return kind == WorldDrawKind::Trail ? static_cast<TrailRenderer*>(component) : nullptr;
}

void SceneDrawList::Build(World& world)
{
    m_world.clear();
    // The batch key holds the kind in its upper 32 bits and the texture in the lower: a sprite
    // with texture 7 gets 7, a text 4294967296.
    auto add = [this](WorldDrawKind kind, Component* c, int order, int textureId = 0) {
        m_world.push_back({kind, c, order, c->transform().position().z, c->gameObject()->id(),
                           (static_cast<int64_t>(kind) << 32) | textureId});
    };
    ComponentRegistry<SpriteRenderer>::ForEachIn(world, [&](SpriteRenderer* s) {
        if (s->isActiveAndEnabled())
            add(WorldDrawKind::Sprite, s, s->sortingOrder, s->sprite.textureId);
    });
    ComponentRegistry<WorldText>::ForEachIn(world, [&](WorldText* t) {
        if (t->isActiveAndEnabled() && !t->text().empty())
            add(WorldDrawKind::Text, t, t->sortingOrder);
    });
    ComponentRegistry<TrailRenderer>::ForEachIn(world, [&](TrailRenderer* t) {
        if (t->isActiveAndEnabled() && t->pointCount() > 0)
            add(WorldDrawKind::Trail, t, t->sortingOrder);
    });
    // Within one sorting order and depth, items of one picture go together: a GL back end pays for every
    // change of texture.
    std::stable_sort(m_world.begin(), m_world.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z)
            return a.z > b.z;
        if (a.batch != b.batch)
            return a.batch < b.batch;
        // Components of one object with equal keys keep the order they were gathered in, since the
        // sort is stable.
        return a.objectId < b.objectId;
    });
    UIGraphicList::Collect(world, m_ui);
}

} // namespace engine
