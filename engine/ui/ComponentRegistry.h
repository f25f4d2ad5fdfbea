#pragma once
// Live components of one type, so a frame can reach them without casting every component of the world
// (World::FindObjectsOfType). A component is listed from its Awake to its OnDestroy, which the engine pairs:
// a listed component is attached and not destroyed (it may be inactive or disabled: callers check).
// The lists are shared by all worlds; walk them through ForEachIn to see one world's.
#include "engine/core/Component.h"

#include <algorithm>
#include <vector>

namespace engine
{

template <typename T> class ComponentRegistry
{
public:
    static void Add(T* c)
    {
        if (std::find(s_all.begin(), s_all.end(), c) == s_all.end())
            s_all.push_back(c);
    }
    static void Remove(T* c) { std::erase(s_all, c); }
    static const std::vector<T*>& All() { return s_all; }
    // f(T*) for each listed component of world w, in the order they woke up.
    template <typename F> static void ForEachIn(const World& w, F f)
    {
        for (size_t i = 0; i < s_all.size(); ++i)
            if (&s_all[i]->world() == &w)
                f(s_all[i]);
    }

private:
    static inline std::vector<T*> s_all;
};

} // namespace engine
