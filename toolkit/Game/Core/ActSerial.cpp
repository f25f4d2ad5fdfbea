#include "toolkit/Game/Core/ActSerial.h"

#include <algorithm>

void ActSerial::Play()
{
    if (m_playing)
        return;
    // Playing before the first child starts: a child that finishes inside its own start (and so the whole list)
    // must find the list playing, or the list would stay marked playing after its finish.
    Act::Play();
    m_playing = true;
    m_curIndex = 0;
    PlayNextAct();
}

void ActSerial::PlayNextAct()
{
    const int count = static_cast<int>(m_childAct.size());
    if (m_curIndex >= 0 && m_curIndex < count)
    {
        // Its finish comes back through OnChildActFinishCallBack, possibly before BeginPlay returns.
        if (const auto& child = m_childAct[static_cast<size_t>(m_curIndex)])
            child->BeginPlay();
        return;
    }
    if (m_curIndex == count)
        Finish();
}

void ActSerial::OnChildActFinishCallBack(Act* act)
{
    // Only the child being played moves the list on: a child stopped earlier or played on its own elsewhere
    // must not skip the others.
    const int count = static_cast<int>(m_childAct.size());
    if (!m_playing || act == nullptr || m_curIndex < 0 || m_curIndex >= count ||
        m_childAct[static_cast<size_t>(m_curIndex)].get() != act)
        return;
    ++m_curIndex;
    PlayNextAct();
}

void ActSerial::Stop()
{
    Act::Stop();
    for (size_t i = static_cast<size_t>(std::max(m_curIndex, 0)); i < m_childAct.size(); ++i)
        if (m_childAct[i])
            m_childAct[i]->Stop();
    m_curIndex = static_cast<int>(m_childAct.size());
    m_playing = false;
}

void ActSerial::Finish()
{
    // Not playing before the callback, so that the callback may play the list again.
    m_playing = false;
    Act::Finish();
}

void ActSerial::Release()
{
    Act::Release();
    m_playing = false;
    for (const auto& child : m_childAct)
        if (child)
            child->Release();
    m_childAct.clear();
}
