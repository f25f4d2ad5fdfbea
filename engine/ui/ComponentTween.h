#pragma once
// Building block of the component tweens (UITweens, RenderTweens): a tween of one value of a component, on the
// component's object, that reads its start value when it begins and stops touching the component once the
// component is gone.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

#include <memory>

namespace engine
{

// Whether c is still attached to o: a component destroyed on its own leaves its object alive, so the tween
// manager would not notice and a later step would touch freed memory.
inline bool ComponentStillOn(const GameObject* o, const Component* c)
{
    for (const auto& p : o->components())
        if (p.get() == c)
            return !c->destroyed();
    return false;
}

// get(C&) -> T reads the value; set(C&, T from, T to, float eased) writes it. Returns 0 for a detached component.
template <typename T, typename C, typename Get, typename Set>
TweenManager::TweenId TweenComponentValue(C* c, T to, TweenDef def, Get get, Set set)
{
    if (c == nullptr || c->gameObject() == nullptr)
        return 0;
    GameObject* o = c->gameObject();
    auto from = std::make_shared<T>();
    return o->world().tweens().Start(
        o, std::move(def),
        [o, c, from, get] {
            if (ComponentStillOn(o, c))
                *from = get(*c);
        },
        [o, c, from, to, set](float e) {
            if (ComponentStillOn(o, c))
                set(*c, *from, to, e);
        });
}

} // namespace engine
