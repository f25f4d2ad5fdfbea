#include "toolkit/Game/Core/ActParallel.h"

#include "engine/core/Log.h"

#include <algorithm>

void ActParallel::Play()
{
    if (m_playing)
    {
        engine::Log::Error("ActParallel.Play: already playing");
        return;
    }
    if (m_childAct.empty())
        engine::Log::Error("ActParallel.Play: no children to play");
    Act::Play();
    // The last play's finishers would otherwise count at once, and a list played again would never finish.
    m_finishChildAct.clear();
    m_playing = true;
    if (m_childAct.empty())
    {
        Finish();
        return;
    }
    // A copy: a child finishing inside its start may have the list released from the finish callback.
    const std::vector<std::shared_ptr<Act>> children = m_childAct;
    for (const auto& child : children)
        if (child && m_playing)
            child->BeginPlay();
}

void ActParallel::OnChildActFinishCallBack(Act* act)
{
    if (!m_playing || act == nullptr || IsFinished(act) || !HasChild(act))
        return;
    m_finishChildAct.push_back(act);
    if (m_finishChildAct.size() >= m_childAct.size())
        Finish();
}

void ActParallel::Stop()
{
    Act::Stop();
    for (const auto& child : m_childAct)
        if (child && !IsFinished(child.get()))
        {
            child->Stop();
            m_finishChildAct.push_back(child.get());
        }
    m_playing = false;
}

void ActParallel::Finish()
{
    m_playing = false;
    Act::Finish();
}

void ActParallel::Release()
{
    Act::Release();
    for (const auto& child : m_childAct)
        if (child)
            child->Release();
    m_childAct.clear();
    m_finishChildAct.clear();
    m_playing = false;
}

bool ActParallel::IsFinished(const Act* act) const
{
    return std::find(m_finishChildAct.begin(), m_finishChildAct.end(), act) != m_finishChildAct.end();
}
