/*
 * Keeps the children of a composite act and routes their finishes to OnChildActFinishCallBack,
 * which subclasses override to decide when the list is done. Changes are refused with a logged
 * error while m_playing is set.
 */
#include "toolkit/Game/Core/ActList.h"

#include "engine/core/Log.h"

#include <algorithm>

void ActList::AddChildAct(const std::shared_ptr<Act>& act)
{
    if (!act)
    {
        engine::Log::Error("ActList.AddChildAct: no act to add");
        return;
    }
    if (m_playing)
    {
        engine::Log::Error("ActList.AddChildAct: the list is playing");
        return;
    }
    // Returns before the callback is touched, so adding a child twice changes nothing.
    if (HasChild(act.get()))
        return;
    // Only a weak handle is captured: a child that outlives the list then finishes without
    // reaching freed memory.
    std::weak_ptr<Act*> self = Handle();
    act->SetFinishCallBack([self](Act& child) {
        if (auto list = self.lock())
            static_cast<ActList*>(*list)->OnChildActFinishCallBack(&child);
    });
    m_childAct.push_back(act);
}

void ActList::AddChildAct(const std::vector<std::shared_ptr<Act>>& list)
{
    if (list.empty() || m_playing)
    {
        engine::Log::Error("ActList.AddChildAct: {}", m_playing ? "the list is playing" : "no acts to add");
        return;
    }
    // A null entry is logged and skipped; the rest are still added.
    for (const auto& act : list)
        AddChildAct(act);
}

void ActList::RemoveChildAct(const std::shared_ptr<Act>& act)
{
    if (!act || m_playing)
    {
        engine::Log::Error("ActList.RemoveChildAct: {}", m_playing ? "the list is playing" : "no act to remove");
        return;
    }
    std::erase(m_childAct, act);
}

void ActList::RemoveChildAct(const std::vector<std::shared_ptr<Act>>& list)
{
    if (list.empty() || m_playing)
    {
        engine::Log::Error("ActList.RemoveChildAct: {}", m_playing ? "the list is playing" : "no acts to remove");
        return;
    }
    // Acts that are not children are passed over silently.
    for (const auto& act : list)
        if (act)
            std::erase(m_childAct, act);
}

void ActList::OnChildActFinishCallBack(Act*) {}

bool ActList::HasChild(const Act* act) const
{
    return std::any_of(m_childAct.begin(), m_childAct.end(), [act](const auto& c) { return c.get() == act; });
}
